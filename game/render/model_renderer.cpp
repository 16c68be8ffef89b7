/*
 * Draws one model in perspective, painting far parts before near ones so that the near ones cover
 * them. drawModel tests the pose and starts the walk of the BSP tree. A polygon reached there is
 * turned, projected and traced edge by edge into the shared edge table, which keeps its left and
 * right bounds on a screen row, and is then filled from that table in one colour or shaded. The
 * pose must be set before the call, and the table holds one polygon at a time.
 */
#include "game/render/model_renderer.h"

#include "game/core/world_state.h"
#include "game/render/model.h"
#include "game/render/view_geometry.h"
#include "platform/surface.h"

#include <algorithm>
#include <cmath>

ModelPose modelPose;
EdgeRow edgeTable[EDGE_TABLE_ROWS];

namespace {

// Corners nearer than this (in cells along the view axis) are taken as behind the
// eye: their projection would run away.
constexpr float NEAR_DEPTH = 0.01f;
// Projected corners farther out than this are refused, so an edge walk stays short.
constexpr float MAX_SCREEN_COORDINATE = 32768.0f;
// Recursion guard for the tree walk: the loader proves the tree finite, this keeps
// the stack bounded as well.
constexpr int MAX_TREE_DEPTH = MODEL_ROWS;

int treeDepth = 0;

const Model& currentModel() {
    return models[modelPose.modelSlot];
}

int rows() {
    return std::min(world.screenHeight, EDGE_TABLE_ROWS);
}

struct Turned {
    float x, y, z;
};

// Turns about the vertical axis, so z is kept: with cosine 0 and sine 1, (1,0) becomes (0,1).
// Corners and normals must both pass through here, or facing and light would not fit the drawn
// shape.
Turned turn(float x, float y, float z) {
    const int a = modelPose.objectAngle;
    const float c = cosDeg(a), s = sinDeg(a);
    return {c * x - s * y, s * x + c * y, z};
}

// Keeps the outermost two crossings of a row with the edges they came from: columns 40, 25 and 60
// end as 25 and 60. Columns outside the view are kept as well, since clipping is left to the
// filling.
void record(int x, int y, int vertexA, int vertexB, int rowA, int rowB) {
    if (y <= 0 || y >= rows()) return;
    EdgeRow& e = edgeTable[y];
    if (e.x1 == 0) {
        e.x1 = x;
        e.vertexA1 = vertexA, e.vertexB1 = vertexB, e.rowA1 = rowA, e.rowB1 = rowB;
    } else if (e.x2 == 0) {
        if (x >= e.x1) {
            e.x2 = x;
            e.vertexA2 = vertexA, e.vertexB2 = vertexB, e.rowA2 = rowA, e.rowB2 = rowB;
        } else {
            e.x2 = e.x1;
            e.vertexA2 = e.vertexA1, e.vertexB2 = e.vertexB1, e.rowA2 = e.rowA1, e.rowB2 = e.rowB1;
            e.x1 = x;
            e.vertexA1 = vertexA, e.vertexB1 = vertexB, e.rowA1 = rowA, e.rowB1 = rowB;
        }
    } else {
        if (x < e.x1) {
            e.x1 = x;
            e.vertexA1 = vertexA, e.vertexB1 = vertexB, e.rowA1 = rowA, e.rowB1 = rowB;
        }
        if (x > e.x2) {
            e.x2 = x;
            e.vertexA2 = vertexA, e.vertexB2 = vertexB, e.rowA2 = rowA, e.rowB2 = rowB;
        }
    }
}

// False when the point lies at or behind the eye or projects absurdly far away.
bool projectPoint(float rx, float ry, float z, float* sx, float* sy) {
    const ModelPose& p = modelPose;
    const float X = rx + p.objectX - p.eyeX, Y = ry + p.objectY - p.eyeY,
                Z = z + p.objectZ - p.eyeHeight;
    // Depth runs along the view direction, lateral across it. With halfHeight 100, a point at
    // depth 2 and lateral 1 has f 50 and lands 50 pixels right of the view's centre column.
    const float sv = sinDeg(p.viewIndex), cv = cosDeg(p.viewIndex);
    const float depth = X * sv + Y * cv, lateral = X * cv - Y * sv;
    if (!(depth > NEAR_DEPTH)) return false;
    const float f = (1.0f / depth) * static_cast<float>(world.halfHeight);
    const float x = f * lateral + static_cast<float>(world.viewLeft + world.halfHeight) + 0.5f;
    const float y = static_cast<float>(world.halfHeight) - f * Z + 0.5f;
    if (!(std::fabs(x) < MAX_SCREEN_COORDINATE && std::fabs(y) < MAX_SCREEN_COORDINATE))
        return false;
    *sx = std::trunc(x);
    *sy = std::trunc(y);
    return true;
}
} // namespace

