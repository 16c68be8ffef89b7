#include "models.h"

#include "palettes.h"

#include "glyph_face.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979;

// An axis-aligned rectangle face: normal along `axis` with `sign`, lying in the
// plane axis = c, spanning [u0, u1] x [v0, v1] in the two other axes (in order).
struct Face {
    int axis, sign, c;
    int u0, u1, v0, v1;
    int colour;
};

int otherAxis(int axis, int k) {
    return k == 0 ? (axis == 0 ? 1 : 0) : (axis == 2 ? 1 : 2);
}

// A solid of voxels on an integer grid: filled(x, y, z) and the colour of each face.
struct VoxelSolid {
    int nx = 0, ny = 0, nz = 0;
    std::vector<int> cells; // colour + 1 of a filled voxel's faces, 0 = empty
    int at(int x, int y, int z) const {
        if (x < 0 || y < 0 || z < 0 || x >= nx || y >= ny || z >= nz) return 0;
        return cells[(size_t(z) * ny + y) * nx + x];
    }
};

// The exposed faces of a voxel solid, merged greedily into rectangles of one colour.
std::vector<Face> exposedFaces(const VoxelSolid& s, int unit, std::array<int, 3> origin,
                               int (*faceColour)(int axis, int sign, int cell)) {
    std::vector<Face> faces;
    const int size[3] = {s.nx, s.ny, s.nz};
    for (int axis = 0; axis < 3; ++axis)
        for (int sign : {-1, 1}) {
            const int ua = otherAxis(axis, 0), va = otherAxis(axis, 1);
            for (int layer = 0; layer < size[axis]; ++layer) {
                // Colour of the face of each (u, v) cell in this layer, 0 = none.
                std::vector<int> mask(static_cast<size_t>(size[ua]) * size[va], 0);
                for (int u = 0; u < size[ua]; ++u)
                    for (int v = 0; v < size[va]; ++v) {
                        int p[3];
                        p[axis] = layer, p[ua] = u, p[va] = v;
                        const int cell = s.at(p[0], p[1], p[2]);
                        if (cell == 0) continue;
                        int q[3] = {p[0], p[1], p[2]};
                        q[axis] += sign;
                        if (s.at(q[0], q[1], q[2]) != 0) continue;
                        mask[size_t(u) * size[va] + v] = faceColour(axis, sign, cell) + 1;
                    }
                // Greedy rectangles.
                for (int u = 0; u < size[ua]; ++u)
                    for (int v = 0; v < size[va]; ++v) {
                        const int colour = mask[size_t(u) * size[va] + v];
                        if (colour == 0) continue;
                        int v1 = v;
                        while (v1 + 1 < size[va] && mask[size_t(u) * size[va] + v1 + 1] == colour)
                            ++v1;
                        int u1 = u;
                        for (bool grow = true; grow && u1 + 1 < size[ua];) {
                            for (int k = v; k <= v1; ++k)
                                if (mask[size_t(u1 + 1) * size[va] + k] != colour) grow = false;
                            if (grow) ++u1;
                        }
                        for (int a = u; a <= u1; ++a)
                            for (int b = v; b <= v1; ++b) mask[size_t(a) * size[va] + b] = 0;
                        Face f;
                        f.axis = axis;
                        f.sign = sign;
                        f.c = origin[axis] + (layer + (sign > 0 ? 1 : 0)) * unit;
                        f.u0 = origin[ua] + u * unit;
                        f.u1 = origin[ua] + (u1 + 1) * unit;
                        f.v0 = origin[va] + v * unit;
                        f.v1 = origin[va] + (v1 + 1) * unit;
                        f.colour = colour - 1;
                        faces.push_back(f);
                    }
            }
        }
    return faces;
}

// The BSP tree of a set of faces, written as nodes that each hold one face.
struct BspBuild {
    struct Node {
        Face face;
        int frontList = 0, backList = 0, frontTree = 0, backTree = 0;
    };
    std::vector<Node> nodes; // node k is nodes[k - 1]

