/*
 * Steps the monsters through the maze and measures their distance to the player. A step is worked
 * out first and taken only if the cells around its end are free; otherwise the monster stays put
 * and tries a random heading on the next pass.
 */
#include "game/core/monsters.h"

#include "game/core/world_state.h"
#include "game/render/view_geometry.h"
#include "platform/random.h"

namespace {

bool blockedAt(float nx, float ny, int i) {
    const int32_t xs[2] = {safeCellOf(nx - CELL_MARGIN), safeCellOf(nx + CELL_MARGIN)};
    const int32_t ys[2] = {safeCellOf(ny - CELL_MARGIN), safeCellOf(ny + CELL_MARGIN)};
    for (int32_t cx : xs)
        for (int32_t cy : ys)
            if (isBlocked(cx, cy, i)) return true;
    return false;
}

} // namespace

void moveMonsters(uint32_t dt) {
    WorldState& w = world;
    for (int i = 1; i <= w.objectCount && i <= MAX_OBJECTS; ++i) {
        WorldObject& m = w.objects[i];
        if (m.kind != 'm') continue;
        const int a = headingToTableAngle(m.angle);
        const float s = static_cast<float>(dt) * MONSTER_SPEED;
        float mx = s * cosDeg(a), my = s * sinDeg(a);
        if (mx > MONSTER_STEP_LIMIT || my > MONSTER_STEP_LIMIT) mx = my = MONSTER_STEP_LIMIT;
        float nx = m.x, ny = m.y;
        // Halted monsters still go through the test below, with their present position.
        if (w.monstersMove == 1) {
            nx += mx;
            ny += my;
        }
        if (blockedAt(nx, ny, i)) {
            m.angle = randomBelow(360);
        } else {
            // Both calls get only the index, so the object is taken out before its coordinates
            // change and entered again after.
            unregisterObject(i);
            m.x = nx;
            m.y = ny;
            registerObject(i);
        }
    }
}

bool monsterCatches(int n) {
    const WorldState& w = world;
    if (n < 1 || n > w.objectCount || n > MAX_OBJECTS || w.objects[n].kind != 'm') return false;
    const float dx = w.playerX - w.objects[n].x, dy = w.playerY - w.objects[n].y;
    // Squares are compared, which spares the root: 0.5 means a reach of about 0.71 cells.
    return dx * dx + dy * dy <= KILL_DISTANCE_SQUARED;
}
