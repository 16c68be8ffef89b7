// The mode dialog of the SDL back end (dummy video driver, 1024x768 desktop): the
// stretch it offers is the largest whole scale that fits, and the choice is kept.
#include "platform/sdl/sdl_backend.h"
#include "platform/settings.h"
#include "support/temp_folder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

void pushKeys(std::initializer_list<SDL_Scancode> keys) {
    for (SDL_Scancode key : keys)
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = key;
            e.key.keysym.sym = SDL_GetKeyFromScancode(key);
            SDL_PushEvent(&e);
        }
}

using ModeDialog = FolderTest;

TEST_F(ModeDialog, TheStretchIsTheLargestWholeScaleThatFits) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlBackend& backend = sdlBackend();
    ASSERT_TRUE(backend.open("dialog test"));
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    const std::string file = (folder.path() / "settings.ini").string();
    backend.setSettingsFile(file);
    DriverOptions options;
    for (int32_t& v : options.values) v = 1;
    options.values[OPTION_MODE_FILTER] = FILTER_8BPP;
    struct Case {
        std::initializer_list<SDL_Scancode> keys;
        int width, scale;
    };
    // First start: 640x480, stretched only when twice its size fits the desktop. Then
    // the stretch switched on: as many times as fits, at least 2. Then the last choice
    // again. Up moves nowhere: 640x480 is the only mode every screen is whole in.
    const int fits = std::max(2, std::min(usable.w / 640, usable.h / 480));
    const Case cases[] = {
        {{SDL_SCANCODE_RETURN}, 640, usable.w >= 1280 && usable.h >= 960 ? 2 : 1},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_UP, SDL_SCANCODE_S, SDL_SCANCODE_RETURN}, 640, fits},
        {{SDL_SCANCODE_RETURN}, 640, fits},
    };
    for (const Case& c : cases) {
        pushKeys(c.keys);
        ModeInfo mode;
        int windowed = 1;
        ASSERT_TRUE(backend.chooseMode(options, &mode, &windowed));
        EXPECT_EQ(mode.xResolution, c.width);
        Settings saved;
        std::string problem;
        ASSERT_TRUE(loadSettings(file, &saved, &problem)) << problem;
        EXPECT_EQ(saved.display.width, c.width);
        EXPECT_EQ(saved.display.scale, c.scale);
    }
    // A mode chosen by an older version that the dialog no longer offers: 640x480.
    Settings older;
    older.display = {true, 800, 600, 8, true, 1};
    std::string problem;
    ASSERT_TRUE(saveSettings(file, older, &problem)) << problem;
    pushKeys({SDL_SCANCODE_RETURN});
    ModeInfo mode;
    int windowed = 1;
    ASSERT_TRUE(backend.chooseMode(options, &mode, &windowed));
    EXPECT_EQ(mode.xResolution, 640);
    EXPECT_EQ(mode.yResolution, 480);
    // The test-play's start: no dialog (no key is pushed), the last choice in a window.
    Settings chosen;
    chosen.display = {true, 640, 480, 32, false, 3};
    ASSERT_TRUE(saveSettings(file, chosen, &problem)) << problem;
    backend.useLastChoice();
    windowed = 0;
    ASSERT_TRUE(backend.chooseMode(options, &mode, &windowed));
    EXPECT_EQ(mode.xResolution, 640);
    EXPECT_EQ(mode.bitsPerPixel, 32);
    EXPECT_EQ(windowed, 1);
    backend.close();
}

} // namespace
