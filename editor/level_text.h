// The editor's side of the level file, without Qt: its bytes read into the plain level
// value (texts as UTF-8) and written back, through the level library, which reads and
// writes the file as the game does.
#pragma once

#include "edit_level.h"
#include "levelfile/level_read.h"

#include <string>
#include <vector>

// Delphi-style integer of a text: leading blanks, an optional sign, the digits that
// follow; 0 when there are none.
int textToInt(const std::string& text);
// Whether a text is a whole number as the size dialog accepts it: leading blanks,
// an optional sign, digits to the end.
bool isWholeNumber(const std::string& text, int* value);
// The characters of a UTF-8 text that Windows-1252 cannot hold, each once, in order.
std::string outsideWindows1252(const std::string& text);

struct LoadedLevel {
    bool isLevel = false;             // false: the bytes are not a level; refusal says why
    std::string refusal;              // in German
    EditLevel level;                  // the cells, texts (UTF-8) and size, with its border
    std::vector<std::string> skipped; // lines that were not taken, with the reason
    bool utf8 = false;                // the question was UTF-8 (a text editor's), read as such
};

// Reads a level file's bytes as the game reads them. name names the file in messages.
LoadedLevel readEditorLevel(const std::string& bytes, const std::string& name = "Level");
// The level as the level library holds it: the walls and objects of cells 0..n, the
// texts in the file's code page (a character it lacks becomes '?'; saving refuses such
// texts before).
LevelData editorLevelData(const EditLevel& level);
// The file's bytes: three question lines, ";", the answer, N = n + 1, then a line end
// before each object line and each wall line, x then y.
std::string writeEditorLevel(const EditLevel& level);
