#include "platform/mode_list.h"

#include <algorithm>

namespace {
constexpr Resolution STANDARD_RESOLUTIONS[] = {{320, 200}, {320, 240}, {640, 400},
                                               {640, 480}, {800, 600}, {1024, 768}};
constexpr int MAX_ROWS = 1000;
} // namespace

std::vector<Resolution> modeResolutions(const DriverOptions& options,
                                        const std::vector<Resolution>& desktopModes) {
    std::vector<Resolution> list;
    auto add = [&](Resolution r) {
        if (r.height < 200 || r.height > MAX_ROWS || r.width < r.height) return;
        if (r.width == 320 && r.height == 200 && options.values[OPTION_VGA] == 0) return;
        if (r.width == 320 && r.height == 240 && options.values[OPTION_VGAX] == 0) return;
        for (const Resolution& have : list)
            if (have.width == r.width && have.height == r.height) return;
        list.push_back(r);
    };
    for (Resolution r : STANDARD_RESOLUTIONS) add(r);
    for (Resolution r : desktopModes) add(r);
    std::sort(list.begin(), list.end(), [](Resolution a, Resolution b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    return list;
}

std::vector<int> modeDepths(const DriverOptions& options) {
    const int32_t filter = options.values[OPTION_MODE_FILTER];
    std::vector<int> depths;
    if (filter & FILTER_8BPP) depths.push_back(8);
    if (filter & FILTER_15_16BPP) depths.push_back(16);
    if (filter & FILTER_24BPP) depths.push_back(24);
    if (filter & FILTER_32BPP) depths.push_back(32);
    if (depths.empty()) depths.push_back(8);
    return depths;
}
