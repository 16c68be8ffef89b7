#include "levelfile/highscore_text.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace {

// The first word of a line, at most 19 characters.
std::string firstWordOf(const std::string& line) {
    size_t i = 0;
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t j = i;
    while (j < line.size() && j - i < HIGHSCORE_WORD &&
           !std::isspace(static_cast<unsigned char>(line[j])))
        ++j;
    return line.substr(i, j - i);
}

int32_t scoreOf(const std::string& word) {
    const long long v = std::strtoll(word.c_str(), nullptr, 10);
    return static_cast<int32_t>(v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : v));
}

} // namespace

std::vector<HighscoreLine> readHighscoreText(const std::string& text, size_t limit) {
    std::vector<HighscoreLine> rows;
    std::istringstream in(text);
    std::string nameLine, scoreLine;
    while (rows.size() < limit && std::getline(in, nameLine)) {
        if (!std::getline(in, scoreLine)) {
            rows.push_back({firstWordOf(nameLine), 0, "", false});
            break;
        }
        const std::string word = firstWordOf(scoreLine);
        rows.push_back({firstWordOf(nameLine), scoreOf(word), word, true});
    }
    return rows;
}

std::string highscoreText(const std::vector<HighscoreLine>& rows) {
    std::string text;
    for (size_t r = 0; r < rows.size() && r < HIGHSCORE_SAVED; ++r)
        text += rows[r].name + "\r\n" + std::to_string(rows[r].score) + "\r\n";
    return text;
}

std::string emptyHighscoreText() {
    return highscoreText(std::vector<HighscoreLine>(HIGHSCORE_SAVED, {"...", 0, "0", true}));
}
