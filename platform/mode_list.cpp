/*
 * Answers which picture sizes and colour depths can be offered: one fixed resolution, and the
 * depths whose bits are set in the driver options' mode filter.
 */
#include "platform/mode_list.h"

bool showsScreensWhole(int width, int height) {
    return width == GAME_RESOLUTION.width && height == GAME_RESOLUTION.height;
}

std::vector<Resolution> modeResolutions() {
    return {GAME_RESOLUTION};
}

std::vector<int> modeDepths(const DriverOptions& options) {
    const int32_t filter = options.values[OPTION_MODE_FILTER];
    std::vector<int> depths;
    if (filter & FILTER_8BPP) depths.push_back(8);
    if (filter & FILTER_15_16BPP) depths.push_back(16);
    if (filter & FILTER_24BPP) depths.push_back(24);
    if (filter & FILTER_32BPP) depths.push_back(32);
    // Callers can thus rely on at least one depth.
    if (depths.empty()) depths.push_back(8);
    return depths;
}
