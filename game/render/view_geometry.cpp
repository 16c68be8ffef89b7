/*
 * Fills the lookup tables and projection constants that drawing reads, so both init functions must
 * run before it.
 */
#include "game/render/view_geometry.h"

#include <cmath>

float sinTable[TRIG_ENTRIES];
float cosTable[TRIG_ENTRIES];
ViewConstants viewConstants;

void initTrigTables() {
    for (int d = 0; d < TRIG_ENTRIES; ++d) {
        const double angle = d * DEG_TO_RAD;
        sinTable[d] = static_cast<float>(std::sin(angle));
        cosTable[d] = static_cast<float>(std::cos(angle));
    }
}

void initViewConstants(int width, int height) {
    viewConstants.wallScale = static_cast<float>(width * 0.0015625 * 200);
    // The offsets spread evenly about the view axis: height 4 gives 0.75, 0.25, -0.25, -0.75.
    viewConstants.rayEdgeOffset = height > 0 ? 1.0f - 1.0f / static_cast<float>(height) : 0.0f;
    viewConstants.rayStep = height > 0 ? 2.0f / static_cast<float>(height) : 0.0f;
}
