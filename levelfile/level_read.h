// Level files as the game reads them: question lines up to the first ";" line, the
// answer's first word, the size from columns 0-1, then object and wall lines by
// their fixed columns. Every limit of the game is checked here, where the file
// enters, and each broken one is reported with file and line.
#pragma once

#include "levelfile/level_limits.h"

#include <cstddef>
#include <string>
#include <vector>

// One read of the game's line reader: at most 99 characters, ending after a line end.
// CR LF is one line end, and its CR never counts toward the 99.
struct Piece {
    std::string text;          // without its line end
    int line = 0;              // the file line it comes from, from 1
    bool continuation = false; // a later piece of a line longer than 99 characters
};
std::vector<Piece> splitPieces(const std::string& raw);

struct LevelObject {
    char kind = 'o'; // 'o' letter, 'm' monster
    int model = 0;
    float x = 0;
    float y = 0;
    int angle = 0;
    char letter = 0;
    int line = 0;
};

struct LevelWall {
    int x = 0;
    int y = 0;
    int line = 0;
};

// Something in a level file that was skipped, refused or is only a warning.
struct LevelProblem {
    std::string text;   // "<file>[:<line>]: <problem>", in English as levelcheck prints it
    std::string german; // the problem alone in German, as the editor says it
    int line = 0;       // the file's line, 0 for the file as a whole
};

struct LevelData {
    std::vector<std::string> questionLines; // as drawn: blanks kept, line end removed
    std::vector<int> questionLineNumbers;   // the file line of each
    std::string answer;
    int size = 0;
    std::vector<LevelObject> objects; // at most 19, in file order
    std::vector<LevelWall> walls;
    // Everything that was skipped or refused, and parts outside the grid.
    std::vector<LevelProblem> problems;
    // Whether the file has the form of a level: the ";" line, an answer line and a size
    // line with a size of 1..34 (the answer may still be one the game cannot play).
    bool complete = false;
    // False when the level cannot be played: not complete, or an answer the eaten word
    // cannot hold.
    bool usable = false;
};

// Reads and checks a level file's text; path names the file in messages.
LevelData parseLevel(const std::string& text, const std::string& path);
// Reads the file; a missing file gives an unusable level with its problem.
LevelData readLevelFile(const std::string& path);

// The integer of a fixed column field: leading blanks skipped, an optional sign,
// digits up to the first other character; 0 without digits. ok is false then.
int columnInteger(const std::string& line, size_t from, size_t width, bool* ok = nullptr);
// The fraction of a fixed column field.
float columnFraction(const std::string& line, size_t from, size_t width, bool* ok = nullptr);
// The first word of a text: blanks and tabs before it skipped, up to white space.
std::string firstWord(const std::string& text);
