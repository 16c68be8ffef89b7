// The title sequence and the main menu.
#pragma once

constexpr int TITLE_TRANSPARENT = 255;

// What a menu pass asks of the game flow.
enum MenuResult : int { MENU_STAY = 0, MENU_EXIT = 1, MENU_START = 2, MENU_ENTRY_DONE = 3 };

// About 13 seconds of pictures with the title tune; blocks the program.
void playTitleSequence();
// One menu pass over the menu background.
MenuResult runMenu(int pendingScore);
