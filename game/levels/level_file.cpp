/*
 * Turns the text of a level file into a LevelData with its question, answer, size, objects and
 * walls. The raw text is first cut into pieces, then parseLevel walks them once in file order:
 * question, ";" line, answer, size, and after that object and wall lines mixed. Fields sit at
 * fixed columns and are read by the column helpers, which report failure through ok. A bad object
 * or wall line costs only itself and adds a problem, while a bad answer or size makes the level
 * unusable.
 */
#include "game/levels/level_file.h"

#include "game/core/world_state.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Least lengths that reach the last column read: a wall's y ends in column 4, a monster's angle in
// column 16, and a letter object has its letter in column 18.
constexpr size_t WALL_COLUMNS = 5;
constexpr size_t LETTER_COLUMNS = 19;
constexpr size_t MONSTER_COLUMNS = 17;

// One read of the game's line reader: at most 99 characters, ending after a line end.
struct Piece {
    std::string text; // without its line end
    int line = 0;     // the file line it comes from, from 1
    bool continuation = false; // a later piece of a line longer than 99 characters
};

// Line ends count towards the 99 characters. A line of 98 characters and its '\n' is one piece;
// with 99 characters the '\n' falls into a second piece, which is empty and marked as a
// continuation.
std::vector<Piece> splitPieces(const std::string& raw) {
    std::vector<Piece> pieces;
    int line = 1;
    bool midLine = false;
    size_t i = 0;
    while (i < raw.size()) {
        Piece p;
        p.line = line;
        p.continuation = midLine;
        size_t taken = 0;
        bool ended = false;
        while (i < raw.size() && taken < LEVEL_PIECE - 1) {
            const char c = raw[i++];
            ++taken;
            if (c == '\n') {
                ended = true;
                break;
            }
            // The CR is dropped from the text but has already been counted in taken. A CR without
            // LF after it stays in the text.
            if (c == '\r' && i < raw.size() && raw[i] == '\n') continue; // CR LF is a line end
            p.text += c;
        }
        // The number moves on only at a real line end, so all pieces of a long line report the
        // same line.
        if (ended) ++line;
        midLine = !ended;
        pieces.push_back(std::move(p));
    }
    return pieces;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

} // namespace

// Skips blanks, takes an optional sign and stops at the first character that is not a digit, so
// "7x" gives 7. ok becomes false only when there is no digit at all; it may be null.
int columnInteger(const std::string& line, size_t from, size_t width, bool* ok) {
    // substr throws when from lies beyond the end, so a short line yields an empty field instead.
    const std::string field = from < line.size() ? line.substr(from, width) : std::string();
    size_t i = 0;
    while (i < field.size() && isSpace(field[i])) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    int value = 0;
    bool digits = false;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        digits = true;
        // Keeps value within nine digits, at most 999999999, so it cannot overflow an int; further
        // digits are read and dropped.
        if (value < 100000000) value = value * 10 + (field[i] - '0');
    }
    if (ok != nullptr) *ok = digits;
    return negative ? -value : value;
}

float columnFraction(const std::string& line, size_t from, size_t width, bool* ok) {
    const std::string field = from < line.size() ? line.substr(from, width) : std::string();
    char* end = nullptr;
    // The field is a copy of just these columns, so strtof cannot run on into the next one. An end
    // still at the start means no number was found; infinities and NaN are refused as well.
    const float value = std::strtof(field.c_str(), &end);
    const bool parsed = end != field.c_str() && std::isfinite(value);
    if (ok != nullptr) *ok = parsed;
    return parsed ? value : 0.0f;
}

// Gives an empty string when the text is empty or all blanks, which parseLevel uses to detect
// missing answers and empty lines.
std::string firstWord(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    size_t j = i;
    while (j < text.size() && !isSpace(text[j])) ++j;
    return text.substr(i, j - i);
}

