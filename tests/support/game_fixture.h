// A headless world for game tests: 640 x 480, the degree tables, the layout, a
// virtual clock at 0 and an empty grid.
#pragma once

#include "game/core/world_state.h"
#include "game/levels/level_loader.h"
#include "game/render/view_geometry.h"
#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/framework.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/null_audio.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "platform/timer.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

// Puts the global state that game tests share back to a known start before each test, so that
// nothing set by one test reaches the next in the same process. Tests then build their scene
// straight in the global world, with a border from wallAround and things from addObject. The
// derived fixture does the same setup inside a temporary working directory, which is entered
// before SetUp runs.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        resetFramework();
        resetKeyboard();
        resetRandom();
        headlessBackend().reset();
        useBackend(&headlessBackend());
        useAudioDevice(&nullAudio());
        resetWorld();
        forgetReportedLevels();
        world.screenWidth = 640;
        world.screenHeight = 480;
        displaySurface.backgroundColour = 0;
        displaySurface.resize(640, 480);
        initTrigTables();
        initViewConstants(640, 480);
        computeLayout();
        world.monstersMove = 1;
        world.pendingScore = -1;
    }
    // Walls the outer ring of a size x size square: size 11 fills rows and columns 0 and 10 and
    // leaves 1 to 9 untouched.
    static void wallAround(int size) {
        for (int k = 0; k < size; ++k) {
            world.grid.walls[k][0] = world.grid.walls[k][size - 1] = 1;
            world.grid.walls[0][k] = world.grid.walls[size - 1][k] = 1;
        }
    }
    // Raises the count first, so the returned index equals the new count: from 0, the first object
    // takes slot 1.
    static int addObject(char kind, int model, float x, float y, int angle = 0) {
        const int n = ++world.objectCount;
        // Only kind 'o' carries a letter, taken from its model: 1 gives 'A', 3 gives 'C'.
        world.objects[n] = {
            model, x, y, angle, kind, 1, kind == 'o' ? static_cast<char>('A' + model - 1) : '\0'};
        registerObject(n);
        return n;
    }
};

// The same in a fresh folder of its own, the working directory while the test runs.
class FolderGameFixture : public GameFixture {
  protected:
    // A relative name lands in the temporary folder, the current working directory.
    static void write(const char* name, const std::string& text) { writeFile(name, text); }
    InTempFolder folder;
};
