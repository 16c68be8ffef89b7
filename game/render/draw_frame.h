// The draw callback: view, sky, walls, objects, map and HUD, then the swap.
#pragma once

void drawFrame();
