/*
 * Paints one frame from back to front, later passes covering earlier ones. resetObjectColumns must
 * come before castWalls, which extends the column runs it finds, and castWalls before
 * drawObjectsInView, which reads them.
 */
#include "game/render/play_view.h"

#include "game/core/world_state.h"
#include "game/render/minimap.h"
#include "game/render/objects_in_view.h"
#include "game/render/raycaster.h"
#include "game/render/sky.h"
#include "game/screens/hud.h"
#include "platform/surface.h"

#include <cstdio>

void drawPlayView() {
    const WorldState& w = world;
    setColour(0);
    fillRectangle(w.screenWidth - w.screenHeight, 0, w.screenWidth, w.screenHeight);
    drawSky();
    resetObjectColumns();
    castWalls();
    drawObjectsInView();
    drawMinimap();
    char score[16], time[16];
    std::snprintf(score, sizeof score, "%d", static_cast<int>(w.score));
    std::snprintf(time, sizeof time, "%d", static_cast<int>(w.timeLeft));
    drawHud(w.eatenWord, score, time);
}
