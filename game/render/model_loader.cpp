/*
 * Parses the text of a polygon model and fills one slot of the shared models array. After three
 * skipped lines it reads vertices, polygons, polygon groups, group normals and nodes in that
 * order, because later sections are checked against the counts of earlier ones. A Reader carries
 * the position and the first error through these steps. The node links are checked last, so the
 * renderer can follow them to an end. A failure empties the slot. The group tables are shared by
 * the loads, so two loads must not run at once.
 */
#include "game/render/model.h"

#include "platform/file_read.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

Model models[MODEL_SLOTS];

namespace {

constexpr size_t LINE_LIMIT = 99;
constexpr size_t GROUP_LINE_LIMIT = 199;
constexpr int KEYWORD_LIMIT = 14;

// Load-time scratch tables shared by all loads.
int normalGroups[MODEL_ROWS][GROUP_ROW];
float groupNormals[MODEL_ROWS][3];

struct Reader {
    std::vector<std::string> lines;
    size_t next = 0;
    const char* file;
    std::string error;

    bool atEnd() const { return next >= lines.size(); }
    int lineNumber() const { return static_cast<int>(next); } // of the line last taken
    bool fail(const std::string& what) {
        if (error.empty())
            error = std::string(file) + ":" + std::to_string(lineNumber()) + ": " + what;
        return false;
    }
    // The next line of a section; false at its ";" line or at the end of the file,
    // which ends a section as well.
    bool sectionLine(std::string* line, size_t limit) {
        if (atEnd()) return false;
        *line = lines[next++];
        // Tested before the length, so an end line may be longer than the limit. An empty line
        // does not end a section.
        if (!line->empty() && (*line)[0] == ';') return false;
        // False now means an error as well as an end, so the callers look at error after their
        // loops.
        if (line->size() > limit)
            return fail("line longer than " + std::to_string(limit) + " characters");
        return true;
    }
    void skip() {
        if (!atEnd()) ++next;
    }
};

// A file coordinate of 100 becomes 1.0 in slots 0 and 30 and 0.5 in a letter's slot.
float scaleOf(int slot) {
    return slot == MONSTER_SLOT || slot == SHADED_SLOT ? MONSTER_SCALE : LETTER_SCALE;
}

bool readVertices(Reader& r, Model& m, int slot) {
    std::string line;
    while (r.sectionLine(&line, LINE_LIMIT)) {
        float x, y, z;
        if (std::sscanf(line.c_str(), "%e,%e,%e", &x, &y, &z) != 3 || !std::isfinite(x) ||
            !std::isfinite(y) || !std::isfinite(z))
            return r.fail("a vertex needs three numbers");
        if (m.vertexCount == MODEL_ROWS - 1) return r.fail("more than 749 vertices");
        ModelVertex& v = m.vertices[++m.vertexCount];
        const float s = scaleOf(slot);
        v.x = x * s;
        v.y = y * s;
        v.z = z * s;
        // clearSlot leaves old rows in place, so the user list must start afresh before
        // readPolygons appends to it.
        v.userCount = 0;
    }
    return r.error.empty();
}

// Stores the corners and enters the polygon in the user lists of its vertices, from which
// vertexNormals later takes its averages. The vertices must have been read first, as a corner is
// checked against their count.
bool readPolygons(Reader& r, Model& m, int slot) {
    std::string line;
    while (r.sectionLine(&line, LINE_LIMIT)) {
        int c[MAX_CORNERS] = {};
        int colour = 0, count = 0;
        // The shaded slot has no colour on its lines, and the count of numbers read is the count
        // of corners: "3,7,9" gives a triangle. The colour stays 0, since the shading chooses the
        // pixel colours.
        if (slot == SHADED_SLOT) {
            count = std::sscanf(line.c_str(), "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", &c[0], &c[1], &c[2],
                                &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9]);
            if (count < 1) return r.fail("a polygon needs 1 to 10 corners");
        } else {
            if (std::sscanf(line.c_str(), "%d,%d,%d,%d #%d", &c[0], &c[1], &c[2], &c[3], &colour) !=
                5)
                return r.fail("a polygon needs four corners and a colour (a,b,c,d #colour)");
            // -1 is a colour too: drawn with palette index 0.
            if (colour < -1 || colour > 254) return r.fail("colour outside -1 to 254");
            count = 4;
        }
        if (m.polygonCount == MODEL_ROWS - 1) return r.fail("more than 749 polygons");
        const int p = ++m.polygonCount;
        ModelPolygon& poly = m.polygons[p];
        poly.cornerCount = count;
        poly.colour = colour;
        for (int i = 0; i < count; ++i) {
            if (c[i] < 1 || c[i] > m.vertexCount)
                return r.fail("corner " + std::to_string(c[i]) + " is no vertex");
            ModelVertex& v = m.vertices[c[i]];
            if (v.userCount == MAX_VERTEX_USERS)
                return r.fail("a vertex used by more than 50 polygons");
            poly.corners[i] = c[i];
            v.users[v.userCount++] = p;
        }
    }
    return r.error.empty();
}

