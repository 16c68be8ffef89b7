// A run: which levels are played, where the table and the results go, and by which
// rules. One value, made by one function per entry (the game's own levels, a pack from
// --pack, --quiz or the menu), checked once, then played.
#pragma once

#include "levelfile/highscore_text.h"
#include "quiz/quiz_pack.h"

#include <string>

struct RunRules {
    // Misses of a level before its answer is shown and the next question follows
    // (learning mode); 0: the first miss is GAME OVER.
    int missesBeforeTheAnswer = 0;
    // A line per question reached goes to the results file, and the player's letters
    // are asked for it even when the score does not enter the table.
    bool writeResults = false;
    // m (monsters stop) and s (their other look) work; a quiz allows them only when its
    // pack says so.
    bool monsterKeys = true;
};

struct Run {
    std::string levelFolder;            // its level list and levels; empty: the data folder
    std::string table = HIGHSCORE_FILE; // the highscore table
    std::string results;                // the results file (with rules.writeResults)
    PackIdentity quiz;                  // the quiz its results name
    RunRules rules;
};

// Misses before the answer in learning mode.
constexpr int LEARNING_MISSES = 2;

// The levels of the data folder with the table given (the data folder's own or the
// user's copy of it).
Run ownLevelsRun(const std::string& table);
// The pack in folder: its levels, its table (in its folder when that may be written,
// else in the user's packs folder), its rules, and its results under the quiz's name and
// key (two quizzes of one name keep two files). A quiz
// (a pack with results) asks every question: a miss shows the answer and the next one
// follows, unless the pack asks for the game's rules or for learning mode; its monster
// keys work only when the pack allows them.
// False with the problem when the folder holds no readable level list.
bool packRun(const std::string& folder, const PackIdentity& quiz, Run* run, std::string* problem);
// The run's first playable level; false with the problem (the list named) when none is.
bool runCanStart(const Run& run, std::string* problem);
// Makes run the one played: its levels, table and results in use, its rules in force.
void useRun(const Run& run);
const Run& currentRun();
