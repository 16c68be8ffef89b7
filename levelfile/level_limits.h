// The limits of a level and of the game's tables that hold it, and the start cell.
// The game's world state, the editor and the tools all take them from here.
#pragma once

#include <cstddef>
#include <string>

constexpr int LEVEL_PIECE = 100;     // the reader's buffer: at most 99 characters a read
constexpr int LEVEL_GRID_CELLS = 35; // cells 0..34 per side in the game's grid
constexpr int LEVEL_GRID_AREA = LEVEL_GRID_CELLS * LEVEL_GRID_CELLS;
constexpr int MAX_LEVEL_SIZE = 34;         // cells per side the minimap can show
constexpr int MAX_ANSWER_LETTERS = 11;     // what the eaten word can hold
constexpr int MIN_MADE_ANSWER_LETTERS = 3; // answers the generator and the quiz tool make
constexpr int MAX_LEVEL_OBJECTS = 19;
constexpr int MAX_FILE_NAME = 31;
constexpr size_t QUESTION_COLUMNS = 35; // a question line as the editor and the quiz tool write it
// A question line's text: without the blanks and tabs around it, which centre and pad it.
inline std::string questionLineText(const std::string& line) {
    const size_t from = line.find_first_not_of(" \t");
    return from == std::string::npos ? std::string()
                                     : line.substr(from, line.find_last_not_of(" \t") - from + 1);
}
constexpr size_t QUESTION_LINES = 3;
// The largest level file read: a full 34 x 34 level is under 9 KB.
constexpr size_t MAX_LEVEL_FILE_BYTES = 64 * 1024;
// The largest level list read: room for thousands of levels.
constexpr size_t MAX_LEVEL_LIST_BYTES = 1024 * 1024;

// The player starts at the corner (2.0, 2.0) of the start cell (2, 2), facing +y.
constexpr int START_CELL = 2;
constexpr float START_POSITION = 2.0f;
// The cells that meet at the start corner, the start cell last.
constexpr int START_CORNER_CELLS[4][2] = {{START_CELL - 1, START_CELL - 1},
                                          {START_CELL, START_CELL - 1},
                                          {START_CELL - 1, START_CELL},
                                          {START_CELL, START_CELL}};

inline bool levelCellInGrid(int x, int y) {
    return x >= 0 && y >= 0 && x < LEVEL_GRID_CELLS && y < LEVEL_GRID_CELLS;
}

// The cell of a position, truncated toward zero; positions far outside (and NaN) come
// back as -1000, outside every grid, so that nothing overflows.
inline int levelCellOf(float v) {
    if (!(v > -1000.0f && v < 1000.0f)) return -1000;
    return static_cast<int>(v);
}