bool readGroups(Reader& r, Model& m, int* groupCount) {
    // Zero ends a row of polygon numbers, so rows left by an earlier load must go. At most 20 of
    // the 30 places are filled, which leaves a zero behind the last number.
    std::memset(normalGroups, 0, sizeof normalGroups);
    std::string line;
    while (r.sectionLine(&line, GROUP_LINE_LIMIT)) {
        if (*groupCount == MODEL_ROWS - 1) return r.fail("more than 749 group lines");
        int* row = normalGroups[++*groupCount];
        const char* p = line.c_str();
        for (int k = 0; k < MAX_GROUP_POLYGONS; ++k) {
            int value = 0, used = 0;
            // %n stores how many characters were read without adding to the result of sscanf. For
            // "12,7" the first pass gets 12 with used 2, p moves to the comma and past it, and the
            // second pass gets 7.
            if (std::sscanf(p, "%d%n", &value, &used) != 1) break;
            if (value < 1 || value > m.polygonCount)
                return r.fail("group names polygon " + std::to_string(value));
            row[k] = value;
            p += used;
            if (*p != ',') break;
            ++p;
        }
    }
    return r.error.empty();
}

// Line g of this section is the normal of group line g and is copied to the polygons of that
// group. A polygon named in two groups keeps the normal of the later one.
bool readNormals(Reader& r, Model& m, int groupCount) {
    std::string line;
    int count = 0;
    while (r.sectionLine(&line, LINE_LIMIT)) {
        float n[3];
        if (std::sscanf(line.c_str(), "%e,%e,%e", &n[0], &n[1], &n[2]) != 3 ||
            !std::isfinite(n[0]) || !std::isfinite(n[1]) || !std::isfinite(n[2]))
            return r.fail("a normal needs three numbers");
        if (count == MODEL_ROWS - 1) return r.fail("more than 749 normal lines");
        std::memcpy(groupNormals[++count], n, sizeof n);
    }
    if (!r.error.empty()) return false;
    if (count != groupCount) return r.fail("the normals do not match the group lines in number");
    for (int g = 1; g <= count; ++g)
        for (int k = 0; k < GROUP_ROW && normalGroups[g][k] != 0; ++k)
            std::memcpy(m.polygons[normalGroups[g][k]].normal, groupNormals[g],
                        sizeof groupNormals[g]);
    return true;
}

bool readNodes(Reader& r, Model& m) {
    std::string line;
    while (r.sectionLine(&line, LINE_LIMIT)) {
        char label[100], key[5][100];
        int value[5];
        // Up to five pairs; a link that the line does not name stays 0.
        const int read = std::sscanf(line.c_str(), "%99s %99s %d %99s %d %99s %d %99s %d %99s %d",
                                     label, key[0], &value[0], key[1], &value[1], key[2], &value[2],
                                     key[3], &value[3], key[4], &value[4]);
        // A label and complete pairs give an odd result: 5 is a label and two pairs. An even one
        // means a keyword without its number.
        if (read < 3 || read % 2 == 0)
            return r.fail("a node needs a label and keyword-number pairs");
        const int pairs = (read - 1) / 2;
        if (m.nodeCount == MODEL_ROWS - 1) return r.fail("more than 749 nodes");
        BspNode& node = m.nodes[++m.nodeCount];
        node = {};
        for (int k = 0; k < pairs; ++k) {
            const char* w = key[k];
            const size_t len = std::strlen(w);
            if (len > KEYWORD_LIMIT) return r.fail("keyword longer than 14 characters");
            // The first letter and the one after "front" or "back" decide: "frontlist" has its l
            // at index 5, "backtree" its t at index 4. The length tests keep short words from
            // being read past their end. Other words are passed over with their number.
            if (w[0] == 'p')
                node.polygon = value[k];
            else if (w[0] == 'f' && len >= 6 && w[5] == 'l')
                node.frontList = value[k];
            else if (w[0] == 'f' && len >= 6 && w[5] == 't')
                node.frontTree = value[k];
            else if (w[0] == 'b' && len >= 5 && w[4] == 'l')
                node.backList = value[k];
            else if (w[0] == 'b' && len >= 5 && w[4] == 't')
                node.backTree = value[k];
        }
    }
    return r.error.empty();
}

