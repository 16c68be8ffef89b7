// The how-to page: what the game wants, in a few German lines, before the first game
// a player starts from the menu; Enter goes on.
#pragma once

// The page over the menu's picture.
void drawHowTo();
// True on the pass in which Enter is pressed.
bool howToTick();
