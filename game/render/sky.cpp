/*
 * Copies a window of the sky bitmap, chosen by heading, to the screen.
 */
#include "game/render/sky.h"

#include "game/core/world_state.h"
#include "platform/bitmap.h"

int skySourceColumn(int viewAngle) {
    int h = viewAngle;
    if (h > 179) h -= 180; // the picture repeats every half turn
    // A growing heading moves the window left: 90 gives u = 89 and column 476.
    const int u = 179 - h;
    return static_cast<int>(u * SKY_DEGREES_TO_PIXELS);
}

void drawSky() {
    const int sx = skySourceColumn(world.viewAngle);
    putBitmapSection(sx, 0, sx + SKY_WIDTH, SKY_HEIGHT, SKY_LEFT, 0, world.skyBitmap);
}
