// The display modes that the mode dialog offers, built from the driver options.
#pragma once

#include "platform/framework.h"

#include <vector>

struct Resolution {
    int width = 0;
    int height = 0;
};

// The usual resolutions plus the desktop's own (at most 1000 rows, never taller
// than wide), without duplicates, smallest first. Cleared VGA drops 320x200,
// cleared ModeX drops 320x240.
std::vector<Resolution> modeResolutions(const DriverOptions& options,
                                        const std::vector<Resolution>& desktopModes);
// The colour depths the mode filter allows (8, 16, 24, 32); 8 when it allows none.
std::vector<int> modeDepths(const DriverOptions& options);