LevelData parseLevel(const std::string& text, const std::string& path) {
    LevelData level;
    const std::vector<Piece> pieces = splitPieces(text);
    auto problem = [&](int line, const std::string& what) {
        level.problems.push_back(path + ":" + std::to_string(line) + ": " + what);
    };
    size_t i = 0;
    // The question block: every read up to the first line that begins with ";".
    while (i < pieces.size() && !(pieces[i].text.size() > 0 && pieces[i].text[0] == ';' && !pieces[i].continuation))
        level.questionLines.push_back(pieces[i++].text);
    if (i == pieces.size()) {
        problem(pieces.empty() ? 1 : pieces.back().line, "no line beginning with ';' ends the question");
        return level;
    }
    ++i;
    while (i < pieces.size() && pieces[i].continuation) ++i; // the rest of a long ";" line
    if (i >= pieces.size()) {
        problem(pieces.back().line, "the file ends before the answer line");
        return level;
    }
    const Piece& answerLine = pieces[i++];
    level.answer = firstWord(answerLine.text);
    // Parsing goes on after a bad answer, so the problems of the later lines are still collected;
    // answerOk is remembered for the verdict at the end.
    bool answerOk = !level.answer.empty() && level.answer.size() <= MAX_ANSWER_LETTERS;
    for (char c : level.answer) answerOk = answerOk && c >= 'A' && c <= 'Z';
    if (level.answer.empty()) problem(answerLine.line, "the answer line holds no word");
    else if (level.answer.size() > MAX_ANSWER_LETTERS)
        problem(answerLine.line, "the answer '" + level.answer + "' is longer than 11 letters");
    else if (!answerOk) problem(answerLine.line, "the answer '" + level.answer + "' is not made of the capital letters A-Z");
    while (i < pieces.size() && pieces[i].continuation) ++i;
    if (i >= pieces.size()) {
        problem(answerLine.line, "the file ends before the size line");
        return level;
    }
    const Piece& sizeLine = pieces[i++];
    bool sizeOk = false;
    // Only two columns count: "345" is read as size 34.
    level.size = columnInteger(sizeLine.text, 0, 2, &sizeOk);
    if (!sizeOk) problem(sizeLine.line, "the size line holds no number in its columns 0-1");
    else if (level.size < 1 || level.size > MAX_LEVEL_SIZE) {
        problem(sizeLine.line, "size " + std::to_string(level.size) + " is outside 1 to 34");
        sizeOk = false;
    }

    for (; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        const std::string& s = p.text;
        if (p.continuation) {
            problem(p.line, "line longer than 99 characters: the rest is skipped");
            continue;
        }
        // Also guarantees that s[0] exists for the test below.
        if (firstWord(s).empty()) {
            problem(p.line, "empty line skipped");
            continue;
        }
        // Column 0 decides the kind of line: 'o' or 'm' is an object, anything else is read as a
        // wall.
        if (s[0] == 'o' || s[0] == 'm') {
            LevelObject o;
            o.kind = s[0];
            o.line = p.line;
            const size_t needed = o.kind == 'o' ? LETTER_COLUMNS : MONSTER_COLUMNS;
            if (s.size() < needed) {
                problem(p.line, std::string(o.kind == 'o' ? "letter" : "monster") + " line shorter than its " +
                                    std::to_string(needed) + " columns");
                continue;
            }
            bool okModel, okX, okY, okAngle;
            // "o 3 12.5 07.5 090 C" gives model 3, x 12.5, y 7.5, angle 90 and letter C. Columns
            // 3, 8, 13 and 17 only separate the fields and are not looked at.
            o.model = columnInteger(s, 1, 2, &okModel);
            o.x = columnFraction(s, 4, 4, &okX);
            o.y = columnFraction(s, 9, 4, &okY);
            o.angle = columnInteger(s, 14, 3, &okAngle);
            // Column 18 exists because the length check above demanded 19 characters of a letter
            // line.
            if (o.kind == 'o') o.letter = s[18];
            if (!okModel || !okX || !okY || !okAngle) {
                problem(p.line, "object line with a field that is not a number");
                continue;
            }
            if (o.kind == 'o' && (o.model < 1 || o.model > 26)) {
                problem(p.line, "letter model " + std::to_string(o.model) + " is outside 1 to 26");
                continue;
            }
            // Model 1 goes with 'A', so model 3 needs 'A' + 3 - 1 = 'C'.
            if (o.kind == 'o' && o.letter != 'A' + o.model - 1) {
                problem(p.line, std::string("letter '") + o.letter + "' does not match model " + std::to_string(o.model));
                continue;
            }
            if (o.kind == 'm' && o.model != 0) {
                problem(p.line, "monster model " + std::to_string(o.model) + " is not 0");
                continue;
            }
            if (!(o.x >= 0.0f && o.x < GRID_SIZE && o.y >= 0.0f && o.y < GRID_SIZE)) {
                problem(p.line, "object position outside the cells 0 to 34");
                continue;
            }
            if (o.angle < 0 || o.angle > 359) {
                problem(p.line, "turn angle " + std::to_string(o.angle) + " is outside 0 to 359");
                continue;
            }
            // Tested last, so lines refused above do not use up one of the 19 places.
            if (static_cast<int>(level.objects.size()) == MAX_LEVEL_OBJECTS) {
                problem(p.line, "a twentieth object: only 19 fit, the line is skipped");
                continue;
            }
            level.objects.push_back(o);
        } else {
            if (s.size() < WALL_COLUMNS) {
                problem(p.line, "wall line shorter than its 5 columns");
                continue;
            }
            bool okX, okY;
            LevelWall w;
            w.x = columnInteger(s, 0, 2, &okX);
            w.y = columnInteger(s, 3, 2, &okY);
            w.line = p.line;
            if (!okX || !okY) {
                problem(p.line, "wall line without a number in columns 0-1 or 3-4");
                continue;
            }
            // loadLevel uses these two numbers as grid indices without another check.
            if (!cellInGrid(w.x, w.y)) {
                problem(p.line, "wall cell (" + std::to_string(w.x) + ", " + std::to_string(w.y) +
                                    ") is outside 0 to 34");
                continue;
            }
            level.walls.push_back(w);
        }
    }
    // Skipped object and wall lines do not count here: such a level stays playable without them.
    level.usable = answerOk && sizeOk;
    return level;
}

LevelData readLevelFile(const std::string& path) {
    // Binary mode hands over the line ends as stored, and splitPieces deals with CR LF itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LevelData level;
        level.problems.push_back(path + ": the level file cannot be opened");
        return level;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseLevel(text.str(), path);
}
