// Loading level k into the world state and showing its question.
#pragma once

constexpr const char* QUESTION_FONT_FILE = "Font/COUR25B.FNT";
constexpr int QUESTION_COLOUR = 240;
constexpr int QUESTION_LEFT = 50;
constexpr int QUESTION_TOP = 50;
constexpr int QUESTION_LINE_GAP = 50;
constexpr int QUESTION_MILLISECONDS = 5000;

// Reads line k of the level list and that level file into the grids, the object
// table, the answer and the size; shows the question for 5 s unless
// openMenuAfterDraw is set. Lines that break a limit are reported and skipped.
// False, with the reason on stderr and the grids empty, when the level cannot be
// played.
bool loadLevel(int k);
