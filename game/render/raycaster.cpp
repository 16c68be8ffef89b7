#include "game/render/raycaster.h"

#include "game/render/view_geometry.h"
#include "game/render/whole_part.h"
#include "platform/surface.h"

#include <algorithm>
#include <cmath>

int32_t objectSeen[MAX_OBJECTS + 1];
ObjectColumns objectColumns[MAX_OBJECTS + 1];

namespace {

// Rays cannot cross more cells than this inside a 35 x 35 grid.
constexpr int MAX_RAY_STEPS = 4 * GRID_SIZE + 4;
// Largest half height of a wall column, in screen heights, for a player touching
// the wall (the ceil of an unbounded height would not fit an int).
constexpr double MAX_HALF_HEIGHT_SCREENS = 64.0;

// floor() as a cell index; far-away values become a cell outside the grid.
int32_t floorCell(float v) {
    if (!(v > -1000.0f && v < 1000.0f)) return -1000;
    return static_cast<int32_t>(std::floor(v));
}

float frac(float v) {
    return v - std::trunc(v);
}

bool stops(int32_t cx, int32_t cy) {
    return wallAt(cx, cy) != 0;
}

void markCell(int32_t cx, int32_t cy) {
    objectSeen[world.grid.objectAt[cx][cy]] = 1;
}

// A ray along one axis: only lines of one kind are crossed.
RayHit castAlongAxis(RayQuadrant axis) {
    const float px = world.playerX, py = world.playerY;
    const bool alongX = axis == AXIS_PLUS_X || axis == AXIS_MINUS_X;
    const bool positive = axis == AXIS_PLUS_X || axis == AXIS_PLUS_Y;
    const float start = alongX ? px : py;
    float line = positive ? std::ceil(start) : std::floor(start);
    for (int i = 0; i < MAX_RAY_STEPS; ++i) {
        const int32_t along = floorCell(line) - (positive ? 0 : 1);
        const int32_t cx = alongX ? along : floorCell(px);
        const int32_t cy = alongX ? floorCell(py) : along;
        if (stops(cx, cy) || i == MAX_RAY_STEPS - 1) {
            if (alongX) return {line, py, positive ? 1.0f - frac(py) : frac(py)};
            return {px, line, positive ? frac(px) : 1.0f - frac(px)};
        }
        markCell(cx, cy);
        line += positive ? 1.0f : -1.0f;
    }
    return {px, py, 0.0f};
}

} // namespace

RayQuadrant rayQuadrant(float rayX, float rayY, float* slope) {
    if (rayX == 0.0f) {
        *slope = 1000.0f;
        return rayY >= 0.0f ? AXIS_PLUS_Y : AXIS_MINUS_Y;
    }
    *slope = rayY / rayX;
    if (*slope == 0.0f) return rayX > 0.0f ? AXIS_PLUS_X : AXIS_MINUS_X;
    if (rayX > 0.0f) return *slope > 0.0f ? QUADRANT_PLUS_X_PLUS_Y : QUADRANT_PLUS_X_MINUS_Y;
    return *slope < 0.0f ? QUADRANT_MINUS_X_PLUS_Y : QUADRANT_MINUS_X_MINUS_Y;
}

RayHit castRay(float m, RayQuadrant q) {
    if (q >= AXIS_PLUS_X) return castAlongAxis(q);
    const float px = world.playerX, py = world.playerY;
    const bool right = q == QUADRANT_PLUS_X_PLUS_Y || q == QUADRANT_PLUS_X_MINUS_Y;
    const bool up = q == QUADRANT_PLUS_X_PLUS_Y || q == QUADRANT_MINUS_X_PLUS_Y;
    const float invM = 1.0f / m;
    const float negInvM = -1.0f / m;
    float xLine = right ? std::ceil(px) : std::floor(px);
    float yAtX = right ? py + (xLine - px) * m : py + (px - xLine) * (-m);
    float yLine = up ? std::ceil(py) : std::floor(py);
    float xAtY = up ? px + (yLine - py) * invM : px + (py - yLine) * negInvM;
    for (int i = 0; i < MAX_RAY_STEPS; ++i) {
        const bool verticalFirst = right ? xLine < xAtY : xLine > xAtY;
        const bool last = i == MAX_RAY_STEPS - 1;
        if (verticalFirst) {
            const int32_t cx = floorCell(xLine) - (right ? 0 : 1), cy = floorCell(yAtX);
            if (stops(cx, cy) || last) return {xLine, yAtX, right ? 1.0f - frac(yAtX) : frac(yAtX)};
            markCell(cx, cy);
            xLine += right ? 1.0f : -1.0f;
            yAtX += right ? m : -m;
        } else {
            const int32_t cx = floorCell(xAtY), cy = floorCell(yLine) - (up ? 0 : 1);
            if (stops(cx, cy) || last) return {xAtY, yLine, up ? frac(xAtY) : 1.0f - frac(xAtY)};
            markCell(cx, cy);
            yLine += up ? 1.0f : -1.0f;
            xAtY += up ? invM : negInvM;
        }
    }
    return {px, py, 0.0f};
}

