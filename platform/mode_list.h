// The display modes that the mode dialog offers and the one the screens are made for.
#pragma once

#include "platform/framework.h"

#include <vector>

struct Resolution {
    int width = 0;
    int height = 0;
};

// The title, the menu, the question, the HUD and the map are laid out for this
// resolution; larger windows come from the whole-number stretch, which keeps
// every screen whole.
constexpr Resolution GAME_RESOLUTION{640, 480};

// Whether every screen of the game fits a mode of this size as laid out.
bool showsScreensWhole(int width, int height);
// The resolutions the mode dialog offers: only those at which every screen is whole.
std::vector<Resolution> modeResolutions();
// The colour depths the mode filter allows (8, 16, 24, 32); 8 when it allows none.
std::vector<int> modeDepths(const DriverOptions& options);
