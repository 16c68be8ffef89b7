// Loading level k into the world state; the question's text for its screen.
#pragma once

#include <string>

constexpr const char* QUESTION_FONT_FILE = "Font/COUR25B.FNT";
constexpr int QUESTION_COLOUR = 240;
constexpr int QUESTION_LEFT = 50;
constexpr int QUESTION_TOP = 50;
constexpr int QUESTION_LINE_GAP = 50;
constexpr int QUESTION_MILLISECONDS = 5000;

// Reads line k of the level list and that level file into the grids, the object
// table, the answer and the size, and keeps its question for the question screen
// (which stands QUESTION_MILLISECONDS). Lines that break a limit are reported and skipped.
// False, with the reason on stderr (once a run for each level) and the grids empty,
// when the level cannot be played.
bool loadLevel(int k);
// The question of the level loaded last, as the level file draws it (F1 shows it again).
void drawQuestionAgain();
// Its lines without their centring blanks, joined by one blank.
std::string lastQuestionText();
// The first level from k up to levelCount that can be played, or 0 when there is
// none. Reads the files without touching the world; problems are said once.
int nextPlayableLevel(int k);
// Problems of every level are said again (a new level list).
void forgetReportedLevels();
