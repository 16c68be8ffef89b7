// The title sequence and the main menu.
#pragma once

#include <string>
#include <vector>

constexpr int TITLE_TRANSPARENT = 255;

// What a menu pass asks of the game flow.
enum MenuResult : int {
    MENU_STAY = 0,
    MENU_EXIT = 1,
    MENU_START = 2,
    MENU_ENTRY_DONE = 3,
    MENU_PACK = 4, // a pack from the QUIZ list: chosenMenuPack()
};

// About 13 seconds of pictures with the title tune; blocks the program.
void playTitleSequence();
// One menu pass over the menu background.
MenuResult runMenu(int pendingScore);
// The packs the menu offers under QUIZ (between START and HIGHSCORE); with none the menu
// has its three items.
void setMenuPacks(const std::vector<std::string>& names);
// The pack chosen last (from 0).
int chosenMenuPack();
