/*
 * Changes wall, border and object separately within a cell's byte, each setter masking out the
 * bits of the others; coordinates outside the grid are ignored.
 */
#include "edit_level.h"

#include <algorithm>
#include <utility>

void EditLevel::setWall(int x, int y, bool on) {
    if (inGrid(x, y)) cells[x][y] = static_cast<uint8_t>(on ? cells[x][y] | 1 : cells[x][y] & ~1);
}

void EditLevel::setBorder(int x, int y, bool on) {
    if (inGrid(x, y)) cells[x][y] = static_cast<uint8_t>(on ? cells[x][y] | 2 : cells[x][y] & ~2);
}

void EditLevel::setObject(int x, int y, int o) {
    if (!inGrid(x, y)) return;
    o = std::clamp(o, NO_OBJECT, MONSTER_OBJECT);
    // Keeps the low two bits: letter 3 on a border wall gives 3 | 12 = 15.
    cells[x][y] = static_cast<uint8_t>((cells[x][y] & 3) | o << 2);
}

void EditLevel::clearGrid() {
    for (auto& column : cells)
        for (uint8_t& cell : column) cell = 0;
}

void EditLevel::buildBorder(int size) {
    if (size < 0) return;
    // A size beyond the grid puts the ring on the last row and column. Corners are set twice,
    // which changes nothing.
    const int last = std::min(size, EDITOR_CELLS - 1);
    for (int k = 0; k <= last; ++k)
        for (auto [x, y] : {std::pair{k, last}, {k, 0}, {last, k}, {0, k}}) {
            setWall(x, y, true);
            setBorder(x, y, true);
        }
}
