/*
 * Collects what can be drawn over a level's grid: a route and the cells that spoil it. The route
 * comes from findRoute under the strictest rule that succeeds, while a separate flood over
 * wall-free cells decides what can be reached at all. Both results are then compared with the
 * objects' cells.
 */
#include "mazes/route_overlay.h"

#include "levelfile/level_limits.h"

#include <algorithm>
#include <array>

namespace {

using Grid = std::array<std::array<bool, LEVEL_GRID_CELLS>, LEVEL_GRID_CELLS>;

// The cells a walk from the start reaches over free cells (objects can be walked over).
Grid reachable(const LevelData& level, const Grid& wall) {
    Grid seen{};
    if (wall[START_CELL][START_CELL]) return seen;
    std::vector<Cell> todo{{START_CELL, START_CELL}};
    seen[START_CELL][START_CELL] = true;
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        constexpr int STEPS[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        for (const auto& d : STEPS) {
            const int nx = x + d[0], ny = y + d[1];
            if (nx < 0 || ny < 0 || nx > level.size || ny > level.size || wall[nx][ny] ||
                seen[nx][ny])
                continue;
            // Marked when pushed, not when popped, so a cell enters the list only once.
            seen[nx][ny] = true;
            todo.push_back({nx, ny});
        }
    }
    return seen;
}

} // namespace

RouteOverlay routeOverlay(const LevelData& level) {
    RouteOverlay overlay;
    // The flood indexes the grid up to level.size itself, so the size must stay below
    // LEVEL_GRID_CELLS.
    if (level.size <= 0 || level.size >= LEVEL_GRID_CELLS) return overlay;
    for (const RouteRule rule :
         {RouteRule::Clean, RouteRule::MonsterCellsOpen, RouteRule::AnyLetter}) {
        // Strictest rule first. When all three fail, the rule left is AnyLetter with found false,
        // so read found before rule.
        overlay.route = findRoute(level, rule);
        overlay.rule = rule;
        if (overlay.route.found) break;
    }
    Grid wall{};
    for (const LevelWall& w : level.walls)
        if (levelCellInGrid(w.x, w.y)) wall[w.x][w.y] = true;
    const Grid seen = reachable(level, wall);
    for (int x = 1; x < level.size; ++x)
        for (int y = 1; y < level.size; ++y)
            if (!wall[x][y] && !seen[x][y]) overlay.unreachable.push_back({x, y});
    for (const LevelObject& o : level.objects) {
        const Cell cell{levelCellOf(o.x), levelCellOf(o.y)};
        if (!levelCellInGrid(cell.first, cell.second)) continue;
        if (o.kind == 'm' && overlay.route.found &&
            std::find(overlay.route.cells.begin(), overlay.route.cells.end(), cell) !=
                overlay.route.cells.end())
            overlay.monstersOnRoute.push_back(cell);
        // Each copy of a letter counts for itself, even if another copy is reachable. One lying in
        // a wall cell is listed too, as the flood never marks walls.
        if (o.kind == 'o' && level.answer.find(o.letter) != std::string::npos &&
            !seen[cell.first][cell.second])
            overlay.lettersOutOfReach.push_back(cell);
    }
    return overlay;
}