    // Where a face lies against a splitter: 1 front, -1 back, 0 coplanar and same
    // facing, 2 spanning (split at the plane).
    static int classify(const Face& splitter, const Face& f) {
        const int a = splitter.axis;
        if (f.axis == a) {
            if (f.c == splitter.c) return f.sign == splitter.sign ? 0 : -1;
            return (f.c - splitter.c) * splitter.sign > 0 ? 1 : -1;
        }
        const bool isU = otherAxis(f.axis, 0) == a;
        const int lo = isU ? f.u0 : f.v0, hi = isU ? f.u1 : f.v1;
        if (lo >= splitter.c) return splitter.sign > 0 ? 1 : -1;
        if (hi <= splitter.c) return splitter.sign > 0 ? -1 : 1;
        return 2;
    }

    static std::pair<Face, Face> split(const Face& splitter, const Face& f) {
        Face low = f, high = f;
        const bool isU = otherAxis(f.axis, 0) == splitter.axis;
        (isU ? low.u1 : low.v1) = splitter.c;
        (isU ? high.u0 : high.v0) = splitter.c;
        return {low, high};
    }

    int build(std::vector<Face> faces) {
        if (faces.empty()) return 0;
        // The splitter that cuts the fewest faces, among a sample.
        size_t best = 0;
        int bestCuts = 1 << 30;
        const size_t step = std::max<size_t>(1, faces.size() / 40);
        for (size_t i = 0; i < faces.size(); i += step) {
            int cuts = 0;
            for (const Face& f : faces) cuts += classify(faces[i], f) == 2;
            if (cuts < bestCuts) {
                bestCuts = cuts;
                best = i;
            }
        }
        const Face splitter = faces[best];
        std::vector<Face> front, back, same;
        for (size_t i = 0; i < faces.size(); ++i) {
            if (i == best) continue;
            switch (classify(splitter, faces[i])) {
            case 0:
                same.push_back(faces[i]);
                break;
            case 1:
                front.push_back(faces[i]);
                break;
            case -1:
                back.push_back(faces[i]);
                break;
            default: {
                const auto [low, high] = split(splitter, faces[i]);
                for (const Face& half : {low, high})
                    (classify(splitter, half) == 1 ? front : back).push_back(half);
            }
            }
        }
        nodes.push_back({splitter});
        const int self = static_cast<int>(nodes.size());
        // Coplanar faces of the same facing hang on the node's front list.
        int previous = self;
        for (const Face& f : same) {
            nodes.push_back({f});
            nodes[previous - 1].frontList = static_cast<int>(nodes.size());
            previous = static_cast<int>(nodes.size());
        }
        const int backTree = build(back);
        const int frontTree = build(front);
        nodes[self - 1].backTree = backTree;
        nodes[self - 1].frontTree = frontTree;
        return self;
    }
};

struct ModelText {
    std::vector<std::array<double, 3>> vertices;
    std::map<std::array<long, 3>, int> vertexIndex;
    std::vector<std::string> polygons;
    std::vector<std::array<double, 3>> polygonNormals;
    std::vector<std::string> nodes;

    int vertex(double x, double y, double z) {
        const std::array<long, 3> key = {std::lround(x * 1000), std::lround(y * 1000),
                                         std::lround(z * 1000)};
        auto it = vertexIndex.find(key);
        if (it != vertexIndex.end()) return it->second;
        vertices.push_back({x, y, z});
        return vertexIndex[key] = static_cast<int>(vertices.size());
    }

    std::string text(const std::string& title) const {
        if (vertices.size() > 749 || polygons.size() > 749 || nodes.size() > 749)
            throw std::runtime_error(title + ": more than 749 rows");
        std::string out =
            "Tobralux model: " + title + "\nmade by tools/assetgen\nvertices (x, y, z)\n";
        char line[200];
        for (const auto& v : vertices) {
            std::snprintf(line, sizeof line, "%e,%e,%e\n", v[0], v[1], v[2]);
            out += line;
        }
        out += ";\npolygons\n";
        for (const std::string& p : polygons) out += p + "\n";
        out += ";\nnormal groups\n";
        // One group per polygon: every polygon carries its own normal.
        for (size_t p = 1; p <= polygons.size(); ++p) out += std::to_string(p) + "\n";
        out += ";\nnormals\n";
        for (const auto& n : polygonNormals) {
            std::snprintf(line, sizeof line, "%e,%e,%e\n", n[0], n[1], n[2]);
            out += line;
        }
        out += ";\nnodes\n";
        for (const std::string& n : nodes) out += n + "\n";
        out += ";\n";
        return out;
    }
};

