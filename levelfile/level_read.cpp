/*
 * Turns a level file's text into LevelData and gathers what is wrong with it as problems in two
 * languages instead of stopping at the first. splitPieces cuts the text into reads, and parseLevel
 * walks them once with a shared index: the question up to the ";" line, the answer, the size, then
 * one object or wall a line. If one of the first three parts is missing, parsing ends there; a bad
 * object or wall line only costs that line. Fields are found by their columns, not by separators,
 * so a shifted line gives other numbers.
 */
#include "levelfile/level_read.h"

#include "levelfile/answer_rule.h"
#include "platform/file_read.h"

#include <cmath>
#include <cstdlib>

namespace {

// The last column each line needs, plus one: a wall's y ends in column 4, the letter stands in
// column 18, a monster's angle ends in column 16.
constexpr size_t WALL_COLUMNS = 5;
constexpr size_t LETTER_COLUMNS = 19;
constexpr size_t MONSTER_COLUMNS = 17;

// A fixed list that depends on no locale and takes a negative char, which std::isspace may not be
// given without a cast.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

// Pieces of one line share its number, and those after the first are marked as continuation. A
// line feed at the end of the text adds no empty piece.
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
        // The line feed counts towards the 99: 98 characters and their line end are one piece,
        // while after 99 characters the line end becomes an empty continuation piece.
        while (i < raw.size() && taken < LEVEL_PIECE - 1) {
            const char c = raw[i++];
            // The CR is skipped before it is counted, so both kinds of line end cut a line at the
            // same place. A CR alone stays in the text.
            if (c == '\r' && i < raw.size() && raw[i] == '\n') continue; // CR LF is one line end
            ++taken;
            if (c == '\n') {
                ended = true;
                break;
            }
            p.text += c;
        }
        if (ended) ++line;
        midLine = !ended;
        pieces.push_back(std::move(p));
    }
    return pieces;
}

int columnInteger(const std::string& line, size_t from, size_t width, bool* ok) {
    // substr throws for a start beyond the end, so a short line gives an empty field, which has no
    // digits and sets *ok to false.
    const std::string field = from < line.size() ? line.substr(from, width) : std::string();
    size_t i = 0;
    while (i < field.size() && isSpace(field[i])) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    int value = 0;
    bool digits = false;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        digits = true;
        // Further digits are dropped from nine digits on, so value stays at 999999999 or less and
        // cannot overflow: "12345678901" gives 123456789.
        if (value < 100000000) value = value * 10 + (field[i] - '0');
    }
    if (ok != nullptr) *ok = digits;
    return negative ? -value : value;
}

float columnFraction(const std::string& line, size_t from, size_t width, bool* ok) {
    const std::string field = from < line.size() ? line.substr(from, width) : std::string();
    char* end = nullptr;
    const float value = std::strtof(field.c_str(), &end);
    // strtof also takes "inf" and "nan", and "1e99" overflows to infinity; none of them may become
    // a position.
    const bool parsed = end != field.c_str() && std::isfinite(value);
    if (ok != nullptr) *ok = parsed;
    return parsed ? value : 0.0f;
}

std::string firstWord(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    size_t j = i;
    while (j < text.size() && !isSpace(text[j])) ++j;
    return text.substr(i, j - i);
}

