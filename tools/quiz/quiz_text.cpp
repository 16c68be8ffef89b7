/*
 * Turns the bytes of a quiz file into questions, collecting errors with their line numbers instead
 * of stopping at the first. readQuiz decodes the text, cuts it into trimmed lines and walks them
 * once, with blockStart, answered and question holding the state of the open block. The answer
 * line completes a block: its answer is normalised, then the gathered question is wrapped and
 * converted to Windows-1252. A question is kept only when all these steps succeed.
 */
#include "tools/quiz/quiz_text.h"

#include <sstream>

namespace {

// Counting the carriage return as blank lets trimmed() remove it from CRLF line ends, as
// splitLines() cuts at the line feed alone.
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
    // Starts with one line, so the text after the last line feed counts too, even when it is
    // empty.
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

bool wrapQuestion(const std::u32string& text, std::vector<std::u32string>* lines) {
    lines->clear();
    std::u32string line, word;
    auto place = [&]() {
        if (word.empty()) return true;
        if (word.size() > QUESTION_COLUMNS) return false;
        // With 30 characters on the line a word of 4 still fits (30 + 1 + 4 = 35), while one of 5
        // starts the next line.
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
        // Skipped before the empty-line test, so a comment inside a block does not end it.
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
        // Set before the checks, so that endBlock() does not report a refused answer a second time
        // as missing.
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