void walkEdge(float x0, float y0, float x1, float y1, int vertexA, int vertexB) {
    // Taken before the ends are swapped, so rowA stays with vertexA and rowB with vertexB;
    // fillShaded interpolates between them.
    const int rowA = static_cast<int>(y0), rowB = static_cast<int>(y1);
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    // An upright edge has no finite slope; 1.0 sends it to the branch below that records one
    // column over its rows.
    float slope = x1 == x0 ? 1.0f : std::fabs((y1 - y0) / (x1 - x0));
    // P and Q as (major, minor).
    float pMajor, pMinor, qMajor, qMinor;
    const bool yMajor = slope > 1.0f;
    if (yMajor) {
        pMajor = y1, pMinor = x1, qMajor = y0, qMinor = x0;
        slope = std::fabs((x0 - x1) / (y0 - y1));
    } else {
        pMajor = x0, pMinor = y0, qMajor = x1, qMinor = y1;
    }
    if (qMajor < pMajor) {
        std::swap(pMajor, qMajor);
        std::swap(pMinor, qMinor);
    }
    int minorPos = static_cast<int>(pMinor + 0.5f);
    const bool decreasing = pMinor > qMinor;
    const int majorStart = static_cast<int>(pMajor + 0.5f),
              majorEnd = static_cast<int>(qMajor + 0.5f);
    auto put = [&](int major, int minor) {
        if (yMajor)
            record(minor, major, vertexA, vertexB, rowA, rowB);
        else
            record(major, minor, vertexA, vertexB, rowA, rowB);
    };
    if (majorStart != majorEnd) {
        float acc = 0.0f;
        for (int i = majorStart; i <= majorEnd; ++i) {
            put(i, minorPos);
            acc += slope;
            if (acc > 0.5f) {
                minorPos += decreasing ? -1 : 1;
                acc -= 1.0f;
            }
        }
    } else {
        const int from = static_cast<int>(std::min(pMinor, qMinor) + 0.5f);
        const int to = static_cast<int>(std::max(pMinor, qMinor) + 0.5f);
        for (int row = from; row <= to; ++row)
            record(majorStart, row, vertexA, vertexB, rowA, rowB);
    }
}

void fillFlat(int n) {
    const ModelPose& p = modelPose;
    const ModelPolygon& poly = currentModel().polygons[currentModel().nodes[n].polygon];
    // File colours -1 to 254 become palette indices 0 to 255.
    setColour(poly.colour + 1);
    for (int y = 0; y < rows(); ++y) {
        EdgeRow& e = edgeTable[y];
        if (e.x2 != 0) {
            int x1 = std::max(e.x1, p.clipLeft);
            int x2 = std::min(e.x2, p.clipRight);
            x2 = std::max(x2, p.clipLeft);
            x1 = std::min(x1, p.clipRight);
            drawSpan(y, x1, x2);
        } else if (e.x1 != 0 && world.viewLeft < e.x1 && e.x1 < world.screenWidth) {
            putPixel(e.x1, y);
        }
    }
}

