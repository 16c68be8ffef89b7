// The look the menu and the highscore screens share: their font and colours.
#pragma once

constexpr const char* MENU_FONT_FILE = "Font/HELV38B.FNT";
constexpr int MENU_HIGHLIGHT_COLOUR = 48;
constexpr int MENU_ITEM_COLOUR = 49;
