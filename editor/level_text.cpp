#include "level_text.h"

#include "levelfile/level_write.h"
#include "levelfile/text_encoding.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Leading and trailing blanks and control characters removed (bytes of UTF-8's
// multi-byte characters are all above them).
std::string trimmed(const std::string& s) {
    size_t from = 0, to = s.size();
    while (from < to && static_cast<unsigned char>(s[from]) <= 0x20) ++from;
    while (to > from && static_cast<unsigned char>(s[to - 1]) <= 0x20) --to;
    return s.substr(from, to - from);
}

// A text of the file as UTF-8: UTF-8 when the file's question was written so, else
// Windows-1252 as the game reads it.
std::string textOfFile(const std::string& bytes, bool utf8) {
    std::u32string text;
    if (utf8 && decodeUtf8(bytes, &text)) return utf8Of(text);
    return utf8Of(fromWindows1252(bytes));
}

// "Zeile N: Problem" in the reader's German.
std::string lineProblem(const LevelProblem& problem) {
    return problem.line > 0 ? "Zeile " + std::to_string(problem.line) + ": " + problem.german
                            : problem.german;
}

// What a file is when it is plainly no level text: empty, a picture, UTF-16 text or other
// binary data; empty for text.
std::string fileKindProblem(const std::string& bytes) {
    if (bytes.empty()) return "die Datei ist leer";
    const auto starts = [&](const char* magic, size_t length) {
        return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
    };
    if (starts("\x89PNG", 4) || starts("\xFF\xD8\xFF", 3) || starts("GIF8", 4))
        return "das ist eine Bilddatei, keine Level-Datei";
    if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2))
        return "das ist UTF-16-Text; eine Level-Datei ist Text in Windows-1252 (oder UTF-8)";
    const auto zeros = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\0'));
    if (zeros > 0) {
        // Every other byte zero: UTF-16 without its mark.
        if (zeros * 3 >= bytes.size())
            return "das ist wohl UTF-16-Text; eine Level-Datei ist Text in Windows-1252 (oder "
                   "UTF-8)";
        return "das ist keine Textdatei (sie enthält Null-Bytes)";
    }
    return {};
}

// A UTF-8 text in the file's code page, '?' for what it lacks.
std::string fileText(const std::string& text) {
    std::u32string points;
    if (!decodeUtf8(text, &points)) return text;
    std::string bytes;
    char32_t missing = 0;
    for (char32_t c : points) {
        std::string one;
        bytes += toWindows1252(std::u32string(1, c), &one, &missing) ? one : "?";
    }
    return bytes;
}

} // namespace

int textToInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < 1000000000) value = value * 10 + (text[i] - '0');
    return static_cast<int>(negative ? -value : value);
}

bool isWholeNumber(const std::string& text, int* value) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t digitsFrom = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == digitsFrom || i != text.size() || i - digitsFrom > 9) return false;
    *value = textToInt(text);
    return true;
}

std::string outsideWindows1252(const std::string& text) {
    std::u32string points, missing;
    if (!decodeUtf8(text, &points)) return {};
    for (char32_t c : points)
        if (!inWindows1252(c) && missing.find(c) == std::u32string::npos) missing += c;
    return utf8Of(missing);
}

LoadedLevel readEditorLevel(const std::string& bytes, const std::string& name) {
    LoadedLevel loaded;
    loaded.refusal = fileKindProblem(bytes);
    if (!loaded.refusal.empty()) return loaded;
    const LevelData data = parseLevel(bytes, name);
    if (!data.complete) {
        loaded.refusal =
            data.problems.empty() ? "keine Level-Datei" : lineProblem(data.problems.front());
        return loaded;
    }
    loaded.isLevel = true;
    // A level saved by a text editor in UTF-8 (non-ASCII bytes that decode as UTF-8)
    // keeps its umlauts; the game's own files are Windows-1252.
    std::string question;
    for (const std::string& line : data.questionLines) question += line + "\n";
    std::u32string decoded;
    const bool nonAscii =
        std::any_of(question.begin(), question.end(), [](char c) { return c & 0x80; });
    loaded.utf8 = nonAscii && decodeUtf8(question, &decoded);
    EditLevel& level = loaded.level;
    // What was not taken, in the file's line order.
    std::vector<std::pair<int, std::string>> skipped;
    for (size_t i = 0; i < data.questionLines.size(); ++i) {
        const int line = data.questionLineNumbers[i];
        if (i < 3)
            level.frage[i] = trimmed(textOfFile(data.questionLines[i], loaded.utf8));
        else
            skipped.push_back(
                {line, "Zeile " + std::to_string(line) + ": mehr als drei Fragezeilen"});
    }
    level.antwort = textOfFile(data.answer, loaded.utf8);
    for (const LevelProblem& p : data.problems) skipped.push_back({p.line, lineProblem(p)});
    std::stable_sort(skipped.begin(), skipped.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : skipped) loaded.skipped.push_back(std::move(entry.second));
    // Parts outside the grid (named among the problems) are not taken: they could be
    // neither seen nor removed, and saving drops them.
    level.n = data.size - 1;
    for (const LevelObject& o : data.objects) {
        const int x = levelCellOf(o.x), y = levelCellOf(o.y);
        if (x < 0 || y < 0 || x > level.n || y > level.n) continue;
        level.setObject(x, y, o.kind == 'm' ? MONSTER_OBJECT : std::clamp(o.model, 1, 26));
    }
    for (const LevelWall& w : data.walls)
        if (w.x >= 0 && w.y >= 0 && w.x <= level.n && w.y <= level.n) level.setWall(w.x, w.y, true);
    level.buildBorder(level.n);
    return loaded;
}

LevelData editorLevelData(const EditLevel& level) {
    LevelData data;
    for (const std::string& line : level.frage) data.questionLines.push_back(fileText(line));
    data.answer = fileText(level.antwort);
    data.size = level.n + 1;
    for (int x = 0; x < EDITOR_CELLS; ++x)
        for (int y = 0; y < EDITOR_CELLS; ++y) {
            const int o = level.object(x, y);
            if (o == NO_OBJECT) continue;
            LevelObject lo;
            lo.kind = o == MONSTER_OBJECT ? 'm' : 'o';
            lo.model = o == MONSTER_OBJECT ? 0 : o;
            lo.x = static_cast<float>(x) + 0.5f;
            lo.y = static_cast<float>(y) + 0.5f;
            if (lo.kind == 'o') lo.letter = static_cast<char>('A' + o - 1);
            data.objects.push_back(lo);
        }
    for (int x = 0; x < EDITOR_CELLS; ++x)
        for (int y = 0; y < EDITOR_CELLS; ++y)
            if (level.wall(x, y)) data.walls.push_back({x, y, 0});
    return data;
}

std::string writeEditorLevel(const EditLevel& level) {
    return levelFileText(editorLevelData(level));
}