namespace {

// Cosine of the angle between the turned vertex normal and a line from the fixed point (10, 10) to
// the player that drops by 6. The 36 is that drop squared and keeps the root above zero. Turning
// keeps a normal's length, so the stored inverse still fits.
float vertexIntensity(int v) {
    const ModelVertex& vertex = currentModel().vertices[v];
    const Turned n = turn(vertex.normal[0], vertex.normal[1], vertex.normal[2]);
    const float lx = world.playerX - 10.0f, ly = world.playerY - 10.0f, lz = -6.0f;
    return (n.x * lx + n.y * ly + n.z * lz) * (1.0f / std::sqrt(lx * lx + ly * ly + 36.0f)) *
           vertex.normalInvLength;
}

void fillShaded(int) {
    const ModelPose& p = modelPose;
    const Model& m = currentModel();
    for (int y = 0; y < rows(); ++y) {
        const EdgeRow& e = edgeTable[y];
        if (e.x2 == 0) continue;
        struct End {
            int x, vA, vB, rA, rB;
        };
        End a{e.x1, e.vertexA1, e.vertexB1, e.rowA1, e.rowB1},
            b{e.x2, e.vertexA2, e.vertexB2, e.rowA2, e.rowB2};
        const End& left = a.x <= b.x ? a : b;
        const End& right = a.x <= b.x ? b : a;
        auto valid = [&](int v) { return v >= 1 && v <= m.vertexCount; };
        if (!valid(left.vA) || !valid(left.vB) || !valid(right.vA) || !valid(right.vB)) continue;
        // At row 15 of an edge from row 10 to row 30, t is 0.25: a quarter of vertex B's intensity
        // and three quarters of vertex A's.
        auto along = [&](const End& end) {
            const float ia = vertexIntensity(end.vA), ib = vertexIntensity(end.vB);
            const float t = static_cast<float>(y - end.rA) / static_cast<float>(end.rB - end.rA);
            return t * ib + (1.0f - t) * ia;
        };
        float il, ir;
        // A level edge would make along divide by zero, so its two corners give the row's
        // intensities.
        if (left.rA == left.rB) {
            il = vertexIntensity(left.vA);
            ir = vertexIntensity(left.vB);
        } else if (right.rA == right.rB) {
            il = vertexIntensity(right.vA);
            ir = vertexIntensity(right.vB);
        } else {
            il = along(left);
            ir = along(right);
        }
        const float step =
            right.x == left.x ? 0.0f : (ir - il) / static_cast<float>(right.x - left.x);
        float intensity = il;
        // Starts at the true left bound even when that is clipped, so that the intensity is right
        // at the first visible column.
        for (int x = left.x; x <= right.x; ++x) {
            setColour(shadedColour(intensity));
            if (p.clipLeft < x && x < p.clipRight) putPixel(x, y);
            intensity += step;
        }
    }
}

// Takes a node number, not a polygon number. The polygon is dropped whole if one corner can't be
// projected.
void drawPolygon(int n) {
    const Model& m = currentModel();
    if (n < 1 || n > m.nodeCount) return;
    const ModelPolygon& poly = m.polygons[m.nodes[n].polygon];
    const int k = poly.cornerCount;
    if (k < 1) return;
    float sx[MAX_CORNERS], sy[MAX_CORNERS];
    for (int i = 0; i < k; ++i) {
        const ModelVertex& v = m.vertices[poly.corners[i]];
        const Turned t = turn(v.x, v.y, v.z);
        if (!projectPoint(t.x, t.y, t.z, &sx[i], &sy[i])) return; // a corner at or behind the eye
    }
    for (int y = 0; y < rows(); ++y) edgeTable[y].x1 = edgeTable[y].x2 = 0;
    for (int i = 0; i + 1 < k; ++i)
        walkEdge(sx[i], sy[i], sx[i + 1], sy[i + 1], poly.corners[i], poly.corners[i + 1]);
    walkEdge(sx[k - 1], sy[k - 1], sx[0], sy[0], poly.corners[k - 1], poly.corners[0]);
    if (modelPose.modelSlot == SHADED_SLOT)
        fillShaded(n);
    else
        fillFlat(n);
}

// The normal faces the eye when its product with the line from the eye to a corner is negative: a
// corner at (2,0,0) with normal (-1,0,0) gives -2. A polygon seen edge-on gives 0 and counts as
// turned away.
bool isFrontFacing(int n) {
    const ModelPose& p = modelPose;
    const Model& m = currentModel();
    const ModelPolygon& poly = m.polygons[m.nodes[n].polygon];
    const Turned normal = turn(poly.normal[0], poly.normal[1], poly.normal[2]);
    const ModelVertex& first = m.vertices[poly.corners[0]];
    const Turned q = turn(first.x, first.y, first.z);
    const float X = q.x + p.objectX - p.eyeX, Y = q.y + p.objectY - p.eyeY;
    const float Z = p.modelSlot == MONSTER_SLOT ? q.z : q.z - EYE_HEIGHT;
    return X * normal.x + Y * normal.y + Z * normal.z < 0.0f;
}

// The list members are nodes too and follow this node's facing, without a test of their own.
// checkTree has proved that the chains end.
void drawNodeGroup(int n) {
    const Model& m = currentModel();
    for (int k = m.nodes[n].backList; k > 0; k = m.nodes[k].backList) drawPolygon(k);
    drawPolygon(n);
    for (int k = m.nodes[n].frontList; k > 0; k = m.nodes[k].frontList) drawPolygon(k);
}

// The side away from the eye is drawn first, by recursion, and the near side by the loop, which
// saves stack. A node turned away is passed over with its lists, but both its branches are still
// walked.
void drawBspTree(int n) {
    const Model& m = currentModel();
    if (++treeDepth <= MAX_TREE_DEPTH) {
        while (n > 0 && n <= m.nodeCount) {
            if (isFrontFacing(n)) {
                drawBspTree(m.nodes[n].backTree);
                drawNodeGroup(n);
                n = m.nodes[n].frontTree;
            } else {
                drawBspTree(m.nodes[n].frontTree);
                n = m.nodes[n].backTree;
            }
        }
    }
    --treeDepth;
}
} // namespace

void drawModel() {
    const int slot = modelPose.modelSlot;
    if (slot < 0 || slot >= MODEL_SLOTS || models[slot].nodeCount == 0) return;
    if (modelPose.objectAngle < 0 || modelPose.objectAngle > 360) return;
    if (modelPose.viewIndex < 0 || modelPose.viewIndex > 360) return;
    treeDepth = 0;
    drawBspTree(1);
}

// Intensity -1 gives SHADE_CENTRE - SHADE_RANGE, 0 gives the centre and 1 gives SHADE_CENTRE +
// SHADE_RANGE. The clamp holds back rounding that goes slightly past 1.
int shadedColour(float intensity) {
    const float shade = std::clamp(-SHADE_RANGE * intensity, -SHADE_RANGE, SHADE_RANGE);
    return SHADE_CENTRE - static_cast<int>(shade);
}
