/*
 * Holds the shared world record and marks in its objectAt grid the cells that objects cover.
 * Registering writes an object's number into those cells, unregistering writes 0, and isBlocked
 * reads them together with the walls. Unregister an object before moving it, because its cells are
 * worked out from its current position.
 */
#include "game/core/world_state.h"

#include <cstring>

WorldState world;

int32_t safeCellOf(float v) {
    return levelCellOf(v);
}

namespace {

void writeObjectCells(int n, int32_t value) {
    if (n < 1 || n > MAX_OBJECTS) return;
    const WorldObject& o = world.objects[n];
    // At x = 5.0 the edges 4.501 and 5.499 give cells 4 and 5; at x = 5.5 both edges fall in cell
    // 5.
    const int32_t xs[2] = {safeCellOf(o.x - CELL_MARGIN), safeCellOf(o.x + CELL_MARGIN)};
    const int32_t ys[2] = {safeCellOf(o.y - CELL_MARGIN), safeCellOf(o.y + CELL_MARGIN)};
    for (int32_t i : xs)
        for (int32_t j : ys)
            if (cellInGrid(i, j)) world.grid.objectAt[i][j] = value;
}

} // namespace

void registerObject(int n) {
    writeObjectCells(n, n);
}

void unregisterObject(int n) {
    writeObjectCells(n, 0);
}

int32_t wallAt(int32_t i, int32_t j) {
    return cellInGrid(i, j) ? world.grid.walls[i][j] : 1;
}

bool isBlocked(int32_t i, int32_t j, int n) {
    if (!cellInGrid(i, j)) return true;
    if (world.grid.walls[i][j] == 1) return true;
    const int32_t here = world.grid.objectAt[i][j];
    // An object's own cells do not block it; with n = 0 any registered object does.
    return here != 0 && here != n;
}

void computeLayout() {
    WorldState& w = world;
    w.viewLeft = w.screenWidth - w.screenHeight;
    w.halfHeight = w.screenHeight / 2;
    w.minimapLeft = 5;
    w.minimapTop = 30;
    // On an 800 x 600 screen viewLeft is 200, so the gap is (600 - 60 - 200) / 8 = 42.
    w.hudLineGap = (2 * w.halfHeight - 60 - w.viewLeft) / 8;
    w.scoreLabelX = 5;
    w.scoreLabelY = w.viewLeft + 70;
    w.wordLabelX = 5;
    w.wordLabelY = w.viewLeft + 90 + 2 * w.hudLineGap;
    w.timeLabelX = 5;
    w.timeLabelY = w.viewLeft + 100 + 4 * w.hudLineGap;
}

void initMinimapMarks() {
    world.playerMark = {world.playerX, world.playerY, 'i'};
    for (int n = 1; n <= world.objectCount && n <= MAX_OBJECTS; ++n)
        world.objectMarks[n] = {world.objects[n].x, world.objects[n].y, world.objects[n].kind};
}

void resetWorld() {
    // The bitmap pointers become null as well; nothing is freed here.
    std::memset(&world, 0, sizeof world);
}
