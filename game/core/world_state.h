// The one record of everything the game's callbacks share, with its fixed
// capacities, units and the helpers for object registration.
#pragma once

#include "levelfile/level_limits.h"

#include "platform/bitmap.h"
#include "platform/framework.h"

#include <cstdint>

// The tables hold what a level may hold.
constexpr int GRID_SIZE = LEVEL_GRID_CELLS;
constexpr int MAX_OBJECTS = MAX_LEVEL_OBJECTS;
constexpr int MAX_EATEN_LETTERS = MAX_ANSWER_LETTERS;
constexpr int TEXT_FIELD_SIZE = MAX_FILE_NAME + 1; // and the terminating NUL
constexpr float CELL_MARGIN = 0.499f;

// Two grids indexed [x][y].
struct MazeGrid {
    int32_t walls[GRID_SIZE][GRID_SIZE];
    int32_t objectAt[GRID_SIZE][GRID_SIZE];
};

// One letter ('o') or monster ('m').
struct WorldObject {
    int32_t model; // model slot: 0 monster, 1..26 the letters A..Z
    float x;
    float y;
    int32_t angle;  // spin angle of a letter, heading of a monster, degrees
    char kind;      // 'o' letter, 'm' monster
    int32_t active; // 1 in the maze, 0 eaten
    char letter;    // the capital letter of a letter object
};

// Where the minimap last drew a mark.
struct MinimapMark {
    float x;
    float y;
    char kind;
};

// The value of WorldState::paused while F1 (or f) shows the question again.
constexpr int32_t PAUSED_FOR_QUESTION = 2;
// While a quiz run asks whether Esc means to end it ("Quiz beenden?").
constexpr int32_t PAUSED_TO_LEAVE = 3;

struct WorldState {
    // Maze and objects; objects are numbered 1..objectCount, row 0 is never used.
    MazeGrid grid;
    WorldObject objects[MAX_OBJECTS + 1];
    int32_t objectCount;

    // Player.
    float playerX;
    float playerY;
    int32_t viewAngle;

    // Level data.
    char levelFileName[TEXT_FIELD_SIZE];
    char answer[TEXT_FIELD_SIZE];
    int32_t levelSize;

    // Progress of the game.
    char eatenWord[MAX_EATEN_LETTERS + 1];
    int32_t eatenLength;
    int32_t score;
    float timeLeft;
    int32_t lastFrameTime;
    int32_t musicCueLatch;
    int32_t levelNumber;
    int32_t levelCount;

    // Screen states.
    int32_t menuActive;
    int32_t openMenuAfterDraw;
    int32_t pendingScore;
    Bitmap* menuBackground;

    // Menu and highscore screens.
    int32_t menuSelection;
    int32_t showingHighscores;
    int32_t enteringHighscore;

    // Switches toggled by keys.
    int32_t monstersMove;
    int32_t altMonsterModel;
    // 1 while play is paused (P, Pause, a lost focus), PAUSED_FOR_QUESTION while F1 shows
    // the question again, PAUSED_TO_LEAVE while a quiz asks about Esc: the clock, the
    // monsters and the letters stand still.
    int32_t paused;

    // Display and layout.
    int32_t screenWidth;
    int32_t screenHeight;
    int32_t viewLeft;
    int32_t halfHeight;
    int32_t minimapLeft;
    int32_t minimapTop;
    int32_t hudLineGap;
    int32_t scoreLabelX, scoreLabelY;
    int32_t wordLabelX, wordLabelY;
    int32_t timeLabelX, timeLabelY;

    // Pictures loaded at start-up; null when a file did not load.
    Bitmap* wallTexture;
    Bitmap* skyBitmap;

    // Minimap marks: the player and one per object row 1..19.
    MinimapMark playerMark;
    MinimapMark objectMarks[MAX_OBJECTS + 1];
};

extern WorldState world;

// Truncation toward zero.
inline int32_t cellOf(float v) {
    return static_cast<int32_t>(v);
}
// Truncation that cannot overflow: far-away values come back outside 0..34 but
// inside the int range.
int32_t safeCellOf(float v);
inline bool cellInGrid(int32_t i, int32_t j) {
    return i >= 0 && j >= 0 && i < GRID_SIZE && j < GRID_SIZE;
}

// Writes n into objectAt at the cells (trunc(x +- 0.499), trunc(y +- 0.499)) of object
// n; cells outside the grid are skipped.
void registerObject(int n);
// Writes 0 into those cells.
void unregisterObject(int n);
// A wall at (i, j), or an object there other than n. Cells outside the grid are
// blocked.
bool isBlocked(int32_t i, int32_t j, int n);
// 1 for a wall; cells outside the grid count as walls.
int32_t wallAt(int32_t i, int32_t j);

// viewLeft, halfHeight and the HUD layout values from screenWidth and screenHeight.
void computeLayout();
// Sets the player's mark and the marks of objects 1..objectCount.
void initMinimapMarks();
// Back to program start: all zero.
void resetWorld();
