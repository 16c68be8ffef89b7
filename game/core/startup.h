// Start-up: the game's command-line options, the callbacks it registers with the
// framework, the entry sequence and the asset and table initialisation.
#pragma once

#include "platform/framework.h"

// Applies the game's options to the driver options: each argument, compared without
// regard to case, clears the value of the first option it matches; others are ignored.
void parseOptions(int argc, char** argv, DriverOptions* options);
// The driver options the game starts from.
DriverOptions defaultDriverOptions();

// Registers the game's seven callbacks in their order.
void registerCallbacks();
// The entry sequence from the options to the main loop; returns the exit code.
int runGame(int argc, char** argv);
// Work done once the window is open, before the game starts (a quiz's pack made with its
// progress on screen); false ends the program with exit code 1.
using BeforeGame = bool (*)();
void setBeforeGame(BeforeGame work);
// --level-from N: the first start goes straight to level N's question (no title, no
// menu); 0 for the title and the menu.
void setLevelFrom(int level);
// Loads everything and starts a new game; again after each mode switch. The title
// sequence comes first unless a single level is played; finishGameStart follows it.
void initGame();
// After the title: the game's palette and pictures, the models, the tables and a new
// game behind the menu.
void finishGameStart();
