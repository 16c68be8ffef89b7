#include "game/core/startup.h"

#include "game/core/game_flow.h"
#include "game/core/player.h"
#include "game/core/world_state.h"
#include "game/levels/level_list.h"
#include "game/render/draw_frame.h"
#include "platform/bitmap.h"
#include "platform/surface.h"

#include <cctype>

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

// The pictures loaded at start-up, owned here and reached through the world state.
BitmapHandle palettePicture;
BitmapHandle wallTexture;
BitmapHandle skyBitmap;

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

void ignoreNotification(int) {}

int onSuspend(int) {
    return 1;
}

void onModeSwitch(const ModeInfo&, int) {
    initGame();
}

void registerCallbacks() {
    setDrawCallback(drawFrame);
    setLogicCallback(gameLogic);
    setKeyDownCallback(onKeyDown);
    setEvent8Callback(ignoreNotification);
    setModeSwitchCallback(onModeSwitch);
    setActivateCallback(ignoreNotification);
    setSuspendCallback(onSuspend);
}

void initGame() {
    WorldState& w = world;
    // 1. Count the levels.
    w.levelCount = countLevels(LEVEL_LIST_FILE);
    // 4. The palette picture, the wall texture and the sky.
    palettePicture = loadPcxBitmap("Grafik/palette2.pcx", 1);
    wallTexture = loadBitmap("Grafik/texwand1.bmp", 0);
    skyBitmap = loadBitmap("Grafik/wolken.bmp", 0);
    w.palettePicture = palettePicture.get();
    w.wallTexture = wallTexture.get();
    w.skyBitmap = skyBitmap.get();
    // 6. Install the game palette.
    if (palettePicture != nullptr) {
        setPalette(palettePicture->palette, 256, 0);
        realizePalette(256, 0, 1);
    }
    // 7, 8. Background colour and layout.
    setBackgroundColour(0);
    computeLayout();
    // 9. The models' switches.
    w.monstersMove = 1;
    w.altMonsterModel = 0;
    // 10. Minimap marks, menu and highscore-entry defaults.
    initMinimapMarks();
    w.menuSelection = 1;
    w.showingHighscores = 0;
    w.enteringHighscore = 0;
    // 11. Screen states.
    w.menuActive = 0;
    w.openMenuAfterDraw = 1;
    w.pendingScore = -1;
}

int runGame(int argc, char** argv) {
    int windowed = 1;
    DriverOptions options = defaultDriverOptions();
    parseOptions(argc, argv, &options);
    setDriverOptions(options);
    world.framework = initFramework("tobralux");
    if (world.framework == nullptr) fatalError(errorText(getLastError()));
    registerCallbacks();
    ModeInfo mode;
    if (chooseDisplayMode(&mode, &windowed) == 0) return 0;
    if (setDisplayMode(mode, windowed, 2, 1) == 0) fatalError(errorText(getLastError()));
    registerDisplayDrivers(1, 1, 1);
    world.screenWidth = mode.xResolution;
    world.screenHeight = mode.yResolution;
    initGame();
    return runMainLoop();
}
