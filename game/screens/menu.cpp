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

enum MenuAction { ACTION_START, ACTION_QUIZ, ACTION_HIGHSCORE, ACTION_EXIT };
struct MenuItem {
    const char* text;
    MenuAction action;
};
constexpr int MENU_X = 350, MENU_TOP = 100, MENU_GAP = 50;
constexpr MenuItem PLAIN_MENU[] = {
    {"START", ACTION_START}, {"HIGHSCORE", ACTION_HIGHSCORE}, {"EXIT", ACTION_EXIT}};
constexpr MenuItem MENU_WITH_PACKS[] = {{"START", ACTION_START},
                                        {"QUIZ", ACTION_QUIZ},
                                        {"HIGHSCORE", ACTION_HIGHSCORE},
                                        {"EXIT", ACTION_EXIT}};

// The packs under QUIZ, their list while it is open, and the line chosen there (the
// last line goes back).
std::vector<std::string> packNames;
bool packListOpen = false;
int packLine = 0;
int chosenPack = 0;
constexpr int PACK_LINES_SHOWN = 7;
constexpr int PACK_LIST_X = 200, PACK_LIST_TOP = 110, PACK_LIST_GAP = 45;
constexpr const char* BACK_LINE = "ZUR\xDC"
                                  "CK";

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

void setMenuPacks(const std::vector<std::string>& names) {
    packNames = names;
}

int chosenMenuPack() {
    return chosenPack;
}

namespace {

// The QUIZ list: the packs and a last line back to the menu; Enter plays the pack.
MenuResult runPackList() {
    const int lines = static_cast<int>(packNames.size()) + 1;
    const int first = packLine < PACK_LINES_SHOWN ? 0 : packLine - PACK_LINES_SHOWN + 1;
    setColour(MENU_HIGHLIGHT_COLOUR);
    drawTextAt(PACK_LIST_X, PACK_LIST_TOP - PACK_LIST_GAP, "QUIZ");
    for (int i = first; i < lines && i < first + PACK_LINES_SHOWN; ++i) {
        setColour(i == packLine ? MENU_HIGHLIGHT_COLOUR : MENU_ITEM_COLOUR);
        const std::string text = i + 1 == lines ? BACK_LINE : packNames[static_cast<size_t>(i)];
        drawTextFitted(PACK_LIST_X, PACK_LIST_TOP + (i - first) * PACK_LIST_GAP, text,
                       world.screenWidth - PACK_LIST_X - 20);
    }
    swapBuffers(1);
    if (menuKeyFires(scan::DOWN)) packLine = packLine + 1 >= lines ? 0 : packLine + 1;
    if (menuKeyFires(scan::UP)) packLine = packLine <= 0 ? lines - 1 : packLine - 1;
    if (!menuKeyFires(scan::ENTER)) return MENU_STAY;
    packListOpen = false;
    waitMilliseconds(200);
    if (packLine + 1 == lines) return MENU_STAY;
    chosenPack = packLine;
    return MENU_PACK;
}

} // namespace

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
    if (packListOpen) return runPackList();
    const MenuItem* items = packNames.empty() ? PLAIN_MENU : MENU_WITH_PACKS;
    const int count = packNames.empty() ? 3 : 4;
    for (int i = 0; i < count; ++i) {
        if (w.menuSelection < 1 || w.menuSelection > count) break;
        setColour(i + 1 == w.menuSelection ? MENU_HIGHLIGHT_COLOUR : MENU_ITEM_COLOUR);
        drawTextAt(MENU_X, MENU_TOP + MENU_GAP * i, items[i].text);
    }
    swapBuffers(1);
    // Each press one step (a held arrow repeats), however long a pass takes.
    if (menuKeyFires(scan::DOWN))
        w.menuSelection = w.menuSelection >= count ? 1 : w.menuSelection + 1;
    if (menuKeyFires(scan::UP))
        w.menuSelection = w.menuSelection <= 1 ? count : w.menuSelection - 1;
    if (menuKeyFires(scan::ENTER)) {
        if (w.menuSelection < 1 || w.menuSelection > count) {
            waitMilliseconds(200);
            return MENU_STAY;
        }
        switch (items[w.menuSelection - 1].action) {
        case ACTION_START:
            return MENU_START;
        case ACTION_QUIZ:
            packListOpen = true;
            packLine = 0;
            waitMilliseconds(200);
            return MENU_STAY;
        case ACTION_HIGHSCORE:
            w.showingHighscores = 1;
            waitMilliseconds(200);
            return MENU_STAY;
        case ACTION_EXIT:
            w.menuSelection = 1;
            return MENU_EXIT;
        }
    }
    return MENU_STAY;
}
