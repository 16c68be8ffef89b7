#include "game/render/minimap.h"

#include "game/core/world_state.h"
#include "platform/bitmap.h"
#include "platform/surface.h"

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
    minimapImage = snapshotScreenArea(w.minimapLeft, w.minimapTop, w.minimapLeft + extent,
                                      w.minimapTop + extent);
}

namespace {

void drawMinimapMark(float x, float y, int colour) {
    setColour(colour);
    const int i = safeCellOf(x), j = safeCellOf(y);
    fillRectangle(squareLeft(i), squareTop(j), squareLeft(i) + minimapCell,
                  squareTop(j) + minimapCell);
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
    }
    drawMinimapMark(w.playerMark.x, w.playerMark.y, 0);
    w.playerMark = {w.playerX, w.playerY, 'i'};
    drawMinimapMark(w.playerX, w.playerY, MAP_PLAYER_COLOUR);
}
