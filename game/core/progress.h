// How far a player got: the highest level reached of a run's levels, kept in
// "fortschritt.txt" beside the run's highscore table (so a pack keeps its own), so that
// the menu can offer "WEITER (Level n)". Quiz runs keep none: a class plays every
// question.
#pragma once

#include "game/core/run.h"

#include <string>

constexpr const char* PROGRESS_FILE = "fortschritt.txt";

// Whether progress is read and kept at all (a window does; headless runs only when
// asked, so that the scripts written before see the menu they always saw).
void setProgressKept(bool kept);
// The run's progress file; empty when it keeps none.
std::string progressFileOf(const Run& run);
// The highest level reached of the run's levels (1 when none is kept or the file is
// missing; a broken file is said on stderr and counts as none).
int levelReached(const Run& run);
// Level k of the run was reached: kept when it is higher than the level kept. A file
// that cannot be written is said on stderr; the game goes on.
void noteLevelReached(const Run& run, int level);

// The text of a progress file and back; false for a text that is none.
std::string progressText(int level);
bool readProgressText(const std::string& text, int* level);
