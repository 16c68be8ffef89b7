// The game's state machine: menu passes and play passes, level starts, and the
// end sequences of a level and of a game.
#pragma once

constexpr float LEVEL_SECONDS = 101.0f;
constexpr float SECONDS_PER_MICRO = 1e-6f;
constexpr int MESSAGE_MILLISECONDS = 5000;
constexpr int MESSAGE_COLOUR = 240;
constexpr int DARKEN_COLOUR = 0;

// Menu results.
enum MenuResult : int { MENU_STAY = 0, MENU_EXIT = 1, MENU_START = 2, MENU_ENTRY_DONE = 3 };

// Score 0, timer restarted, level 1.
void startGame();
// Clears the level state, loads level n with its question, places the player. A
// level that cannot be played is skipped for the next; with none left the program
// ends with exit code 1.
void startLevel(int n);
// One pass: a menu pass while menuActive, else a play pass.
void gameLogic();
// The answer is complete: score, "Richtig!" and the next level, or "Spiel gewonnen".
void finishLevel();
// "G A M E   O V E R  !!!" with the sound of the cause (2 time-out, 3 monster).
void gameOver(int sound);
// Black lines over every odd row, then the screen becomes the menu background.
void darkenAndKeepMenuBackground();