namespace {

// One textured column, ready to draw: rows first..end at column x, the texture row
// v advancing by step from row to row.
struct ColumnRun {
    const uint8_t* texel; // the texture column's top texel
    int x, first, end;    // end < first: nothing to draw
    float v, step;
};

ColumnRun prepareColumn(float texCoord, int top, int bottom, int x, const uint8_t* texels) {
    const Surface& surface = displaySurface;
    ColumnRun c;
    const int texColumn = std::clamp(static_cast<int>(texCoord * 127), 0, TEXTURE_SIZE - 1);
    c.texel = texels + texColumn;
    c.step = bottom > top ? 127.0f / static_cast<float>(bottom - top) : 0.0f;
    c.v = top < 0 ? static_cast<float>(-top) * c.step : 0.0f;
    // Rows max(top, 1) .. min(bottom, H); the surface ends at row H - 1 and column
    // W - 1, so the last row and the column at x = W are clipped.
    c.x = x;
    c.first = std::max(top, 1);
    c.end = std::min({bottom, world.screenHeight, surface.height - 1});
    if (x < 0 || x >= surface.width) c.end = c.first - 1;
    return c;
}

// v stays below 128 by construction (the steps sum to 127); the mask keeps the read
// inside the texture whatever the float rounding does.
inline uint8_t texelAt(const uint8_t* texel, float v) {
    return texel[(wholePart(v) & (TEXTURE_SIZE - 1)) * TEXTURE_SIZE];
}

// The loops below keep the run's fields in locals: their stores go through a byte
// pointer, which could alias anything, so the fields would be read again for every
// pixel (cheap natively, not in WebAssembly). The float steps are the same.

// Rows from..to of a run, in order.
void drawRows(ColumnRun& c, int from, int to) {
    Surface& surface = displaySurface;
    if (from > to) return;
    const int width = surface.width;
    const uint8_t* const texel = c.texel;
    const float step = c.step;
    float v = c.v;
    uint8_t* pixel = surface.row(from) + c.x;
    for (int y = from; y <= to; ++y) {
        *pixel = texelAt(texel, v);
        pixel += width;
        v += step;
    }
    c.v = v;
    surface.colour = pixel[-width];
}

// Two neighbouring columns: their shared rows together, so that the two texture
// steps run side by side and each store pair hits one cache line. Each column's
// rows still come in ascending order with the same float steps as alone.
void drawPair(ColumnRun& a, ColumnRun& b) {
    const int lo = std::max(a.first, b.first), hi = std::min(a.end, b.end);
    if (lo > hi || b.x != a.x + 1) {
        drawRows(a, a.first, a.end);
        drawRows(b, b.first, b.end);
        return;
    }
    drawRows(a, a.first, lo - 1);
    drawRows(b, b.first, lo - 1);
    Surface& surface = displaySurface;
    const int width = surface.width;
    const uint8_t *const texelA = a.texel, *const texelB = b.texel;
    const float stepA = a.step, stepB = b.step;
    float va = a.v, vb = b.v;
    uint8_t* pixel = surface.row(lo) + a.x;
    for (int y = lo; y <= hi; ++y) {
        pixel[0] = texelAt(texelA, va);
        pixel[1] = texelAt(texelB, vb);
        pixel += width;
        va += stepA;
        vb += stepB;
    }
    a.v = va;
    b.v = vb;
    drawRows(a, hi + 1, a.end);
    drawRows(b, hi + 1, b.end);
}

} // namespace

void drawWallColumn(float texCoord, int top, int bottom, int x, const uint8_t* texels) {
    ColumnRun c = prepareColumn(texCoord, top, bottom, x, texels);
    drawRows(c, c.first, c.end);
}

void resetObjectColumns() {
    for (ObjectColumns& c : objectColumns) c.first = -1;
}

void castWalls() {
    const WorldState& w = world;
    const ViewConstants& vc = viewConstants;
    const int a = headingToTableAngle(w.viewAngle);
    const float fx = cosDeg(a), fy = sinDeg(a);
    float rayX = fx - vc.rayEdgeOffset * fy;
    float rayY = fy + vc.rayEdgeOffset * fx;
    const float stepX = fy * vc.rayStep, stepY = -fx * vc.rayStep;
    const int count = std::min(w.objectCount, MAX_OBJECTS);
    const uint8_t* texels = w.wallTexture != nullptr ? w.wallTexture->pixels.data() : nullptr;
    ColumnRun pending{};
    bool pairPending = false;
    for (int i = 1; i <= w.screenHeight; ++i) {
        for (int n = 0; n <= count; ++n) objectSeen[n] = 0;
        float slope = 0.0f;
        const RayQuadrant q = rayQuadrant(rayX, rayY, &slope);
        const RayHit hit = castRay(slope, q);
        const float d = (hit.hitX - w.playerX) * fx + (hit.hitY - w.playerY) * fy;
        const double e = (1.0 / d) * vc.wallScale;
        const double maxHalf = MAX_HALF_HEIGHT_SCREENS * w.screenHeight;
        // A wall the player touches meets the ray at a distance of 0 (or -0 from the signs
        // of the products): it is the nearest wall the view can show, not none.
        const int h = static_cast<int>(std::ceil(e > 0.0 ? std::min(e, maxHalf) : maxHalf));
        const int x = w.viewLeft + i;
        if (texels != nullptr) {
            // Columns are drawn in pairs; an odd last column alone.
            ColumnRun run =
                prepareColumn(hit.texCoord, w.halfHeight - h, h + w.halfHeight, x, texels);
            if (pairPending) {
                drawPair(pending, run);
                pairPending = false;
            } else {
                pending = run;
                pairPending = true;
            }
        }
        for (int n = 1; n <= count; ++n) {
            if (objectSeen[n] == 0) continue;
            if (objectColumns[n].first == -1) {
                objectColumns[n].first = x;
                objectColumns[n].last = x - 1;
            }
            ++objectColumns[n].last;
        }
        rayX += stepX;
        rayY += stepY;
    }
    if (pairPending) drawRows(pending, pending.first, pending.end);
}
