// The points of a straight line between two points of a grid, each once, in order from
// the first to the last (Bresenham): the screen's lines and the editor's line tool.
#pragma once

#include <cstdlib>

template <typename Put> void forEachLinePoint(int x1, int y1, int x2, int y2, Put&& put) {
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        put(x1, y1);
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}
