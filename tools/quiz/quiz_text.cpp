#include "quiz_text.h"

#include <sstream>

namespace {

// Windows-1252's characters of the bytes 0x80..0x9F; 0 where the code page has none.
constexpr char32_t CP1252_HIGH[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::u32string fromWindows1252(const std::string& bytes) {
    std::u32string text;
    for (unsigned char b : bytes)
        text += b >= 0x80 && b < 0xA0 && CP1252_HIGH[b - 0x80] != 0 ? CP1252_HIGH[b - 0x80]
                                                                    : static_cast<char32_t>(b);
    return text;
}

bool isBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == 0xA0;
}

std::u32string trimmed(const std::u32string& s) {
    size_t from = 0, to = s.size();
    while (from < to && isBlank(s[from])) ++from;
    while (to > from && isBlank(s[to - 1])) --to;
    return s.substr(from, to - from);
}

std::vector<std::u32string> splitLines(const std::u32string& text) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

} // namespace

std::string utf8Of(char32_t c) {
    std::string s;
    if (c < 0x80)
        s += static_cast<char>(c);
    else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

bool decodeUtf8(const std::string& bytes, std::u32string* text) {
    text->clear();
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80)
            c = b;
        else if ((b & 0xE0) == 0xC0)
            c = b & 0x1F, extra = 1;
        else if ((b & 0xF0) == 0xE0)
            c = b & 0x0F, extra = 2;
        else if ((b & 0xF8) == 0xF0)
            c = b & 0x07, extra = 3;
        else
            return false;
        if (i + static_cast<size_t>(extra) >= bytes.size() + (extra == 0 ? 1 : 0) && extra > 0)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char n = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) return false;
            c = (c << 6) | (n & 0x3F);
        }
        const char32_t least[4] = {0, 0x80, 0x800, 0x10000};
        if (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        if (!(c == 0xFEFF && text->empty())) *text += c; // a byte order mark is dropped
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

bool toWindows1252(const std::u32string& text, std::string* bytes, char32_t* missing) {
    bytes->clear();
    for (char32_t c : text) {
        if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF)) {
            *bytes += static_cast<char>(c);
            continue;
        }
        int found = -1;
        for (int k = 0; k < 32; ++k)
            if (CP1252_HIGH[k] == c) found = k;
        if (found < 0) {
            *missing = c;
            return false;
        }
        *bytes += static_cast<char>(0x80 + found);
    }
    return true;
}

bool normaliseAnswer(const std::u32string& text, std::string* answer, std::string* problem) {
    answer->clear();
    for (char32_t c : text) {
        if (isBlank(c) || c == '-') continue;
        if (c >= 'a' && c <= 'z')
            *answer += static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            *answer += static_cast<char>(c);
        else if (c == U'ä' || c == U'Ä')
            *answer += "AE";
        else if (c == U'ö' || c == U'Ö')
            *answer += "OE";
        else if (c == U'ü' || c == U'Ü')
            *answer += "UE";
        else if (c == U'ß' || c == U'ẞ')
            *answer += "SS";
        else {
            *problem = "the answer holds '" + utf8Of(c) +
                       "', which is not a letter A-Z (Ä, Ö, Ü and ß are written AE, OE, UE, SS)";
            return false;
        }
    }
    if (answer->size() < MIN_ANSWER_LETTERS || answer->size() > MAX_QUIZ_ANSWER_LETTERS) {
        *problem = "the answer " +
                   (answer->empty()
                        ? std::string("is empty")
                        : "'" + *answer + "' has " + std::to_string(answer->size()) + " letters") +
                   "; the game takes 3 to 11";
        return false;
    }
    return true;
}

bool wrapQuestion(const std::u32string& text, std::vector<std::u32string>* lines) {
    lines->clear();
    std::u32string line, word;
    auto place = [&]() {
        if (word.empty()) return true;
        if (word.size() > QUESTION_COLUMNS) return false;
        if (line.empty())
            line = word;
        else if (line.size() + 1 + word.size() <= QUESTION_COLUMNS)
            line += U' ' + word;
        else {
            lines->push_back(line);
            line = word;
        }
        word.clear();
        return true;
    };
    for (char32_t c : text) {
        if (isBlank(c) || c == '\n') {
            if (!place()) return false;
        } else
            word += c;
    }
    if (!place()) return false;
    if (!line.empty()) lines->push_back(line);
    return !lines->empty() && lines->size() <= QUESTION_LINES;
}

Quiz readQuiz(const std::string& bytes, const std::string& file) {
    Quiz quiz;
    std::u32string text;
    if (!decodeUtf8(bytes, &text)) {
        text = fromWindows1252(bytes);
        quiz.note = file + ": not UTF-8; read as Windows-1252";
    }
    const std::vector<std::u32string> lines = splitLines(text);
    auto error = [&](int line, const std::string& what) {
        quiz.errors.push_back(file + ":" + std::to_string(line) + ": " + what);
    };
    std::u32string question;
    int blockStart = 0;
    bool answered = false;
    auto endBlock = [&](int lineNumber) {
        if (blockStart != 0 && !answered)
            error(blockStart, "the question has no line '= ANSWER' (the block ends at line " +
                                  std::to_string(lineNumber - 1) + ")");
        blockStart = 0;
        answered = false;
        question.clear();
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::u32string line = trimmed(lines[i]);
        if (!line.empty() && line[0] == '#') continue;
        if (line.empty()) {
            endBlock(number);
            continue;
        }
        if (blockStart == 0) blockStart = number;
        if (answered) {
            error(number, "text after the answer line: leave an empty line between questions");
            continue;
        }
        if (line[0] != '=') {
            question += (question.empty() ? U"" : U" ") + line;
            continue;
        }
        answered = true;
        QuizQuestion q;
        q.line = blockStart;
        std::string problem;
        std::vector<std::u32string> wrapped;
        if (question.empty()) {
            error(number, "an answer without a question");
            continue;
        }
        if (!normaliseAnswer(line.substr(1), &q.answer, &problem)) {
            error(number, problem);
            continue;
        }
        if (!wrapQuestion(question, &wrapped)) {
            error(blockStart, "the question does not fit in three lines of 35 characters");
            continue;
        }
        bool fits = true;
        for (const std::u32string& w : wrapped) {
            std::string cp1252;
            char32_t missing = 0;
            if (!toWindows1252(w, &cp1252, &missing)) {
                error(blockStart, "the question holds '" + utf8Of(missing) +
                                      "', which the game's font cannot show");
                fits = false;
                break;
            }
            q.lines.push_back(cp1252);
        }
        if (fits) quiz.questions.push_back(q);
    }
    endBlock(static_cast<int>(lines.size()) + 1);
    if (quiz.questions.empty() && quiz.errors.empty())
        quiz.errors.push_back(file + ":1: the file holds no question");
    return quiz;
}
