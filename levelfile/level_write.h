// Writing a level file in the exact columns the reader takes: three question lines
// centred in 35 columns (then 50 blanks), ";", the answer, the size, then a CR LF
// before each object line (by cell, x then y) and each wall line (x then y).
#pragma once

#include "levelfile/level_read.h"

#include <string>

// A question line as written: the text without the blanks around it, centred in 35
// columns, then 50 blanks. Bytes are Windows-1252, one a character.
std::string centredQuestionLine(const std::string& line);
// The file's bytes. Question lines beyond the third are not written.
std::string levelFileText(const LevelData& level);
