// What a player sees from the start before turning, and where a monster walks first:
// the two ways a level can test luck instead of knowledge.
#pragma once

#include "levelfile/level_limits.h"
#include "levelfile/level_read.h"

#include <array>
#include <utility>
#include <vector>

// A flag per cell of the game's grid, indexed [x * LEVEL_GRID_CELLS + y].
using CellFlags = std::array<char, LEVEL_GRID_AREA>;

// The cells seen from the start corner (2.0, 2.0) facing +y across the view's 90
// degrees, each ray up to the first wall (letters and monsters hide nothing). walls: 1
// for a wall; cells outside the grid count as walls.
CellFlags firstViewCells(const CellFlags& walls);
CellFlags wallsOf(const LevelData& level);

// The cells a monster's centre passes from its start along its heading until it would
// touch a blocked cell (blocked: walls and the other objects, as the game moves it),
// its start cell first.
std::vector<std::pair<int, int>> firstWalk(float x, float y, int heading, const CellFlags& blocked);
// The first walk of the level's object i, with the walls and the other objects blocking.
std::vector<std::pair<int, int>> monsterFirstWalk(const LevelData& level, size_t i);
