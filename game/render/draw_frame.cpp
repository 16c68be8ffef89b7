/*
 * Clears the screen and swaps buffers, except while the menu is active.
 */
#include "game/render/draw_frame.h"

#include "game/core/world_state.h"
#include "platform/framework.h"
#include "platform/surface.h"

void drawFrame() {
    if (world.menuActive == 1) return;
    clearScreen();
    swapBuffers(1);
}
