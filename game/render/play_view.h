// The play screen as it stands: black view, sky, walls, objects, map and HUD. Draws
// only; presenting it is the flow's call. The wall pass also marks which objects it
// crossed (WorldState's object columns), which the object pass reads.
#pragma once

void drawPlayView();
