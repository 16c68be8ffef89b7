/*
 * Reads, writes and merges the highscore table as text, without touching a file. readHighscoreText
 * takes the lines in pairs and cuts each to its first word; highscoreText writes such pairs back
 * with the score as a number. A merge reads both copies, matches their entries, sorts them and
 * writes the result.
 */
#include "levelfile/highscore_text.h"

#include <algorithm>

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
    // isspace also stops at the CR that getline leaves at the line's end, so it gets into no name
    // or score.
    while (j < line.size() && j - i < HIGHSCORE_WORD &&
           !std::isspace(static_cast<unsigned char>(line[j])))
        ++j;
    return line.substr(i, j - i);
}

int32_t scoreOf(const std::string& word) {
    const long long v = std::strtoll(word.c_str(), nullptr, 10);
    // strtoll stops at the first character that is no digit and the range is cut before the cast:
    // "12x" gives 12, "9999999999" gives 2147483647.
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

std::string mergedHighscoreText(const std::string& stored, const std::string& here) {
    const std::vector<HighscoreLine> a = readHighscoreText(stored, HIGHSCORE_SAVED),
                                     b = readHighscoreText(here, HIGHSCORE_SAVED);
    std::vector<HighscoreLine> all;
    std::vector<std::pair<std::string, int32_t>> unmatched; // the stored entries not yet met again
    for (const HighscoreLine& e : a)
        if (e.scored) {
            all.push_back(e);
            unmatched.push_back({e.name, e.score});
        }
    for (const HighscoreLine& e : b) {
        if (!e.scored) continue;
        // A match is used up: with ANNA 50 once in stored and twice in here, the second one is
        // added as an entry of its own.
        const auto same = std::find(unmatched.begin(), unmatched.end(),
                                    std::pair<std::string, int32_t>{e.name, e.score});
        if (same != unmatched.end())
            unmatched.erase(same);
        else
            all.push_back(e);
    }
    std::stable_sort(all.begin(), all.end(), [](const HighscoreLine& x, const HighscoreLine& y) {
        return x.score > y.score;
    });
    // ANNA 50, BEN 30 with ANNA 50, CARL 40 make three entries; both copies held two, so BEN falls
    // off. The min keeps resize from adding blank entries.
    all.resize(std::min(all.size(), std::max(a.size(), b.size())));
    return highscoreText(all);
}
