#include "game/screens/menu.h"

#include "game/core/sound.h"
#include "game/core/world_state.h"
#include "game/screens/font.h"
#include "game/screens/highscores.h"
#include "game/screens/menu_keys.h"
#include "game/screens/screen_style.h"
#include "platform/bitmap.h"
#include "platform/framework.h"
#include "platform/keyboard.h"
#include "platform/surface.h"

#include <algorithm>
#include <cstdio>

namespace {

struct TitlePictures {
    BitmapHandle palette, background, wall, tob, ra, lux, blue, pink, red, green;
};
TitlePictures title;

enum MenuAction { ACTION_START, ACTION_CONTINUE, ACTION_QUIZ, ACTION_HIGHSCORE, ACTION_EXIT };
struct MenuItem {
    const char* text;
    MenuAction action;
};
constexpr int MENU_X = 350, MENU_TOP = 100, MENU_GAP = 50;
constexpr int MENU_ROOM = 5;
// START, WEITER (with a level reached), QUIZ (with packs), HIGHSCORE, EXIT.
constexpr MenuItem ALL_ITEMS[MENU_ROOM] = {{"START", ACTION_START},
                                           {"WEITER", ACTION_CONTINUE},
                                           {"QUIZ", ACTION_QUIZ},
                                           {"HIGHSCORE", ACTION_HIGHSCORE},
                                           {"EXIT", ACTION_EXIT}};
int continueLevel = 0;
char continueText[32] = "WEITER";

// The packs under QUIZ, their list while it is open, and the line chosen there (the
// last line goes back).
std::vector<std::string> packNames;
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

void putTransparent(int x, int y, const BitmapHandle& b) {
    putBitmapTransparent(x, y, b.get(), TITLE_TRANSPARENT);
}

// The title's pictures in order: each is shown once its wait after the one before has
// passed; the last wait ends the title.
constexpr int TITLE_FIRST_WAIT = 1400;
constexpr int TITLE_SLIDE_STEPS = 16;
struct TitleFigure {
    const BitmapHandle* picture;
    int x, y, wait;
};
const TitleFigure TITLE_FIGURES[] = {
    {&title.wall, 50, 5, 1500},   {&title.tob, 255, 40, 1000},   {&title.ra, 260, 160, 1000},
    {&title.lux, 125, 265, 1000}, {&title.red, 20, 150, 500},    {&title.pink, 80, 0, 500},
    {&title.blue, 540, 30, 500},  {&title.green, 550, 250, 500},
};
constexpr int TITLE_FIGURE_COUNT = sizeof TITLE_FIGURES / sizeof TITLE_FIGURES[0];
constexpr int TITLE_LAST_WAIT = 2000;
// Steps: the background, the pink and the red figure sliding in, the background alone,
// then the figures one by one.
constexpr int TITLE_BACKGROUND_STEP = 1 + 2 * TITLE_SLIDE_STEPS;
constexpr int TITLE_STEP_COUNT = TITLE_BACKGROUND_STEP + 1 + TITLE_FIGURE_COUNT;

} // namespace

int openTitleSequence() {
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
    return TITLE_FIRST_WAIT;
}

bool titleSkipped() {
    for (int i = 0; i < TITLE_SKIP_KEY_COUNT; ++i)
        if (keyPressCount(TITLE_SKIP_KEYS[i]) != titleSkipCounts[i]) return true;
    return false;
}

int drawTitleStep(int step) {
    if (step < 0 || step >= TITLE_STEP_COUNT) return -1;
    if (step <= TITLE_BACKGROUND_STEP) putBitmap(0, 0, title.background.get());
    if (step >= 1 && step <= TITLE_SLIDE_STEPS) {
        const int k = step - 1;
        putTransparent(40 * k, 30 * k, title.pink);
    } else if (step > TITLE_SLIDE_STEPS && step < TITLE_BACKGROUND_STEP) {
        const int k = step - 1 - TITLE_SLIDE_STEPS;
        putTransparent(640 - 40 * k, 30 * k, title.red);
    } else if (step > TITLE_BACKGROUND_STEP) {
        const TitleFigure& f = TITLE_FIGURES[step - TITLE_BACKGROUND_STEP - 1];
        putTransparent(f.x, f.y, *f.picture);
    }
    // The wait before the next step: 100 ms while the figures slide, none after the
    // last slide (the background alone follows at once), then the figures' own.
    if (step < TITLE_BACKGROUND_STEP - 1) return 100;
    if (step == TITLE_BACKGROUND_STEP - 1) return 0;
    if (step + 1 < TITLE_STEP_COUNT) return TITLE_FIGURES[step - TITLE_BACKGROUND_STEP].wait;
    return TITLE_LAST_WAIT;
}

void setMenuPacks(const std::vector<std::string>& names) {
    packNames = names;
}

int chosenMenuPack() {
    return chosenPack;
}

void openPackList() {
    packLine = 0;
}

MenuResult packListTick() {
    const int lines = static_cast<int>(packNames.size()) + 1;
    if (menuKeyFires(scan::DOWN)) packLine = packLine + 1 >= lines ? 0 : packLine + 1;
    if (menuKeyFires(scan::UP)) packLine = packLine <= 0 ? lines - 1 : packLine - 1;
    if (!menuKeyFires(scan::ENTER)) return MENU_STAY;
    if (packLine + 1 == lines) return MENU_BACK;
    chosenPack = packLine;
    return MENU_PACK;
}