namespace {

// Collects a level's problems, each in English and in German.
struct Problems {
    // Holds references, so the level and the path must outlive it. Only the English text carries
    // the path and the line; the German one leaves them to the separate line number.
    LevelData& level;
    const std::string& path;
    void operator()(int line, const std::string& english, const std::string& german) const {
        level.problems.push_back(
            {path + ":" + std::to_string(line) + ": " + english, german, line});
    }
};

std::string cell(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Skips the later pieces of a line longer than 99 characters.
void skipContinuations(const std::vector<Piece>& pieces, size_t* i) {
    while (*i < pieces.size() && pieces[*i].continuation) ++*i;
}

// Every read up to the first line that begins with ";"; false when none ends it.
bool readQuestionBlock(const std::vector<Piece>& pieces, size_t* i, LevelData& level,
                       const Problems& problem) {
    // A ";" that happens to begin a continuation piece is still question text; only one at the
    // start of a real line ends the block.
    while (*i < pieces.size() &&
           !(!pieces[*i].text.empty() && pieces[*i].text[0] == ';' && !pieces[*i].continuation)) {
        // Both vectors grow together, so entry i of one belongs to entry i of the other;
        // notePartsOutsideTheGrid relies on it.
        level.questionLineNumbers.push_back(pieces[*i].line);
        level.questionLines.push_back(pieces[(*i)++].text);
    }
    if (*i == pieces.size()) {
        problem(pieces.empty() ? 1 : pieces.back().line,
                "no line beginning with ';' ends the question",
                "keine Zeile mit „;“ am Anfang beendet die Frage");
        return false;
    }
    ++*i;
    skipContinuations(pieces, i); // the rest of a long ";" line
    return true;
}

// The answer's first word and the size in columns 0-1. False when the file ends before
// them; answerOk and sizeOk say whether each can be played.
bool readAnswerAndSize(const std::vector<Piece>& pieces, size_t* i, LevelData& level,
                       const Problems& problem, bool* answerOk, bool* sizeOk) {
    if (*i >= pieces.size()) {
        // back() needs a piece to exist, which holds here because readQuestionBlock has already
        // found the ";" line.
        problem(pieces.back().line, "the file ends before the answer line",
                "die Datei endet vor der Antwortzeile");
        return false;
    }
    const Piece& answerLine = pieces[(*i)++];
    level.answer = firstWord(answerLine.text);
    // An unplayable answer is kept and reading goes on, so that the problems of the lines after it
    // are reported too.
    const std::string why = answerProblem(level.answer);
    *answerOk = why.empty();
    if (!*answerOk)
        problem(answerLine.line, why, answerProblem(level.answer, MessageLanguage::German));
    skipContinuations(pieces, i);
    if (*i >= pieces.size()) {
        problem(answerLine.line, "the file ends before the size line",
                "die Datei endet vor der Größenzeile");
        return false;
    }
    const Piece& sizeLine = pieces[(*i)++];
    // Only two columns are read: "100" gives 10. A size out of range stays in level.size with
    // *sizeOk false. The rest of a long size line is left to parseLevel's loop, which reports it.
    level.size = columnInteger(sizeLine.text, 0, 2, sizeOk);
    if (!*sizeOk)
        problem(sizeLine.line, "the size line holds no number in its columns 0-1",
                "die Größenzeile hat in den Spalten 0-1 keine Zahl");
    else if (level.size < 1 || level.size > MAX_LEVEL_SIZE) {
        problem(sizeLine.line, "size " + std::to_string(level.size) + " is outside 1 to 34",
                "die Größe " + std::to_string(level.size) + " liegt nicht zwischen 1 und 34");
        *sizeOk = false;
    }
    return true;
}

// An "o" (letter) or "m" (monster) line by its fixed columns.
void readObjectLine(const Piece& p, LevelData& level, const Problems& problem) {
    const std::string& s = p.text;
    LevelObject o;
    o.kind = s[0];
    o.line = p.line;
    const size_t needed = o.kind == 'o' ? LETTER_COLUMNS : MONSTER_COLUMNS;
    // This must come before the fields are read, since s[18] is taken without another check. "o 1
    // 12.5  3.0  90 A" has just the 19 columns: model 1, x 12.5, y 3.0, angle 90, letter A.
    if (s.size() < needed) {
        problem(p.line,
                std::string(o.kind == 'o' ? "letter" : "monster") + " line shorter than its " +
                    std::to_string(needed) + " columns",
                std::string(o.kind == 'o' ? "Buchstaben" : "Monster") + "zeile kürzer als ihre " +
                    std::to_string(needed) + " Spalten");
        return;
    }
    bool okModel, okX, okY, okAngle;
    o.model = columnInteger(s, 1, 2, &okModel);
    o.x = columnFraction(s, 4, 4, &okX);
    o.y = columnFraction(s, 9, 4, &okY);
    o.angle = columnInteger(s, 14, 3, &okAngle);
    if (o.kind == 'o') o.letter = s[18];
    const std::string model = std::to_string(o.model);
    // The first check that fails gives the line's only problem and drops the object. The full
    // table comes last, so a faulty line takes none of the 19 places and is reported for its own
    // fault. Model 3 must carry the letter C ('A' + 3 - 1).
    if (!okModel || !okX || !okY || !okAngle)
        problem(p.line, "object line with a field that is not a number",
                "Objektzeile mit einem Feld, das keine Zahl ist");
    else if (o.kind == 'o' && (o.model < 1 || o.model > 26))
        problem(p.line, "letter model " + model + " is outside 1 to 26",
                "Buchstabenmodell " + model + " liegt nicht zwischen 1 und 26");
    else if (o.kind == 'o' && o.letter != 'A' + o.model - 1)
        problem(p.line, std::string("letter '") + o.letter + "' does not match model " + model,
                std::string("Buchstabe „") + o.letter + "“ passt nicht zu Modell " + model);
    else if (o.kind == 'm' && o.model != 0)
        problem(p.line, "monster model " + model + " is not 0",
                "Monstermodell " + model + " ist nicht 0");
    else if (!(o.x >= 0.0f && o.x < LEVEL_GRID_CELLS && o.y >= 0.0f && o.y < LEVEL_GRID_CELLS))
        problem(p.line, "object position outside the cells 0 to 34",
                "Objektposition außerhalb der Felder 0 bis 34");
    else if (o.angle < 0 || o.angle > 359)
        problem(p.line, "turn angle " + std::to_string(o.angle) + " is outside 0 to 359",
                "Drehwinkel " + std::to_string(o.angle) + " liegt nicht zwischen 0 und 359");
    else if (static_cast<int>(level.objects.size()) == MAX_LEVEL_OBJECTS)
        problem(p.line, "a twentieth object: only 19 fit, the line is skipped",
                "ein zwanzigstes Objekt: nur 19 passen, die Zeile wird übersprungen");
    else
        level.objects.push_back(o);
}

// A wall line: x in columns 0-1, y in columns 3-4.
void readWallLine(const Piece& p, LevelData& level, const Problems& problem) {
    const std::string& s = p.text;
    // "12  7" is the wall cell (12, 7); column 2 is not looked at. The bound tested below is the
    // game's grid of 35 cells, not the level's own size, so a wall beyond the size is still kept.
    if (s.size() < WALL_COLUMNS) {
        problem(p.line, "wall line shorter than its 5 columns",
                "Mauerzeile kürzer als ihre 5 Spalten");
        return;
    }
    bool okX, okY;
    LevelWall w;
    w.x = columnInteger(s, 0, 2, &okX);
    w.y = columnInteger(s, 3, 2, &okY);
    w.line = p.line;
    if (!okX || !okY)
        problem(p.line, "wall line without a number in columns 0-1 or 3-4",
                "Mauerzeile ohne Zahl in den Spalten 0-1 oder 3-4");
    else if (!levelCellInGrid(w.x, w.y))
        problem(p.line, "wall cell " + cell(w.x, w.y) + " is outside 0 to 34",
                "das Mauerfeld " + cell(w.x, w.y) + " liegt außerhalb von 0 bis 34");
    else
        level.walls.push_back(w);
}

} // namespace

namespace {

// Question lines the game cuts, and walls and objects beyond the level's size: the game
// never shows them, an editor cannot reach them. Warnings; the level stays as read.
void notePartsOutsideTheGrid(LevelData& level, const Problems& problem) {
    const std::string columns = std::to_string(QUESTION_COLUMNS);
    for (size_t i = 0; i < level.questionLines.size(); ++i)
        if (questionLineText(level.questionLines[i]).size() > QUESTION_COLUMNS)
            problem(level.questionLineNumbers[i],
                    "question line longer than " + columns +
                        " characters: the game shows the first " + columns,
                    "Fragezeile länger als " + columns +
                        " Zeichen: das Spiel zeigt nur die ersten " + columns);
    // With size 10 the last cell is 9: a wall at (10, 3) is reported, one at (9, 3) is not.
    // Negative cells need no test, as the line readers have refused them.
    const int last = level.size - 1;
    const std::string grid = " is outside the level's grid 0 to " + std::to_string(last);
    const std::string gitter = " liegt außerhalb des Gitters 0 bis " + std::to_string(last);
    for (const LevelWall& w : level.walls)
        if (w.x > last || w.y > last)
            problem(w.line, "the wall " + cell(w.x, w.y) + grid,
                    "die Mauer " + cell(w.x, w.y) + gitter);
    for (const LevelObject& o : level.objects) {
        // Truncated to the cell: with size 10 an object at 9.9 lies in cell 9 and is inside, one
        // at 10.0 is outside.
        const int x = levelCellOf(o.x), y = levelCellOf(o.y);
        if (x <= last && y <= last) continue;
        const bool letter = o.kind == 'o';
        problem(o.line,
                (letter ? std::string("the letter ") + o.letter + " at "
                        : std::string("the monster at ")) +
                    cell(x, y) + grid,
                (letter ? std::string("der Buchstabe ") + o.letter + " bei "
                        : std::string("das Monster bei ")) +
                    cell(x, y) + gitter);
    }
}

} // namespace

LevelData parseLevel(const std::string& text, const std::string& path) {
    LevelData level;
    const std::vector<Piece> pieces = splitPieces(text);
    // Bound to the level that is returned, so each problem reported through it lands in the result
    // in the order it was found.
    const Problems problem{level, path};
    size_t i = 0;
    bool answerOk = false, sizeOk = false;
    if (!readQuestionBlock(pieces, &i, level, problem) ||
        !readAnswerAndSize(pieces, &i, level, problem, &answerOk, &sizeOk))
        return level;
    for (; i < pieces.size(); ++i) {
        // The order of the tests matters: a continuation could begin with "o" or "m" and be taken
        // for an object, and the test for an empty line makes sure that p.text[0] exists. The rest
        // counts as a wall, also an "o" line with a blank before it.
        const Piece& p = pieces[i];
        if (p.continuation)
            problem(p.line, "line longer than 99 characters: the rest is skipped",
                    "Zeile länger als 99 Zeichen: der Rest wird übersprungen");
        else if (firstWord(p.text).empty())
            problem(p.line, "empty line skipped", "leere Zeile übersprungen");
        else if (p.text[0] == 'o' || p.text[0] == 'm')
            readObjectLine(p, level, problem);
        else
            readWallLine(p, level, problem);
    }
    // Without a valid size there is no grid to measure against, and each wall might be reported
    // for nothing.
    if (sizeOk) notePartsOutsideTheGrid(level, problem);
    // A bad answer leaves the level complete but not usable. Problems in wall or object lines
    // change neither.
    level.complete = sizeOk;
    level.usable = answerOk && sizeOk;
    return level;
}

LevelData readLevelFile(const std::string& path) {
    std::string text, problem;
    if (!readFileBounded(path, MAX_LEVEL_FILE_BYTES, &text, &problem)) {
        LevelData level;
        level.problems.push_back({path + ": the level file " + problem,
                                  "die Datei kann nicht gelesen werden: " + problem, 0});
        return level;
    }
    return parseLevel(text, path);
}
