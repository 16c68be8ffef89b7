// Object registration on cell borders, blocking, cells far outside the grid, and
// the layout values.
#include "game/core/world_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

using Cells = std::set<std::pair<int, int>>;

// Scans the whole grid, so a number written to a wrong cell shows up too.
Cells registeredCells(int n) {
    Cells cells;
    for (int i = 0; i < GRID_SIZE; ++i)
        for (int j = 0; j < GRID_SIZE; ++j)
            if (world.grid.objectAt[i][j] == n) cells.insert({i, j});
    return cells;
}

// Sets the position only; the grid does not change until registerObject is called.
void place(int n, float x, float y) {
    world.objects[n].x = x;
    world.objects[n].y = y;
}

TEST(Registration, ObjectsOccupyOneTwoOrFourCellsByTheirPosition) {
    struct Case {
        float x, y;
        Cells cells;
    };
    const Case cases[] = {
        {5.5f, 7.5f, {{5, 7}}},         {5.0f, 7.5f, {{4, 7}, {5, 7}}},
        {5.5f, 7.0f, {{5, 6}, {5, 7}}}, {5.0f, 7.0f, {{4, 6}, {4, 7}, {5, 6}, {5, 7}}},
        {5.6f, 7.5f, {{5, 7}, {6, 7}}}, // 5.6 + 0.499 reaches cell 6
        {0.2f, 0.5f, {{0, 0}}},         // 0.2 - 0.499 truncates toward zero to 0
        {34.7f, 34.5f, {{34, 34}}},     // 35.199 is outside the grid and skipped
        {-1.0f, 5.5f, {{0, 5}}},        // -0.501 truncates toward zero into cell 0
    };
    for (const Case& c : cases) {
        resetWorld();
        place(3, c.x, c.y);
        registerObject(3);
        EXPECT_EQ(registeredCells(3), c.cells) << c.x << ", " << c.y;
        unregisterObject(3);
        EXPECT_TRUE(registeredCells(3).empty());
    }
}

// 35.6 - 0.499 = 35.101 is already outside, as are -2.499 and -1.501 for x = -2. Huge values,
// infinity and NaN must be caught before a conversion to int, which C++ leaves undefined for them.
TEST(Registration, PositionsFarOutsideTheGridWriteNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (auto [x, y] : {std::pair{-2.0f, 5.5f},
                        {5.5f, 35.6f},
                        {1e30f, 5.5f},
                        {-1e30f, -1e30f},
                        {inf, 2.5f},
                        {nan, 2.5f}}) {
        resetWorld();
        place(1, x, y);
        registerObject(1);
        EXPECT_TRUE(registeredCells(1).empty()) << x << ", " << y;
    }
    resetWorld();
    place(1, 2.5f, 2.5f);
    registerObject(0); // no such object row
    registerObject(20);
    registerObject(-4);
    // A cell holding 0 is empty, and all 35 * 35 = 1225 must still be: object 1 was placed but not
    // registered, and the three numbers above have no row.
    EXPECT_TRUE(registeredCells(0).size() == size_t(GRID_SIZE * GRID_SIZE));
}

// unregisterObject clears the cells under the object's position without looking whose number they
// hold, so removing 1 also wipes out 2.
TEST(Registration, LastRegisteredWinsAndUnregisterClearsBlindly) {
    resetWorld();
    place(1, 3.5f, 3.5f);
    place(2, 3.5f, 3.5f);
    registerObject(1);
    registerObject(2);
    EXPECT_EQ(world.grid.objectAt[3][3], 2);
    unregisterObject(1);
    EXPECT_EQ(world.grid.objectAt[3][3], 0);
}

TEST(Blocking, WallsOtherObjectsAndCellsOutsideTheGridBlock) {
    resetWorld();
    world.grid.walls[4][4] = 1;
    world.grid.objectAt[6][6] = 2;
    EXPECT_TRUE(isBlocked(4, 4, 1));
    EXPECT_TRUE(isBlocked(6, 6, 1));
    EXPECT_FALSE(isBlocked(6, 6, 2)); // its own cell
    EXPECT_FALSE(isBlocked(5, 5, 1));
    for (auto [i, j] : {std::pair{-1, 0}, {0, -1}, {35, 0}, {0, 35}, {-1000, 1000}})
        EXPECT_TRUE(isBlocked(i, j, 1)) << i << ", " << j;
    EXPECT_EQ(wallAt(35, 3), 1);
    EXPECT_EQ(wallAt(5, 5), 0);
    EXPECT_EQ(safeCellOf(2.99f), 2);
    EXPECT_EQ(safeCellOf(-0.5f), 0);
    // 1e20 does not fit an int; what counts is that the result lies outside the grid, where cells
    // block.
    EXPECT_FALSE(cellInGrid(safeCellOf(1e20f), 0));
}

// viewLeft is width - height, and the gap is (height - 60 - viewLeft) / 8, so 260 / 8 gives 32 at
// 640x480. The labels build on these: 160 + 70 = 230, then 230 + 2 * 32 + 20 = 314, then 314 + 2 *
// 32 + 10 = 388.
TEST(Layout, ValuesForTheStandardModes) {
    struct Case {
        int w, h;
        int viewLeft, halfHeight, gap, scoreY, wordY, timeY;
    };
    const Case cases[] = {
        {640, 480, 160, 240, 32, 230, 314, 388},
        {320, 200, 120, 100, 2, 190, 214, 228},
        {800, 600, 200, 300, 42, 270, 374, 468},
        {640, 640, 0, 320, 72, 70, 234, 388},
    };
    for (const Case& c : cases) {
        resetWorld();
        world.screenWidth = c.w;
        world.screenHeight = c.h;
        computeLayout();
        EXPECT_EQ(world.viewLeft, c.viewLeft) << c.w << "x" << c.h;
        EXPECT_EQ(world.halfHeight, c.halfHeight);
        EXPECT_EQ(world.hudLineGap, c.gap);
        EXPECT_EQ(world.scoreLabelY, c.scoreY);
        EXPECT_EQ(world.wordLabelY, c.wordY);
        EXPECT_EQ(world.timeLabelY, c.timeY);
        EXPECT_EQ(world.minimapLeft, 5);
        EXPECT_EQ(world.minimapTop, 30);
        EXPECT_EQ(world.scoreLabelX, 5);
    }
}

// Rounding down, as an arithmetic shift does, would give -83 here.
TEST(Layout, NegativeGapTruncatesTowardZero) {
    resetWorld();
    world.screenWidth = 1000;
    world.screenHeight = 200; // (200 - 60 - 800) / 8 = -82.5
    computeLayout();
    EXPECT_EQ(world.hudLineGap, -82);
}

} // namespace
