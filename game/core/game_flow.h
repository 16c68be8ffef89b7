// The run of a game: level starts, the play pass, and the end sequences of a level and
// of a game (each ends in a timed message screen and an action).
#pragma once

#include "game/core/run.h"

#include <cstdint>
#include <string>

constexpr float LEVEL_SECONDS = 101.0f;
constexpr float SECONDS_PER_MICRO = 1e-6f;
constexpr int MESSAGE_MILLISECONDS = 5000;
constexpr int MESSAGE_COLOUR = 240;
constexpr int DARKEN_COLOUR = 0;
// Below GAME OVER after a time-out: the answer.
constexpr int ANSWER_LINE_GAP = 40;

// The run in use, score 0, timer restarted, level first (1 when 0 or past the list; its
// question, or behind the menu its first pass). False when the run's list holds no
// playable level.
bool startGame(const Run& run, int first = 0);
// Clears the level state, loads the first playable level from n on and shows its
// question (the Question screen). False when no playable level is left.
bool startLevel(int n);
// Play begins on the level loaded (the question was seen): the player at the start, the
// clock full and counted from startedAt.
void beginPlay(uint32_t startedAt);
// The run goes on at level n (a retry when it is the same level); n 0 or no playable
// level from n on ends the run with the name entry.
void continueAt(int n);
// One play pass: clock, music cues, time-out, movement, contact, objects. A pass that
// ends the level stops before the objects move.
void playPass();
// The play view with the pause or question overlay (the frame's draw step).
void drawPlayFrame();
// Over what the screen shows: "Quiz beenden?" and its keys (Esc in a quiz run).
void drawLeavePrompt();
// After a quiz run's letters: its results saved and their screen opened; false for a
// run that is no quiz run.
bool showQuizResults();
// A quiz run that ends before its results were saved: the try in play ends, and the
// questions reached are saved under the name "---".
void saveQuizResultsLeftEarly();
// A run chosen in the menu cannot start: a German message over the menu's picture (the
// list named on stderr), then the menu again; the game goes on.
void showRunCannotStart(const std::string& problem);
// The highscore entry could not be written: why, in German over the menu's picture, then
// on as after the entry.
void showHighscoreNotSaved();
// The exit code of a single-level run (--level): 0 when solved, 3 when not.
constexpr int LEVEL_NOT_SOLVED = 3;
int singleLevelExitCode();
// The answer is complete: score, "Richtig!" and the next level, or "Spiel gewonnen"
// with a few seconds of fireworks (both in large letters).
void finishLevel();
// The won game's fireworks: the Message screen's draw step (nothing for other messages).
void drawCelebration();
// "G A M E   O V E R  !!!" with the sound of the cause (2 time-out, 3 monster); in
// learning mode (the run's misses before the answer) the level starts again instead
// ("Noch einmal!"), and after the last miss the answer is shown and the next question
// follows without points.
void gameOver(int sound);
// Black lines over every odd row, then the screen becomes the menu background.
void darkenAndKeepMenuBackground();
