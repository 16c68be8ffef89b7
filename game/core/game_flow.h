// The game's state machine: menu passes and play passes, level starts, and the
// end sequences of a level and of a game.
#pragma once

constexpr float LEVEL_SECONDS = 101.0f;
constexpr float SECONDS_PER_MICRO = 1e-6f;
constexpr int MESSAGE_MILLISECONDS = 5000;
constexpr int MESSAGE_COLOUR = 240;
constexpr int DARKEN_COLOUR = 0;
// Below GAME OVER after a time-out: the answer.
constexpr int ANSWER_LINE_GAP = 40;

// Score 0, timer restarted, level 1.
void startGame();
// Clears the level state, loads the first playable level from n on with its
// question and places the player. False when no playable level is left.
bool startLevel(int n);
// One pass: a menu pass while menuActive, else a play pass. A play pass may end the
// level (and load the next one) before the object pass moves the objects.
void gameLogic();
// The exit code of a single-level run (--level): 0 when solved, 3 when not.
constexpr int LEVEL_NOT_SOLVED = 3;
int singleLevelExitCode();
// The draw callback: nothing while the menu is up, else the play view; on the first
// frame after a new game the darkened view becomes the menu background. Then the swap.
void drawFrame();
// The answer is complete: score, "Richtig!" and the next level, or "Spiel gewonnen".
void finishLevel();
// "G A M E   O V E R  !!!" with the sound of the cause (2 time-out, 3 monster); in
// learning mode the level starts again instead ("Noch einmal!"), and after its second
// miss the answer is shown and the next question follows without points.
void gameOver(int sound);
// Learning mode for the run (a pack with LEARNING_MODE_FILE).
void setLearningMode(bool on);
bool learningModeOn();
// Black lines over every odd row, then the screen becomes the menu background.
void darkenAndKeepMenuBackground();
