// Checks a level file against the game's rules: its limits, a closed border, a free
// start cell, every answer letter present and reachable from the start, and a fair
// route (no wrong letter to eat, no monster's start cell on it, no monster whose first
// straight walk reaches it, at most 70 % of the level's 101 s at a person's pace).
#pragma once

#include "mazes/route.h"

#include <string>
#include <vector>

// One thing wrong with a level, with the cell it concerns where there is one (the
// editor highlights it) and the facts its message is made of.
struct LevelFinding {
    enum class Kind {
        FileProblem,       // what the reader found in the file (text holds its message)
        StartWall,         // a wall on the start cell
        StartObject,       // an object on the start cell
        StartCorner,       // a wall touches the corner the player starts on
        BorderOpen,        // the border does not close the maze around the start
        LetterMissing,     // the answer needs more of a letter than the maze holds
        LetterUnreachable, // a letter of the answer cannot be reached
        WrongLetter,       // a wrong letter must be eaten on the way
        MonsterOnRoute,    // a monster starts on the only route
        MonsterWalksOnto,  // a monster's first straight walk reaches the route
        TooLong,           // over 70 % of the clock at a person's pace (seconds)
        QuestionUtf8,      // a question line in UTF-8 (text: as the game shows it)
        QuestionByte,      // a byte in a question line the game's font cannot show
    };
    Kind kind = Kind::FileProblem;
    std::string text;   // the English message, as levelcheck prints it
    std::string german; // a file problem in German (the reader's words), without file
    int line = 0;       // the file's line, 0 when none
    int x = -1, y = -1;
    char letter = 0;   // QuestionByte: the byte
    std::string shown; // QuestionUtf8: the line as the game shows it (UTF-8)
    int needed = 0, present = 0;
    double seconds = 0;
};
// The findings for a level in memory; empty for a good level.
std::vector<LevelFinding> findLevelProblems(const LevelData& level);
// Every finding as "<file>[:<line>]: <problem>"; empty for a good level.
std::vector<std::string> checkLevel(const std::string& path);
// Checks each level named by a level list; findings of the list itself included.
std::vector<std::string> checkLevelList(const std::string& listPath);

// What the report table says of a level.
struct LevelReport {
    std::string path;
    LevelData level;
    Route route;
    int letters = 0, decoys = 0, monsters = 0;
};
LevelReport reportLevel(const std::string& path);
// A small text map of the level with its route.
std::string levelMap(const LevelReport& report);
// The level files a list names, in order.
std::vector<std::string> levelsOfList(const std::string& listPath);
// The report: a Markdown table (size, answer, letters, decoys, monsters, route cells,
// turns, seconds at the game's speeds and at a person's pace, the share of the clock),
// then the maps when asked.
std::string reportText(const std::vector<LevelReport>& reports, bool maps);
// A report of a level in memory, named by name.
LevelReport reportOf(const LevelData& level, const std::string& name);
