// The title sequence and the main menu.
#pragma once

constexpr const char* MENU_FONT_FILE = "Font/HELV38B.FNT";
constexpr int MENU_HIGHLIGHT_COLOUR = 48;
constexpr int MENU_ITEM_COLOUR = 49;
constexpr int TITLE_TRANSPARENT = 255;

// About 13 seconds of pictures with the title tune; blocks the program.
void playTitleSequence();
// One menu pass over the menu background: 0 stay, 1 exit, 2 start, 3 entry done.
int runMenu(int pendingScore);
