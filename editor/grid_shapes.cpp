/*
 * Works out which cells a drawing tool covers, without changing the level. shapeCells picks the
 * routine for the chosen tool; the fill reads the level through the kindAt function it is given.
 */
#include "grid_shapes.h"

#include "platform/line_points.h"

#include <algorithm>
#include <cstdlib>

std::vector<GridCell> rectangleOutline(GridCell a, GridCell b) {
    const int x0 = std::min(a.first, b.first), x1 = std::max(a.first, b.first);
    const int y0 = std::min(a.second, b.second), y1 = std::max(a.second, b.second);
    std::vector<GridCell> cells;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (x == x0 || x == x1 || y == y0 || y == y1) cells.push_back({x, y});
    return cells;
}

std::vector<GridCell> lineCells(GridCell a, GridCell b) {
    std::vector<GridCell> cells;
    forEachLinePoint(a.first, a.second, b.first, b.second, [&cells](int x, int y) {
        cells.push_back({x, y});
    });
    return cells;
}

std::vector<GridCell> fillRegion(const std::function<int(int, int)>& kindAt, int n, GridCell a) {
    std::vector<GridCell> cells;
    // n is the highest index, not the count. A start outside 0..n, or n = -1 before there is a
    // level, gives no cells.
    if (n < 0 || a.first < 0 || a.second < 0 || a.first > n || a.second > n) return cells;
    const int kind = kindAt(a.first, a.second);
    std::vector<bool> seen(static_cast<size_t>((n + 1) * (n + 1)), false);
    const auto index = [n](int x, int y) { return static_cast<size_t>(x * (n + 1) + y); };
    std::vector<GridCell> todo{a};
    seen[index(a.first, a.second)] = true;
    // A stack instead of recursion, so a large region can't exhaust the call stack. A cell is
    // marked as seen when it is pushed, not when it is popped; otherwise two neighbours could push
    // it twice and it would appear twice in the result.
    while (!todo.empty()) {
        const GridCell c = todo.back();
        todo.pop_back();
        cells.push_back(c);
        constexpr int STEPS[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        for (const auto& d : STEPS) {
            const int x = c.first + d[0], y = c.second + d[1];
            if (x < 0 || y < 0 || x > n || y > n || seen[index(x, y)] || kindAt(x, y) != kind)
                continue;
            seen[index(x, y)] = true;
            todo.push_back({x, y});
        }
    }
    // The order of the walk depends on the stack; sorting gives a fixed order, by x and then by y.
    std::sort(cells.begin(), cells.end());
    return cells;
}

std::vector<GridCell> shapeCells(GridShape shape, GridCell a, GridCell b,
                                 const std::function<int(int, int)>& kindAt, int n) {
    switch (shape) {
    case GridShape::Rectangle:
        return rectangleOutline(a, b);
    case GridShape::Line:
        return lineCells(a, b);
    case GridShape::Fill:
        return fillRegion(kindAt, n, a);
    // The pen leaves the switch and covers just b, the cell under the pointer; a is not used.
    case GridShape::Pen:
        break;
    case GridShape::Move:
    case GridShape::Select:
        return {};
    }
    return {b};
}