// Every link must name a node, every node a polygon, and the walk from node 1 must
// end: trees visit each node once, list chains are never longer than the model.
bool checkTree(Reader& r, const Model& m) {
    for (int n = 1; n <= m.nodeCount; ++n) {
        const BspNode& b = m.nodes[n];
        if (b.polygon < 1 || b.polygon > m.polygonCount)
            return r.fail("node " + std::to_string(n) + " names polygon " +
                          std::to_string(b.polygon));
        for (int link : {b.frontList, b.backList, b.frontTree, b.backTree})
            if (link < 0 || link > m.nodeCount)
                return r.fail("node " + std::to_string(n) + " links to node " +
                              std::to_string(link));
    }
    std::vector<char> seen(static_cast<size_t>(m.nodeCount) + 1, 0);
    std::vector<int> stack = {m.nodeCount > 0 ? 1 : 0};
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        if (n == 0) continue;
        // A second visit means a loop or a shared branch: the renderer would go round in circles
        // or draw the branch twice.
        if (seen[n]) return r.fail("the BSP tree reaches node " + std::to_string(n) + " twice");
        seen[n] = 1;
        stack.push_back(m.nodes[n].frontTree);
        stack.push_back(m.nodes[n].backTree);
        for (bool front : {true, false}) {
            int steps = 0;
            // A chain without a loop has at most nodeCount members, so with 3 nodes a fourth step
            // proves a loop. List members are not marked as seen, since a list is no branch of the
            // tree.
            for (int k = front ? m.nodes[n].frontList : m.nodes[n].backList; k != 0;
                 k = front ? m.nodes[k].frontList : m.nodes[k].backList)
                if (++steps > m.nodeCount)
                    return r.fail("a polygon list of node " + std::to_string(n) + " never ends");
        }
    }
    return true;
}

// Averages the normals of the polygons that use a vertex, for smooth shading. Normals (1,0,0) and
// (0,1,0) give (0.5,0.5,0) of length 0.707, and the stored inverse 1.414 brings it back to length
// 1 when vertexIntensity multiplies by it. A vertex without users gets zeros, which avoids a
// division by zero.
void vertexNormals(Model& m) {
    for (int v = 1; v <= m.vertexCount; ++v) {
        ModelVertex& vertex = m.vertices[v];
        float sum[3] = {0, 0, 0};
        if (vertex.userCount == 0) {
            std::memset(vertex.normal, 0, sizeof vertex.normal);
            vertex.normalInvLength = 0;
            continue;
        }
        for (int u = 0; u < vertex.userCount; ++u)
            for (int k = 0; k < 3; ++k) sum[k] += m.polygons[vertex.users[u]].normal[k];
        for (int k = 0; k < 3; ++k)
            vertex.normal[k] = sum[k] / static_cast<float>(vertex.userCount);
        const float length =
            std::sqrt(vertex.normal[0] * vertex.normal[0] + vertex.normal[1] * vertex.normal[1] +
                      vertex.normal[2] * vertex.normal[2]);
        vertex.normalInvLength = length > 0 ? 1.0f / length : 0.0f;
    }
}

// Resets the counts alone: nodeCount 0 marks the slot as empty, and the readers overwrite the old
// rows.
void clearSlot(Model& m) {
    m.vertexCount = 0;
    m.polygonCount = 0;
    m.nodeCount = 0;
}

} // namespace

bool loadModelText(const std::string& text, const char* fileName, int slot) {
    if (slot < 0 || slot >= MODEL_SLOTS) return false;
    Model& m = models[slot];
    clearSlot(m);
    Reader r;
    r.file = fileName;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        r.lines.push_back(line);
    }
    for (int i = 0; i < 3; ++i) r.skip();
    int groupCount = 0;
    bool ok = readVertices(r, m, slot);
    // One line stands between a section's end mark and the next section's rows and is skipped
    // here. The first failure stops the chain.
    if (ok) r.skip(), ok = readPolygons(r, m, slot);
    if (ok) r.skip(), ok = readGroups(r, m, &groupCount);
    if (ok) r.skip(), ok = readNormals(r, m, groupCount);
    if (ok) r.skip(), ok = readNodes(r, m);
    if (ok) ok = checkTree(r, m);
    if (ok && (m.polygonCount == 0 || m.nodeCount == 0))
        ok = r.fail("the file holds no polygons or no BSP nodes: nothing would be drawn");
    if (!ok) {
        std::fprintf(stderr, "tobralux: %s\n", r.error.c_str());
        clearSlot(m);
        return false;
    }
    if (slot == SHADED_SLOT) vertexNormals(m);
    return true;
}

bool loadModel(const char* fileName, int slot) {
    std::string text, problem;
    if (!readFileBounded(fileName, MAX_MODEL_FILE_BYTES, &text, &problem)) {
        std::fprintf(stderr, "tobralux: %s: the model file %s\n", fileName, problem.c_str());
        if (slot >= 0 && slot < MODEL_SLOTS) clearSlot(models[slot]);
        return false;
    }
    return loadModelText(text, fileName, slot);
}

std::string modelFileName(int slot) {
    if (slot == MONSTER_SLOT) return "objekte/3D_Monst.bsp";
    if (slot == SHADED_SLOT) return "objekte/# tmp4.bsp";
    if (slot >= 1 && slot <= 26)
        return std::string("objekte/3D_") + static_cast<char>('A' + slot - 1) + ".bsp";
    return "";
}

// The results are not looked at: a model that fails leaves its slot empty, and the rest still
// load.
void loadAllModels() {
    loadModel(modelFileName(MONSTER_SLOT).c_str(), MONSTER_SLOT);
    loadModel(modelFileName(SHADED_SLOT).c_str(), SHADED_SLOT);
    for (int slot = 1; slot <= 26; ++slot) loadModel(modelFileName(slot).c_str(), slot);
}
