// The platform's command-line options. They come first on the command line and are
// taken out of argv before the game parses its own.
#pragma once

#include "platform/framework.h"

#include <string>

struct PlatformOptions {
    bool headless = false;
    bool modeGiven = false;
    ModeInfo mode;
    bool fullscreen = false;
    int scale = 1;
    std::string dataDir;
    std::string packDir; // a level pack to play instead of the game's levels
    int levelFrom = 0;   // --level-from N: straight to level N of the levels (0: none)
    bool listPacks = false;
    std::string levelFile; // one level alone (test-play)
    std::string quizPath;  // a question file (made into a pack) or a pack folder
    std::string scriptPath;
    std::string soundLogPath;
    bool howTo = false;    // headless: the how-to page before the first game, as in a window
    std::string pupilName; // --name: the pupil's name in a quiz run's results
    bool nameGiven = false;
    bool askName = false;  // headless: ask the name before a quiz run, as a window does
    bool progress = false; // headless: keep the level reached (WEITER), as a window does
    bool help = false;
    bool version = false;
};

// Takes every platform option out of argv (argc shrinks accordingly); the game's own
// words stay in order. False with a message in error for an unknown "--" option or a
// bad value.
bool parsePlatformOptions(int& argc, char** argv, PlatformOptions* options, std::string* error);
// "WxH" or "WxHxBPP": width 320..4096, height 200..1000 and not above the width,
// depth 8, 15, 16, 24 or 32 (8 when left out).
bool parseModeText(const std::string& text, ModeInfo* mode);
const char* platformUsage();
