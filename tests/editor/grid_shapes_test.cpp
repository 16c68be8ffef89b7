// The cells the editor's drawing tools cover: a rectangle's outline, a line, a fill.
#include "grid_clip.h"
#include "grid_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

std::vector<GridCell> sorted(std::vector<GridCell> cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

TEST(GridShapes, RectanglesAndLinesCoverTheirCellsOnce) {
    const struct {
        const char* what;
        GridShape shape;
        GridCell a, b;
        std::vector<GridCell> cells; // sorted
    } cases[] = {
        {"a point", GridShape::Rectangle, {3, 3}, {3, 3}, {{3, 3}}},
        {"a room of 3x3",
         GridShape::Rectangle,
         {4, 4},
         {2, 2},
         {{2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 4}, {4, 2}, {4, 3}, {4, 4}}},
        {"a flat rectangle",
         GridShape::Rectangle,
         {1, 5},
         {4, 5},
         {{1, 5}, {2, 5}, {3, 5}, {4, 5}}},
        {"a line along x",
         GridShape::Line,
         {5, 1},
         {1, 1},
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
        {"a diagonal", GridShape::Line, {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"a steep line", GridShape::Line, {1, 1}, {2, 4}, {{1, 1}, {1, 2}, {2, 3}, {2, 4}}},
        {"the pen", GridShape::Pen, {1, 1}, {7, 7}, {{7, 7}}},
    };
    const auto none = [](int, int) { return 0; };
    for (const auto& c : cases) {
        const std::vector<GridCell> cells = shapeCells(c.shape, c.a, c.b, none, 10);
        EXPECT_EQ(sorted(cells), c.cells) << c.what;
        std::vector<GridCell> unique = sorted(cells);
        EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << c.what;
    }
    // A line runs from its first point to its last.
    const std::vector<GridCell> line = lineCells({6, 2}, {1, 4});
    EXPECT_EQ(line.front(), (GridCell{6, 2}));
    EXPECT_EQ(line.back(), (GridCell{1, 4}));
}

// A fill spreads over the cells of the kind it starts on, as far as they touch.
TEST(GridShapes, AFillTakesTheTouchingCellsOfItsKind) {
    // Rows from y = 4 down to y = 0; '#' a wall, 'A' a letter, '.' free.
    const std::vector<std::string> rows = {"#####", "#..##", "#.#A#", "#.#.#", "#####"};
    const auto kindAt = [&](int x, int y) { return static_cast<int>(rows[4 - y][x]); };
    const struct {
        const char* what;
        GridCell from;
        size_t cells;
    } cases[] = {
        {"the free cells left of the inner wall", {1, 1}, 4}, // (1,1) (1,2) (1,3) (2,3)
        {"a free cell shut in", {3, 1}, 1},
        {"the letter alone", {3, 2}, 1},
        {"the walls, all touching", {0, 0}, 19},
        {"outside the grid", {7, 7}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(fillRegion(kindAt, 4, c.from).size(), c.cells) << c.what;
}

// A copied region travels as text: what is copied is what is pasted; other texts are
// not a region.
TEST(GridClip, ARegionGoesThroughTheClipboardAsItIs) {
    GridClip clip;
    clip.width = 3;
    clip.height = 2;
    clip.kinds = {WALL_KIND, FREE_KIND, MONSTER_KIND, LETTER_KIND + 1, LETTER_KIND + 26, WALL_KIND};
    const std::string text = clipText(clip);
    EXPECT_EQ(text, "tobralux-cells 3 2\nAZ#\n#.M\n");
    GridClip back;
    ASSERT_TRUE(parseClip(text, &back));
    EXPECT_EQ(back.kinds, clip.kinds);
    EXPECT_EQ(back.at(0, 1), LETTER_KIND + 1);
    for (const char* bad :
         {"", "Hallo Welt", "tobralux-cells 2 1\n#\n", "tobralux-cells 1 1\n?\n",
          "tobralux-cells 0 1\n\n", "tobralux-cells 99 1\n#\n", "tobralux-cells 1 2\n#\n"}) {
        GridClip left = clip;
        EXPECT_FALSE(parseClip(bad, &left)) << bad;
        EXPECT_EQ(left.kinds, clip.kinds) << bad;
    }
}

} // namespace