std::string nodeLine(int k, int polygon, int frontList, int backList, int frontTree, int backTree) {
    return "node" + std::to_string(k) + " polygon " + std::to_string(polygon) + " frontlist " +
           std::to_string(frontList) + " backlist " + std::to_string(backList) + " fronttree " +
           std::to_string(frontTree) + " backtree " + std::to_string(backTree);
}

// Writes BSP nodes of axis-aligned faces: polygon k belongs to node k.
std::string boxModel(const std::vector<Face>& faces, const std::string& title) {
    BspBuild bsp;
    bsp.build(faces);
    ModelText m;
    for (size_t k = 0; k < bsp.nodes.size(); ++k) {
        const BspBuild::Node& n = bsp.nodes[k];
        const Face& f = n.face;
        const int ua = otherAxis(f.axis, 0), va = otherAxis(f.axis, 1);
        int corners[4];
        const int us[4] = {f.u0, f.u1, f.u1, f.u0}, vs[4] = {f.v0, f.v0, f.v1, f.v1};
        for (int i = 0; i < 4; ++i) {
            double p[3];
            p[f.axis] = f.c, p[ua] = us[i], p[va] = vs[i];
            corners[i] = m.vertex(p[0], p[1], p[2]);
        }
        m.polygons.push_back(std::to_string(corners[0]) + "," + std::to_string(corners[1]) + "," +
                             std::to_string(corners[2]) + "," + std::to_string(corners[3]) + " #" +
                             std::to_string(f.colour));
        std::array<double, 3> normal = {0, 0, 0};
        normal[f.axis] = f.sign;
        m.polygonNormals.push_back(normal);
        m.nodes.push_back(nodeLine(static_cast<int>(k + 1), static_cast<int>(k + 1), n.frontList,
                                   n.backList, n.frontTree, n.backTree));
    }
    return m.text(title);
}

// The floor as the walls draw it, below the model's origin: the eye stands 0.25 cells
// above the origin and a wall's lower edge lies wallScale / halfHeight (5/6 in the 4:3
// modes) below the eye, so the floor is 0.25 - 5/6 = -0.583 cells down. The game reads
// letters at 0.005 cells a unit and monsters at 0.01: -117 and -58 units. Letters and
// monsters stand on it and reach up to about the eye.
constexpr int LETTER_FLOOR_Z = -117;
constexpr int MONSTER_FLOOR_Z = -58;

// Letter faces: the reading sides bright, the sides mid, the top lit, the bottom dark.
int letterFaceColour(int axis, int sign, int) {
    using namespace gamepal;
    const int base = LETTER_FIRST - 1; // colour numbers are painted + 1
    if (axis == 2) return base + (sign > 0 ? 12 : 1);
    if (axis == 1) return base + 10;
    return base + (sign > 0 ? 6 : 8);
}

// Monster faces: the cell colour on its front (+y, where it walks), green elsewhere.
int monsterFaceColour(int axis, int sign, int cell) {
    using namespace gamepal;
    const int base = MONSTER_FIRST - 1;
    if (axis == 1 && sign > 0) return cell - 1;
    if (axis == 2) return base + (sign > 0 ? 13 : 2);
    if (axis == 1) return base + 6;
    return base + (sign > 0 ? 8 : 10);
}

} // namespace

