/*
 * Traces straight lines over a grid of cell flags, for the view from the start and for a monster's
 * first walk. Both traces end at the first flagged cell, and cells outside the grid count as
 * flagged, so neither can leave it. The view follows thin rays from cell to cell, while the walk
 * moves a square body in small steps and also stops at other objects.
 */
#include "mazes/sight_lines.h"

#include <cmath>

namespace {

constexpr int SIDE = LEVEL_GRID_CELLS;
// The view's half width at distance 1 (the renderer's outermost rays), rays across it.
constexpr double VIEW_HALF_WIDTH = 1.0;
// An odd number, so that the middle ray (r = 80) has dx = 0 and runs straight ahead.
constexpr int VIEW_RAYS = 161;
// A monster's half size and its steps while its walk is traced (the game's margin).
constexpr double MONSTER_MARGIN = 0.499;
constexpr double WALK_STEP = 0.05;
// 20 steps make a cell, so this covers two grid sides, more than the diagonal.
constexpr int MOST_WALK_STEPS = 2 * SIDE * 20;

bool flagged(const CellFlags& flags, int x, int y) {
    return !levelCellInGrid(x, y) || flags[static_cast<size_t>(x * SIDE + y)] != 0;
}

} // namespace

CellFlags wallsOf(const LevelData& level) {
    CellFlags walls{};
    for (const LevelWall& w : level.walls)
        if (levelCellInGrid(w.x, w.y)) walls[static_cast<size_t>(w.x * SIDE + w.y)] = 1;
    return walls;
}

CellFlags firstViewCells(const CellFlags& walls) {
    CellFlags seen{};
    const double x0 = START_POSITION, y0 = START_POSITION;
    for (int r = 0; r < VIEW_RAYS; ++r) {
        // The ray (t, 1): straight grid steps (each cell it enters, in order).
        const double dx = VIEW_HALF_WIDTH * (2.0 * r / (VIEW_RAYS - 1) - 1.0), dy = 1.0;
        int x = static_cast<int>(std::floor(x0)), y = static_cast<int>(std::floor(y0));
        const int stepX = dx > 0 ? 1 : -1;
        const double deltaX = dx != 0 ? std::abs(1.0 / dx) : INFINITY, deltaY = 1.0 / dy;
        // Distances along the ray to the next cell borders. From x0 = 2.0 a leftward ray has nextX
        // = 0, so it enters column 1 before it moves up.
        double nextX = dx > 0 ? (x + 1 - x0) * deltaX : dx < 0 ? (x0 - x) * deltaX : INFINITY;
        double nextY = (y + 1 - y0) * deltaY;
        while (!flagged(walls, x, y)) {
            seen[static_cast<size_t>(x * SIDE + y)] = 1;
            if (nextX < nextY) {
                x += stepX;
                nextX += deltaX;
            } else {
                y += 1;
                nextY += deltaY;
            }
        }
    }
    return seen;
}

std::vector<std::pair<int, int>> firstWalk(float x, float y, int heading,
                                           const CellFlags& blocked) {
    std::vector<std::pair<int, int>> cells;
    const auto cellOf = [](double v) { return static_cast<int>(std::floor(v)); };
    cells.push_back({cellOf(x), cellOf(y)});
    // The game's direction of a heading: its table angle is heading + 90 degrees.
    const double a = (heading + 90) * 3.14159265358979 / 180.0;
    double dx = std::cos(a), dy = std::sin(a);
    // Removes the tiny cosine or sine remainder, which would otherwise make a straight walk drift
    // sideways.
    if (heading % 90 == 0) dx = std::round(dx), dy = std::round(dy);
    double px = x, py = y;
    for (int k = 0; k < MOST_WALK_STEPS; ++k) {
        const double nx = px + dx * WALK_STEP, ny = py + dy * WALK_STEP;
        // All four corners must be free. Centred at x = 3.5 the body spans 3.001 to 3.999 and fits
        // a one-cell corridor; below a wall at y = 6 it halts near y = 5.5.
        for (double cx : {nx - MONSTER_MARGIN, nx + MONSTER_MARGIN})
            for (double cy : {ny - MONSTER_MARGIN, ny + MONSTER_MARGIN})
                if (flagged(blocked, cellOf(cx), cellOf(cy))) return cells;
        px = nx;
        py = ny;
        const std::pair<int, int> here{cellOf(px), cellOf(py)};
        if (here != cells.back()) cells.push_back(here);
    }
    return cells;
}

std::vector<std::pair<int, int>> monsterFirstWalk(const LevelData& level, size_t i) {
    CellFlags blocked = wallsOf(level);
    for (size_t k = 0; k < level.objects.size(); ++k) {
        const int x = levelCellOf(level.objects[k].x), y = levelCellOf(level.objects[k].y);
        // The monster's own cell stays open, or its walk would end at the first step.
        if (k != i && levelCellInGrid(x, y)) blocked[static_cast<size_t>(x * SIDE + y)] = 1;
    }
    const LevelObject& m = level.objects[i];
    return firstWalk(m.x, m.y, m.angle, blocked);
}
