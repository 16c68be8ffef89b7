#include "game/render/minimap.h"

#include "game/core/world_state.h"
#include "game/render/view_geometry.h"
#include "platform/bitmap.h"
#include "platform/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

int minimapCell = 0;
int minimapSize = 0;
BitmapHandle minimapImage;
int minimapFrameToggle = 0;

int squareLeft(int i) {
    return world.minimapLeft + i * minimapCell;
}
int squareTop(int j) {
    return world.minimapTop + (minimapSize - j) * minimapCell;
}

} // namespace

void resetMinimap() {
    minimapFrameToggle = 0;
}

void drawMinimapBase() {
    WorldState& w = world;
    setColour(MAP_WALL_COLOUR);
    // The loader refuses sizes outside 1..34; the grid bound keeps every index safe.
    minimapSize = w.levelSize < 1 ? 1 : (w.levelSize > GRID_SIZE - 1 ? GRID_SIZE - 1 : w.levelSize);
    minimapCell = (w.viewLeft - 10) / minimapSize;
    for (int i = 0; i <= minimapSize; ++i)
        for (int j = 0; j <= minimapSize; ++j)
            if (w.grid.walls[i][j] != 0)
                fillRectangle(squareLeft(i), squareTop(j), squareLeft(i) + minimapCell,
                              squareTop(j) + minimapCell);
    const int extent = (minimapSize + 1) * minimapCell;
    // The picture ends before the line left of the view: a map that reaches further
    // would put its last column over the view every other frame.
    const int right = std::min(w.minimapLeft + extent, w.viewLeft - 2);
    minimapImage = snapshotScreenArea(w.minimapLeft, w.minimapTop, right, w.minimapTop + extent);
}

namespace {

void drawMinimapMark(float x, float y, int colour) {
    setColour(colour);
    const int i = safeCellOf(x), j = safeCellOf(y);
    fillRectangle(squareLeft(i), squareTop(j), squareLeft(i) + minimapCell,
                  squareTop(j) + minimapCell);
}

// The letters A-Z as 5x7 dots, a row per byte, the leftmost dot in bit 4.
constexpr int GLYPH_WIDTH = 5, GLYPH_HEIGHT = 7;
constexpr uint8_t MAP_GLYPHS[26][GLYPH_HEIGHT] = {
    {14, 17, 17, 31, 17, 17, 17}, {30, 17, 17, 30, 17, 17, 30}, {14, 17, 16, 16, 16, 17, 14},
    {30, 17, 17, 17, 17, 17, 30}, {31, 16, 16, 30, 16, 16, 31}, {31, 16, 16, 30, 16, 16, 16},
    {14, 17, 16, 23, 17, 17, 15}, {17, 17, 17, 31, 17, 17, 17}, {14, 4, 4, 4, 4, 4, 14},
    {7, 2, 2, 2, 2, 18, 12},      {17, 18, 20, 24, 20, 18, 17}, {16, 16, 16, 16, 16, 16, 31},
    {17, 27, 21, 21, 17, 17, 17}, {17, 17, 25, 21, 19, 17, 17}, {14, 17, 17, 17, 17, 17, 14},
    {30, 17, 17, 30, 16, 16, 16}, {14, 17, 17, 17, 21, 18, 13}, {30, 17, 17, 30, 20, 18, 17},
    {15, 16, 16, 14, 1, 1, 30},   {31, 4, 4, 4, 4, 4, 4},       {17, 17, 17, 17, 17, 17, 14},
    {17, 17, 17, 17, 17, 10, 4},  {17, 17, 17, 21, 21, 21, 10}, {17, 17, 10, 4, 10, 17, 17},
    {17, 17, 10, 4, 4, 4, 4},     {31, 1, 2, 4, 8, 16, 31},
};
// A letter's dots need a cell with a free pixel around them.
constexpr int GLYPH_CELL = GLYPH_HEIGHT + 2;

// The letter in colour 0 on its square, where the square is large enough.
void drawMapLetter(float x, float y, char letter) {
    if (minimapCell < GLYPH_CELL || letter < 'A' || letter > 'Z') return;
    const uint8_t* rows = MAP_GLYPHS[letter - 'A'];
    const int left = squareLeft(safeCellOf(x)) + (minimapCell - GLYPH_WIDTH) / 2;
    const int top = squareTop(safeCellOf(y)) + (minimapCell - GLYPH_HEIGHT) / 2;
    setColour(0);
    for (int r = 0; r < GLYPH_HEIGHT; ++r)
        for (int c = 0; c < GLYPH_WIDTH; ++c)
            if ((rows[r] >> (GLYPH_WIDTH - 1 - c)) & 1) putPixel(left + c, top + r);
}

// The way the player faces: a mouth cut into the player's square in colour 0, a wedge
// from its middle to the edge it faces (up on the map for heading 0).
void drawFacingMark(float x, float y, int heading) {
    const int a = headingToTableAngle(((heading % 360) + 360) % 360);
    const float dx = cosDeg(a), dy = -sinDeg(a); // the map's rows run upwards
    const int left = squareLeft(safeCellOf(x)), top = squareTop(safeCellOf(y));
    const float middle = (minimapCell - 1) / 2.0f;
    // cos 35 degrees: the mouth is 70 degrees wide.
    constexpr float MOUTH_COS = 0.82f;
    setColour(0);
    for (int r = 0; r < minimapCell; ++r)
        for (int c = 0; c < minimapCell; ++c) {
            const float vx = c - middle, vy = r - middle;
            const float length = std::sqrt(vx * vx + vy * vy);
            if (length >= 0.5f && vx * dx + vy * dy >= MOUTH_COS * length)
                putPixel(left + c, top + r);
        }
}

} // namespace

void drawMinimap() {
    WorldState& w = world;
    if (++minimapFrameToggle > 1) {
        minimapFrameToggle = 0;
    } else {
        setColour(MAP_WALL_COLOUR);
        putBitmap(w.minimapLeft, w.minimapTop, minimapImage.get());
    }
    setColour(MAP_WALL_COLOUR);
    drawLine(w.viewLeft - 1, 0, w.viewLeft - 1, 2 * w.halfHeight);
    for (int n = 1; n <= w.objectCount && n <= MAX_OBJECTS; ++n) {
        MinimapMark& mark = w.objectMarks[n];
        drawMinimapMark(mark.x, mark.y, 0);
        const WorldObject& o = w.objects[n];
        if (o.active == 0) continue;
        mark = {o.x, o.y, o.kind};
        drawMinimapMark(o.x, o.y, o.kind == 'm' ? MAP_MONSTER_COLOUR : MAP_LETTER_COLOUR);
        if (o.kind == 'o') drawMapLetter(o.x, o.y, o.letter);
    }
    drawMinimapMark(w.playerMark.x, w.playerMark.y, 0);
    w.playerMark = {w.playerX, w.playerY, 'i'};
    drawMinimapMark(w.playerX, w.playerY, MAP_PLAYER_COLOUR);
    drawFacingMark(w.playerX, w.playerY, w.viewAngle);
}
