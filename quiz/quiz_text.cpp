#include "quiz/quiz_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

bool isBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == 0xA0;
}

std::u32string trimmed(const std::u32string& s) {
    size_t from = 0, to = s.size();
    while (from < to && isBlank(s[from])) ++from;
    while (to > from && isBlank(s[to - 1])) --to;
    return s.substr(from, to - from);
}

// Lines end with LF, CR LF or a CR alone (old Mac files).
std::vector<std::u32string> splitLines(const std::u32string& text) {
    std::vector<std::u32string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (c == '\n' || c == '\r')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// UTF-16 with a byte order mark (Notepad's "Unicode"); false without the mark or when
// the rest is not UTF-16.
bool decodeUtf16(const std::string& bytes, std::u32string* text) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
    const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
    const bool little = b0 == 0xFF && b1 == 0xFE, big = b0 == 0xFE && b1 == 0xFF;
    if (!little && !big) return false;
    auto unit = [&](size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]),
                   b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(little ? a | b << 8 : a << 8 | b);
    };
    text->clear();
    for (size_t i = 2; i < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        if (u >= 0xDC00 && u <= 0xDFFF) return false;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 3 >= bytes.size()) return false;
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return false;
            text->push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
            i += 2;
        } else {
            text->push_back(u);
        }
    }
    return true;
}

// The line (from 1) of a byte offset: LF, CR LF and a lone CR end lines.
int lineOfOffset(const std::string& bytes, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < bytes.size(); ++i)
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    return line;
}

// The length of the text's longest word.
size_t longestWord(const std::u32string& text) {
    size_t longest = 0, run = 0;
    for (char32_t c : text) {
        run = isBlank(c) || c == '\n' ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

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

Quiz readQuiz(const std::string& bytes, const std::string& file, MessageLanguage language) {
    Quiz quiz;
    // "<file>:<line>: " as compilers say it, or "<file>, Zeile <line>: ".
    auto at = [&](int line) {
        return message(language, MessageId::AtLine, {file, std::to_string(line)});
    };
    auto say = [&](MessageId id, std::initializer_list<std::string> values = {}) {
        return message(language, id, values);
    };
    std::u32string text;
    if (decodeUtf16(bytes, &text)) {
        // Read as it is.
    } else if (!decodeUtf8(bytes, &text)) {
        bool holdsUtf8 = false;
        const size_t offset = firstNonUtf8(bytes, &holdsUtf8);
        if (holdsUtf8 || (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)) {
            // Partly UTF-8: read either way, part of it would reach the pupils garbled.
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(bytes[offset]));
            quiz.errors.push_back(at(lineOfOffset(bytes, offset)) +
                                  say(MessageId::MixedEncodings, {byte}));
            return quiz;
        }
        text = fromWindows1252(bytes);
        quiz.notes.push_back(say(MessageId::ReadAsWindows1252, {file}));
    }
    const std::vector<std::u32string> lines = splitLines(text);
    auto error = [&](int line, const std::string& what) { quiz.errors.push_back(at(line) + what); };
    std::u32string question;
    int blockStart = 0;
    bool answered = false;
    int answerLine = 0;
    std::map<std::string, int> asked; // a question's wrapped lines and where it starts
    // "# Schwierigkeit: schwer" and the like; other comments are left alone.
    auto readSetting = [&](const std::string& comment, int number) {
        const size_t colon = comment.find(':');
        if (colon == std::string::npos) return;
        std::string key, value;
        for (const char c : comment.substr(0, colon))
            if (c != ' ' && c != '\t')
                key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const char c : comment.substr(colon + 1))
            if (c != ' ' && c != '\t')
                value += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        QuizSettings& set = quiz.settings;
        bool ok = true;
        if (key == "schwierigkeit") {
            ok = parseDifficulty(value, &set.difficulty);
        } else if (key == "lernmodus") {
            ok = value == "ja" || value == "nein";
            set.learning = value == "ja";
        } else if (key == "spielregeln") {
            ok = value == "quiz" || value == "spiel";
            set.gameRules = value == "spiel";
        } else if (key == "monsteranhalten") {
            ok = value == "ja" || value == "nein";
            set.monsterKeys = value == "ja";
        } else if (key == "startwert") {
            ok = !value.empty() && value.size() <= 19 &&
                 value.find_first_not_of("0123456789") == std::string::npos;
            if (ok) set.seed = std::stoull(value);
        } else {
            return;
        }
        if (!ok) error(number, say(MessageId::SettingValue, {value, key}));
    };
    auto endBlock = [&](int lineNumber) {
        const std::string end = std::to_string(lineNumber - 1);
        if (blockStart != 0 && !answered) error(blockStart, say(MessageId::NoAnswerLine, {end}));
        blockStart = 0;
        answered = false;
        question.clear();
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::u32string line = trimmed(lines[i]);
        if (!line.empty() && line[0] == '#') {
            readSetting(utf8Of(line.substr(1)), number);
            continue;
        }
        if (line.empty()) {
            endBlock(number);
            continue;
        }
        if (blockStart == 0) blockStart = number;
        if (answered) {
            const std::string first = std::to_string(answerLine);
            error(number, line[0] == '=' ? say(MessageId::SecondAnswerLine, {first})
                                         : say(MessageId::TextAfterAnswer));
            continue;
        }
        if (line[0] != '=') {
            question += (question.empty() ? U"" : U" ") + line;
            continue;
        }
        answered = true;
        answerLine = number;
        QuizQuestion q;
        q.line = blockStart;
        std::string problem;
        std::vector<std::u32string> wrapped;
        if (question.empty()) {
            error(number, say(MessageId::AnswerWithoutQuestion));
            continue;
        }
        if (!normaliseAnswer(line.substr(1), &q.answer, &problem, language)) {
            error(number, problem);
            continue;
        }
        if (!wrapQuestion(question, &wrapped)) {
            const std::string longest = std::to_string(longestWord(question));
            error(blockStart, longestWord(question) > QUESTION_COLUMNS
                                  ? say(MessageId::WordTooLong, {longest})
                                  : say(MessageId::QuestionTooLong));
            continue;
        }
        bool fits = true;
        for (const std::u32string& w : wrapped) {
            std::string cp1252;
            char32_t missing = 0;
            if (!toWindows1252(w, &cp1252, &missing)) {
                const std::string shown = shownCharacter(missing);
                error(blockStart, say(MessageId::QuestionCharacter, {shown}));
                fits = false;
                break;
            }
            q.lines.push_back(cp1252);
        }
        if (!fits) continue;
        std::string key;
        for (const std::string& l : q.lines) key += l + "\n";
        const auto [first, isNew] = asked.emplace(key, blockStart);
        if (!isNew) {
            const std::string earlier = std::to_string(first->second);
            quiz.notes.push_back(at(blockStart) + say(MessageId::QuestionTwice, {earlier}));
        }
        quiz.questions.push_back(q);
    }
    endBlock(static_cast<int>(lines.size()) + 1);
    if (quiz.questions.empty() && quiz.errors.empty())
        quiz.errors.push_back(at(1) + say(MessageId::NoQuestion));
    return quiz;
}
