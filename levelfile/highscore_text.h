// The highscore table's file "highscr.txt": a name line and a score line per entry,
// best first, CR LF line ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* HIGHSCORE_FILE = "highscr.txt";
// The largest table read: ten entries take about 100 bytes.
constexpr size_t MAX_HIGHSCORE_BYTES = 64 * 1024;
constexpr int HIGHSCORE_SAVED = 10;
constexpr int HIGHSCORE_WORD = 19; // longest word of a line that is read

struct HighscoreLine {
    std::string name; // the first word of its line, at most 19 characters
    int32_t score = 0;
    std::string scoreWord; // the first word of the score line as written
    bool scored = true;    // false for a last name without a score line
};

// The entries of a table's text, at most limit; a last name without a score line comes
// with scored false. A score is the decimal number its line's first word begins with
// (0 without one), kept in the int32 range.
std::vector<HighscoreLine> readHighscoreText(const std::string& text, size_t limit);
// The text of at most ten entries.
std::string highscoreText(const std::vector<HighscoreLine>& rows);
// A table of ten empty entries ("..." with 0), as a new level pack ships it.
std::string emptyHighscoreText();
// Two copies of one table together (two tabs of the page saved it): the entries of both,
// an entry both hold once, best first (the stored one first among equal scores), as many
// as the longer copy held.
std::string mergedHighscoreText(const std::string& stored, const std::string& here);
