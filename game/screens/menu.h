// The title sequence and the main menu.
#pragma once

#include <string>
#include <vector>

constexpr int TITLE_TRANSPARENT = 255;

// What a menu pass asks of the game flow.
enum MenuResult : int {
    MENU_STAY = 0,
    MENU_EXIT,
    MENU_START,
    MENU_PACK, // a pack from the QUIZ list: chosenMenuPack()
    MENU_OPEN_PACKS,
    MENU_OPEN_TABLE,
    MENU_BACK,     // the QUIZ list's last line
    MENU_IGNORED,  // Enter on no item: the menu rests as after any Enter
    MENU_CONTINUE, // WEITER: a game from menuContinueLevel()
};

// The title: loads its pictures, clears the screen and starts its tune; returns the
// milliseconds before step 0 shows.
int openTitleSequence();
// Draws step k of the title; returns the milliseconds before step k + 1, or -1 when k is
// past the last step (the title is over).
int drawTitleStep(int step);
// Enter, Space, Escape or P pressed since the title opened.
bool titleSkipped();

// The menu: a tick reads the keys, the draw step puts the items over the menu's picture.
MenuResult menuTick();
void drawMenu();
// The packs the menu offers under QUIZ (between START and HIGHSCORE); with none the menu
// has its three items.
void setMenuPacks(const std::vector<std::string>& names);
// The level WEITER starts at, shown as "WEITER (Level n)" under START; 0 (or 1): no such
// line.
void setMenuContinueLevel(int level);
int menuContinueLevel();
// A tap at (x, y) on the menu or the QUIZ list: the line under it becomes the chosen one
// (a tap beside the lines keeps the one chosen); either way it is Enter for the next tick.
void tapMenu(int x, int y);
void tapPackList(int x, int y);
// The QUIZ list: the packs and a last line back (MENU_BACK); Enter on a pack: MENU_PACK.
void openPackList();
MenuResult packListTick();
void drawPackList();
// The pack chosen last (from 0).
int chosenMenuPack();