std::string letterModel(const std::string& fontFile, char letter) {
    constexpr int ROWS = 14, UNIT = 8, DEPTH = 3;
    // A size at which capitals are ROWS pixels tall.
    const GlyphFace glyphs(fontFile, ROWS * 100 / 72);
    const FT_Face face = glyphs.get();
    FT_Load_Char(face, static_cast<unsigned char>(letter),
                 FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
    const FT_Bitmap& bm = face->glyph->bitmap;
    VoxelSolid s;
    s.nx = static_cast<int>(bm.width);
    s.ny = DEPTH;
    s.nz = static_cast<int>(bm.rows);
    s.cells.assign(size_t(s.nx) * s.ny * s.nz, 0);
    for (int r = 0; r < s.nz; ++r)
        for (int x = 0; x < s.nx; ++x)
            if (bm.buffer[r * bm.pitch + x / 8] & (0x80 >> (x % 8)))
                for (int y = 0; y < DEPTH; ++y)
                    s.cells[(size_t(s.nz - 1 - r) * s.ny + y) * s.nx + x] = 1;
    // Centred on the turning axis, standing on the floor.
    const std::array<int, 3> origin = {-s.nx * UNIT / 2, -DEPTH * UNIT / 2, LETTER_FLOOR_Z};
    return boxModel(exposedFaces(s, UNIT, origin, letterFaceColour),
                    std::string("letter ") + letter);
}

std::string monsterModel() {
    using namespace gamepal;
    // Front view, top row first: B body, W eye white, P pupil, M mouth, . empty.
    static const char* ART[] = {
        "...BBBB...", "..BBBBBB..", ".BBBBBBBB.", ".BWWBBWWB.", "BBWPBBWPBB", "BBWPBBWPBB",
        "BBBBBBBBBB", "BBBBMMBBBB", "BBBBBBBBBB", "BBBBBBBBBB", "BB.BBBB.BB", "B...BB...B",
    };
    // 12 rows of 5 units (0.6 cells): about as tall as the eye.
    constexpr int UNIT = 5, DEPTH = 6;
    VoxelSolid s;
    s.nx = 10, s.ny = DEPTH, s.nz = 12;
    s.cells.assign(size_t(s.nx) * s.ny * s.nz, 0);
    for (int r = 0; r < s.nz; ++r)
        for (int x = 0; x < s.nx; ++x) {
            const char c = ART[r][x];
            if (c == '.') continue;
            // The colour number of the front face, plus one (0 means empty).
            // Cells hold the palette index their front face is painted with.
            const int colour = c == 'W'   ? EYE_LAST
                               : c == 'P' ? EYE_FIRST
                               : c == 'M' ? EYE_FIRST + 5
                                          : MONSTER_FIRST + 8;
            for (int y = 0; y < DEPTH; ++y) {
                // Only the front layer shows eyes and mouth; the body behind is green.
                const int cell = y == DEPTH - 1 ? colour : MONSTER_FIRST + 8;
                s.cells[(size_t(s.nz - 1 - r) * s.ny + y) * s.nx + x] = cell;
            }
        }
    const std::array<int, 3> origin = {-s.nx * UNIT / 2, -DEPTH * UNIT / 2, MONSTER_FLOOR_Z};
    return boxModel(exposedFaces(s, UNIT, origin, monsterFaceColour), "monster");
}

std::string shadedMonsterModel() {
    // A convex ball: every face lies in front of all the others' planes, so the tree
    // is a chain and back-face culling alone gives the right picture.
    constexpr int SEGMENTS = 12, BANDS = 7;
    // Its lowest point on the floor, about as tall as the eye.
    constexpr double RADIUS = 26, CENTRE_Z = MONSTER_FLOOR_Z + RADIUS * 1.15;
    ModelText m;
    auto point = [&](int band, int segment) {
        const double theta = PI * band / BANDS; // 0 top .. pi bottom
        const double phi = 2 * PI * segment / SEGMENTS;
        return m.vertex(RADIUS * std::sin(theta) * std::cos(phi),
                        RADIUS * std::sin(theta) * std::sin(phi),
                        CENTRE_Z + RADIUS * std::cos(theta) * 1.15);
    };
    std::vector<std::vector<int>> polygons;
    for (int band = 0; band < BANDS; ++band)
        for (int seg = 0; seg < SEGMENTS; ++seg) {
            const int next = (seg + 1) % SEGMENTS;
            if (band == 0)
                polygons.push_back({point(0, 0), point(1, seg), point(1, next)});
            else if (band == BANDS - 1)
                polygons.push_back({point(band, seg), point(BANDS, 0), point(band, next)});
            else
                polygons.push_back({point(band, seg), point(band + 1, seg), point(band + 1, next),
                                    point(band, next)});
        }
    for (size_t k = 0; k < polygons.size(); ++k) {
        const auto& p = polygons[k];
        std::string line;
        std::array<double, 3> centre = {0, 0, 0};
        for (size_t i = 0; i < p.size(); ++i) {
            line += (i ? "," : "") + std::to_string(p[i]);
            for (int a = 0; a < 3; ++a) centre[a] += m.vertices[p[i] - 1][a] / p.size();
        }
        m.polygons.push_back(line);
        // Outward normal: from the ball's centre through the face's centre.
        m.polygonNormals.push_back({centre[0], centre[1], (centre[2] - CENTRE_Z) / 1.15});
        const int node = static_cast<int>(k + 1);
        m.nodes.push_back(nodeLine(node, node, 0, 0, 0, k + 1 < polygons.size() ? node + 1 : 0));
    }
    return m.text("shaded monster");
}
