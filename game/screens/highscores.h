// The table of the ten best scores in "highscr.txt", its screen and the entry of a
// new name.
#pragma once

#include "levelfile/highscore_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int HIGHSCORE_ROWS = 11; // ten from the file and the new one

struct HighscoreEntry {
    char name[4];
    int32_t score;
};

struct HighscoreTable {
    HighscoreEntry rows[HIGHSCORE_ROWS];
    int count;
    int insertAt; // -1: the new score does not enter
};

extern HighscoreTable highscores;

// Reads the file and places score above the first strictly lower one. True when it
// enters. A missing or empty file accepts nothing.
bool loadHighscoresFor(int32_t score, const char* path = HIGHSCORE_FILE);
// Where the game keeps its table: "highscr.txt" in the data folder unless set (a
// per-user table when the data is installed).
const char* highscoreFile();
void setHighscoreFile(const std::string& path);
// Writes rows 0..9 with CR LF line ends through a temporary file and a rename, so the
// old table stays whole when writing fails. False (with a message) on failure.
bool saveHighscores(const char* path = HIGHSCORE_FILE, int* error = nullptr);
// Enters name with score into the table at path as it is now (read again under its lock:
// another game may have entered a score since); false (with a message) when it cannot be
// written.
bool storeHighscoreEntry(const char* path, const char* name, int32_t score);
// Why the last entry could not be written, in German (empty: it was), and forgetting it.
const std::string& highscoreNotSaved();
void clearHighscoreNotSaved();
// The entry screen for score: reads the table once and places the score.
void openHighscoreEntry(int32_t score);
// One pass of the entry's keys; true when Enter ended it (the table saved when the
// score entered it).
bool highscoreEntryTick();
void drawHighscoreEntry();
// The three letters entered last (empty before any entry).
const char* lastEnteredName();
// The table screen: the table read once when it opens; Enter closes it (true).
void openHighscoreTable();
bool highscoreTableTick();
void drawHighscoreTable();
// The entry screen's letters, slot and alphabet position back to their start.
void resetHighscoreEntry();
// The entry's letters from a pupil's name (UTF-8): its first three letters, umlauts as
// their vowel, ß as S; the rest stay as they were.
void prefillHighscoreEntry(const std::string& name);
// A character typed while the entry is open: a letter (either case) fills the current
// place and moves on, Backspace goes back a place. True when the entry took it.
bool typeIntoHighscoreEntry(int charCode);
