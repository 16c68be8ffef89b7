// The level being edited as one plain value, without Qt: a byte per cell, the texts in
// UTF-8 and the size. A step to undo keeps two of them; the views read it.
#pragma once

#include "levelfile/level_limits.h"

#include <cstdint>
#include <string>

constexpr int EDITOR_CELLS = LEVEL_GRID_CELLS;
// The largest file the editor reads: the game's limit.
constexpr size_t MAX_EDITOR_FILE_BYTES = MAX_LEVEL_FILE_BYTES;
// The sizes (the border's index n) a level can be made or resized to.
constexpr int MIN_EDITOR_SIZE = 10, MAX_EDITOR_SIZE = 27;

// A cell's object: none, a letter (1 for A ... 26 for Z) or a monster.
constexpr int NO_OBJECT = 0, MONSTER_OBJECT = 27;

struct EditLevel {
    // Bit 0 a wall, bit 1 the border, bits 2-7 the object.
    uint8_t cells[EDITOR_CELLS][EDITOR_CELLS] = {};
    std::string frage[3]; // the question's lines
    std::string antwort;
    int n = -1; // the border's index: cells 0..n; -1 before a level was made or loaded
    int start = START_CELL;

    bool operator==(const EditLevel&) const = default;

    bool hasLevel() const { return n >= 0; }
    static bool inGrid(int x, int y) { return levelCellInGrid(x, y); }
    // Cells outside the grid hold nothing and take nothing.
    bool wall(int x, int y) const { return inGrid(x, y) && (cells[x][y] & 1); }
    bool border(int x, int y) const { return inGrid(x, y) && (cells[x][y] & 2); }
    int object(int x, int y) const { return inGrid(x, y) ? cells[x][y] >> 2 : NO_OBJECT; }
    bool hasObject(int x, int y) const { return object(x, y) != NO_OBJECT; }
    bool monster(int x, int y) const { return object(x, y) == MONSTER_OBJECT; }
    // 1..26 for the letter A..Z on the cell, 0 for none.
    int letter(int x, int y) const {
        const int o = object(x, y);
        return o >= 1 && o <= 26 ? o : 0;
    }
    bool isStart(int x, int y) const { return x == start && y == start; }
    // Inside the border: where walls, letters and monsters may go.
    bool inside(int x, int y) const { return x > 0 && y > 0 && x < n && y < n && inGrid(x, y); }

    void setWall(int x, int y, bool on);
    void setBorder(int x, int y, bool on);
    void setObject(int x, int y, int object);

    // Walls, borders and objects cleared; the texts and the size stay.
    void clearGrid();
    // Walls and border marks on the ring of a maze of size n; nothing for n < 0.
    void buildBorder(int size);
};
