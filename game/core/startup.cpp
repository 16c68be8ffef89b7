#include "game/core/startup.h"

#include "game/core/game_flow.h"
#include "game/core/game_screens.h"
#include "game/core/player.h"
#include "game/core/run.h"
#include "game/core/sound.h"
#include "game/core/world_state.h"
#include "game/levels/level_list.h"
#include "game/levels/level_loader.h"
#include "game/render/maze_looks.h"
#include "game/render/minimap.h"
#include "game/render/model.h"
#include "game/render/raycaster.h"
#include "game/render/view_geometry.h"
#include "game/screens/highscores.h"
#include "game/screens/hud.h"
#include "platform/bitmap.h"
#include "platform/quit_signal.h"
#include "platform/surface.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
int levelFrom = 0;       // --level-from, until the first start takes it
int straightToLevel = 0; // the level this start goes straight to (0: the title, the menu)
} // namespace

namespace {

struct OptionText {
    const char* text;
    int value;
};

// Tested in this order; note that "-novbeaf" clears value 6 and "-nolinear" value 5.
constexpr OptionText OPTION_TEXTS[] = {
    {"-nowindirect", OPTION_WINDIRECT},
    {"-nodirectdraw", OPTION_DIRECTDRAW},
    {"-novga", OPTION_VGA},
    {"-novgax", OPTION_VGAX},
    {"-novbe", OPTION_VBE},
    {"-novbeaf", OPTION_VBEAF},
    {"-nolinear", OPTION_LINEAR},
};

bool sameIgnoringCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

} // namespace

DriverOptions defaultDriverOptions() {
    DriverOptions o;
    for (int i = 0; i <= OPTION_FULLSCREEN_DIB; ++i) o.values[i] = 1;
    o.values[OPTION_OPENGL] = 0;
    o.values[OPTION_OPENGL_TYPE] = 0;
    o.values[OPTION_MODE_FILTER] = FILTER_8BPP | FILTER_15_16BPP | FILTER_24BPP | FILTER_32BPP;
    return o;
}

void parseOptions(int argc, char** argv, DriverOptions* options) {
    for (int i = 1; i < argc; ++i) {
        for (const OptionText& option : OPTION_TEXTS) {
            if (sameIgnoringCase(argv[i], option.text)) {
                options->values[option.value] = 0;
                break;
            }
        }
    }
}

namespace {

void ignoreNotification(int) {}

int onSuspend(int) {
    return 1;
}

void onModeSwitch(const ModeInfo&, int) {
    initGame();
}

int endOfRun(int code) {
    shutdownSound(); // however the loop ended (Escape, a quit signal), the samples go
    // A quiz left before its end (Escape, the close button, a quit signal) keeps the
    // questions reached, named "---".
    saveQuizResultsLeftEarly();
    // A quit from outside ends with 0; a test-play says whether the level was solved.
    return singleLevel() && !quitSignalled() ? singleLevelExitCode() : code;
}

} // namespace

void registerCallbacks() {
    setDrawCallback(drawFrame);
    setLogicCallback(gameLogic);
    setKeyDownCallback(onKeyDown);
    setEvent8Callback(ignoreNotification);
    setModeSwitchCallback(onModeSwitch);
    setActivateCallback(onActivate);
    setSuspendCallback(onSuspend);
}

void initGame() {
    WorldState& w = world;
    straightToLevel = levelFrom;
    levelFrom = 0; // the first start only: a mode switch starts over with the title
    // 1. Count the levels.
    w.levelCount = countLevels(levelListPath().c_str());
    if (nextPlayableLevel(1) == 0)
        fatalError((levelListPath() + ": the level list holds no playable level").c_str());
    // 2. Sound, 3. the title sequence (a screen of its own, which goes on with the rest).
    initSound();
    if (singleLevel() || straightToLevel > 0)
        finishGameStart();
    else
        enterScreen(Screen::Title);
}

void finishGameStart() {
    WorldState& w = world;
    // 4, 6. The looks of the mazes (wall textures, skies, their palettes); the first one's
    // palette is installed.
    std::string problem;
    if (!loadLooks(&problem)) fatalError(problem.c_str());
    // 5, 8, 12. View constants and layout.
    initViewConstants(w.screenWidth, w.screenHeight);
    // 7. Background colour.
    setBackgroundColour(0);
    // 9. Models and their switches.
    loadAllModels();
    w.monstersMove = 1;
    w.altMonsterModel = 0;
    // 10. Tables, marks, HUD layout, menu and highscore-entry defaults.
    initTrigTables();
    initMinimapMarks();
    computeLayout();
    resetHud();
    resetMinimap();
    w.menuSelection = 1;
    w.showingHighscores = 0;
    w.enteringHighscore = 0;
    resetHighscoreEntry();
    // 11. Screen states.
    w.menuActive = 0;
    // A single level (test-play) starts with its question; else the menu opens behind
    // the first frame.
    w.openMenuAfterDraw = singleLevel() || straightToLevel > 0 ? 0 : 1;
    w.pendingScore = -1;
    // 13. A new game behind the menu. Start-up made sure of a playable level; only a
    // list changed since can fail here.
    if (!startGame(currentRun(), straightToLevel))
        fatalError((levelListPath() + ": the level list holds no playable level").c_str());
}

namespace {
BeforeGame beforeGame = nullptr;
} // namespace

void setLevelFrom(int level) {
    levelFrom = level;
}

void setBeforeGame(BeforeGame work) {
    beforeGame = work;
}

int runGame(int argc, char** argv) {
    int windowed = 1;
    DriverOptions options = defaultDriverOptions();
    parseOptions(argc, argv, &options);
    setDriverOptions(options);
    if (initFramework("tobralux") == nullptr) fatalError(errorText(getLastError()));
    registerCallbacks();
    ModeInfo mode;
    if (chooseDisplayMode(&mode, &windowed) == 0) return 0;
    if (setDisplayMode(mode, windowed, 2, 1) == 0) fatalError(errorText(getLastError()));
    registerDisplayDrivers(1, 1, 1);
    world.screenWidth = mode.xResolution;
    world.screenHeight = mode.yResolution;
    if (beforeGame != nullptr && !beforeGame()) return 1;
    initGame();
    setLoopEndHandler(endOfRun);
    return runMainLoop();
}
