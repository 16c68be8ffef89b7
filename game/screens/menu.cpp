#include "game/screens/menu.h"

#include "game/core/sound.h"
#include "game/core/world_state.h"
#include "game/screens/font.h"
#include "game/screens/highscores.h"
#include "game/screens/menu_keys.h"
#include "game/screens/quiz_results.h"
#include "game/screens/screen_style.h"
#include "platform/bitmap.h"
#include "platform/framework.h"
#include "platform/keyboard.h"
#include "platform/surface.h"
#include "platform/timer.h"

namespace {

struct TitlePictures {
    BitmapHandle palette, background, wall, tob, ra, lux, blue, pink, red, green;
};
TitlePictures title;

struct MenuItem {
    const char* text;
    int x, y;
};
constexpr MenuItem MENU_ITEMS[] = {
    {"START", 350, 100}, {"HIGHSCORE", 350, 150}, {"EXIT", 350, 200}};

// Enter, Space, Escape or P skip the title: a pad's A, Back and Start come as Enter,
// Escape and P.
constexpr int TITLE_SKIP_KEYS[] = {scan::ENTER, scan::SPACE, scan::ESCAPE, scan::P};
constexpr int TITLE_SKIP_KEY_COUNT = sizeof TITLE_SKIP_KEYS / sizeof TITLE_SKIP_KEYS[0];
uint32_t titleSkipCounts[TITLE_SKIP_KEY_COUNT];
bool titleSkipped = false;

// Waits ms in slices, so that a skip is seen within 50 ms; true once skipped.
bool titleWait(int ms) {
    for (int left = ms; left > 0 && !titleSkipped; left -= 50) {
        waitMilliseconds(left < 50 ? left : 50);
        // The close button is answered at once, not after the title.
        answerCloseRequest();
        titleSkipped = titleSkipped || exitRequested();
        for (int i = 0; i < TITLE_SKIP_KEY_COUNT; ++i)
            titleSkipped = titleSkipped || keyPressCount(TITLE_SKIP_KEYS[i]) != titleSkipCounts[i];
    }
    return titleSkipped;
}

bool showAfter(int ms) {
    if (titleWait(ms)) return true;
    swapBuffers(1);
    return false;
}

void putTransparent(int x, int y, const BitmapHandle& b) {
    putBitmapTransparent(x, y, b.get(), TITLE_TRANSPARENT);
}

} // namespace

void playTitleSequence() {
    title.palette = loadPcxBitmap("Grafik/sequ.pcx", 1);
    if (title.palette != nullptr) {
        setPalette(title.palette->palette, 256, 0);
        realizePalette(256, 0, 1);
    }
    title.background = loadBitmap("Grafik/Hintergr.bmp", 0);
    title.wall = loadBitmap("Grafik/mauer.bmp", 0);
    title.tob = loadBitmap("Grafik/tob.bmp", 0);
    title.ra = loadBitmap("Grafik/ra.bmp", 0);
    title.lux = loadBitmap("Grafik/lux.bmp", 0);
    title.blue = loadBitmap("Grafik/mblau.bmp", 0);
    title.pink = loadBitmap("Grafik/mrosa.bmp", 0);
    title.red = loadBitmap("Grafik/mrot.bmp", 0);
    title.green = loadBitmap("Grafik/mgruen.bmp", 0);
    clearScreen();
    playSound(SOUND_TITLE);
    for (int i = 0; i < TITLE_SKIP_KEY_COUNT; ++i)
        titleSkipCounts[i] = keyPressCount(TITLE_SKIP_KEYS[i]);
    titleSkipped = false;
    putBitmap(0, 0, title.background.get());
    bool skipped = showAfter(1400);
    for (int k = 0; k < 16 && !skipped; ++k) {
        putBitmap(0, 0, title.background.get());
        putTransparent(40 * k, 30 * k, title.pink);
        skipped = showAfter(100);
    }
    for (int k = 0; k < 16 && !skipped; ++k) {
        putBitmap(0, 0, title.background.get());
        putTransparent(640 - 40 * k, 30 * k, title.red);
        skipped = showAfter(100);
    }
    if (!skipped) {
        putBitmap(0, 0, title.background.get());
        swapBuffers(1);
        skipped = titleWait(500);
    }
    const struct {
        const BitmapHandle* picture;
        int x, y, wait;
    } steps[] = {
        {&title.wall, 50, 5, 1000},   {&title.tob, 255, 40, 1000},   {&title.ra, 260, 160, 1000},
        {&title.lux, 125, 265, 1000}, {&title.red, 20, 150, 500},    {&title.pink, 80, 0, 500},
        {&title.blue, 540, 30, 500},  {&title.green, 550, 250, 500},
    };
    for (const auto& step : steps) {
        if (skipped) break;
        putTransparent(step.x, step.y, *step.picture);
        skipped = showAfter(step.wait);
    }
    if (!skipped) titleWait(2000);
    clearScreen();
}

MenuResult runMenu(int pendingScore) {
    WorldState& w = world;
    putBitmap(0, 0, w.menuBackground);
    if (resultsScreenOpen()) {
        runResultsScreen();
        return MENU_STAY;
    }
    useFont(fontFromFile(MENU_FONT_FILE));
    if (pendingScore >= 0) {
        w.enteringHighscore = 1;
        return runHighscoreEntry(pendingScore) ? MENU_ENTRY_DONE : MENU_STAY;
    }
    if (w.enteringHighscore == 1)
        return runHighscoreEntry(pendingScore) ? MENU_ENTRY_DONE : MENU_STAY;
    if (w.showingHighscores == 1) {
        showHighscores();
        return MENU_STAY;
    }
    for (int i = 0; i < 3; ++i) {
        if (w.menuSelection < 1 || w.menuSelection > 3) break;
        setColour(i + 1 == w.menuSelection ? MENU_HIGHLIGHT_COLOUR : MENU_ITEM_COLOUR);
        drawTextAt(MENU_ITEMS[i].x, MENU_ITEMS[i].y, MENU_ITEMS[i].text);
    }
    swapBuffers(1);
    // Each press one step (a held arrow repeats), however long a pass takes.
    if (menuKeyFires(scan::DOWN)) w.menuSelection = w.menuSelection >= 3 ? 1 : w.menuSelection + 1;
    if (menuKeyFires(scan::UP)) w.menuSelection = w.menuSelection <= 1 ? 3 : w.menuSelection - 1;
    if (menuKeyFires(scan::ENTER)) {
        switch (w.menuSelection) {
        case 1:
            return MENU_START;
        case 2:
            w.showingHighscores = 1;
            waitMilliseconds(200);
            return MENU_STAY;
        case 3:
            w.menuSelection = 1;
            return MENU_EXIT;
        default:
            waitMilliseconds(200);
            return MENU_STAY;
        }
    }
    return MENU_STAY;
}