void drawPackList() {
    putBitmap(0, 0, world.menuBackground);
    useFont(fontFromFile(MENU_FONT_FILE));
    const int lines = static_cast<int>(packNames.size()) + 1;
    const int first = packLine < PACK_LINES_SHOWN ? 0 : packLine - PACK_LINES_SHOWN + 1;
    setColour(MENU_HIGHLIGHT_COLOUR);
    drawTextAt(PACK_LIST_X, PACK_LIST_TOP - PACK_LIST_GAP, "QUIZ");
    for (int i = first; i < lines && i < first + PACK_LINES_SHOWN; ++i) {
        setColour(i == packLine ? MENU_HIGHLIGHT_COLOUR : MENU_ITEM_COLOUR);
        const std::string& text =
            i + 1 == lines ? std::string(BACK_LINE) : packNames[static_cast<size_t>(i)];
        drawTextFitted(PACK_LIST_X, PACK_LIST_TOP + (i - first) * PACK_LIST_GAP, text,
                       world.screenWidth - PACK_LIST_X - 20);
    }
}

void setMenuContinueLevel(int level) {
    continueLevel = level > 1 ? level : 0;
    std::snprintf(continueText, sizeof continueText, "WEITER (Level %d)", continueLevel);
}

int menuContinueLevel() {
    return continueLevel;
}

namespace {

// The menu's lines now: the items whose condition holds, in order.
struct MenuLines {
    MenuItem items[MENU_ROOM];
    int count = 0;
};

MenuLines menuLines() {
    MenuLines m;
    for (const MenuItem& item : ALL_ITEMS) {
        if (item.action == ACTION_CONTINUE && continueLevel == 0) continue;
        if (item.action == ACTION_QUIZ && packNames.empty()) continue;
        m.items[m.count] = item;
        if (item.action == ACTION_CONTINUE) m.items[m.count].text = continueText;
        ++m.count;
    }
    return m;
}

int menuItemCount() {
    return menuLines().count;
}

// The lines' left edge: the game's place, further left when a line would not fit.
int menuLeft() {
    const FontRecord* font = fontFromFile(MENU_FONT_FILE);
    const MenuLines m = menuLines();
    int widest = 0;
    for (int i = 0; i < m.count && font != nullptr; ++i)
        widest = std::max(widest, textWidth(*font, m.items[i].text));
    return std::max(20, std::min(MENU_X, world.screenWidth - widest - 20));
}

} // namespace

namespace {

// The line (from 0) of lines drawn from top, gap apart, at x and right of it, under the
// point; -1 when none is. A line's text stands a little below its y.
int lineAt(int x, int y, int left, int top, int gap, int lines) {
    if (x < left - 30 || y < top - 5) return -1;
    const int line = (y - top + 5) / gap;
    return line < lines ? line : -1;
}

void pressEnter() {
    holdKey(scan::ENTER, 13);
    releaseKey(scan::ENTER);
}

} // namespace

void tapMenu(int x, int y) {
    const int line = lineAt(x, y, menuLeft(), MENU_TOP, MENU_GAP, menuItemCount());
    if (line >= 0) world.menuSelection = line + 1;
    pressEnter();
}

void tapPackList(int x, int y) {
    const int lines = static_cast<int>(packNames.size()) + 1;
    const int first = packLine < PACK_LINES_SHOWN ? 0 : packLine - PACK_LINES_SHOWN + 1;
    const int line = lineAt(x, y, PACK_LIST_X, PACK_LIST_TOP, PACK_LIST_GAP,
                            std::min(PACK_LINES_SHOWN, lines - first));
    if (line >= 0) packLine = first + line;
    pressEnter();
}

MenuResult menuTick() {
    WorldState& w = world;
    const int count = menuItemCount();
    // Each press one step (a held arrow repeats), however long a pass takes.
    if (menuKeyFires(scan::DOWN))
        w.menuSelection = w.menuSelection >= count ? 1 : w.menuSelection + 1;
    if (menuKeyFires(scan::UP))
        w.menuSelection = w.menuSelection <= 1 ? count : w.menuSelection - 1;
    if (!menuKeyFires(scan::ENTER)) return MENU_STAY;
    if (w.menuSelection < 1 || w.menuSelection > count) return MENU_IGNORED;
    switch (menuLines().items[w.menuSelection - 1].action) {
    case ACTION_START:
        return MENU_START;
    case ACTION_CONTINUE:
        return MENU_CONTINUE;
    case ACTION_QUIZ:
        return MENU_OPEN_PACKS;
    case ACTION_HIGHSCORE:
        return MENU_OPEN_TABLE;
    case ACTION_EXIT:
        w.menuSelection = 1;
        return MENU_EXIT;
    }
    return MENU_STAY;
}

void drawMenu() {
    const WorldState& w = world;
    putBitmap(0, 0, w.menuBackground);
    useFont(fontFromFile(MENU_FONT_FILE));
    const MenuLines m = menuLines();
    const int left = menuLeft();
    for (int i = 0; i < m.count; ++i) {
        if (w.menuSelection < 1 || w.menuSelection > m.count) break;
        setColour(i + 1 == w.menuSelection ? MENU_HIGHLIGHT_COLOUR : MENU_ITEM_COLOUR);
        drawTextAt(left, MENU_TOP + MENU_GAP * i, m.items[i].text);
    }
}
