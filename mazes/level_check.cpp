/*
 * Turns a level into a list of findings, and builds the report table and text maps from the same
 * level data. findLevelProblems does the work: it marks the walls in a grid, floods the free cells
 * from the start once, judges the letters by the cells that flood reached, and leaves route faults
 * to the route search. checkLevel and checkLevelList read files and put the path and line before
 * its texts. reportOf stores a level with its route and counts, so reportText and levelMap print
 * without searching again. No state is kept between calls.
 */
#include "mazes/level_check.h"

#include "levelfile/level_limits.h"
#include "levelfile/level_list_text.h"
#include "levelfile/level_read.h"
#include "levelfile/text_encoding.h"
#include "mazes/route.h"
#include "mazes/sight_lines.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

namespace {

// x and y stay -1 when the finding concerns no single cell; the callers set line, letter, german
// and the other facts afterwards.
LevelFinding finding(LevelFinding::Kind kind, std::string text, int x = -1, int y = -1) {
    LevelFinding f;
    f.kind = kind;
    f.text = std::move(text);
    f.x = x;
    f.y = y;
    return f;
}

// The cell on a relaxed route where it breaks the clean rule (a monster's start cell, or
// a letter that is not the next one of the answer): the one whose object, taken away,
// opens a clean route; else the first.
std::pair<int, int> unfairCell(const LevelData& level, const Route& route, bool monsters) {
    // Indexes into level.objects, in the order the route meets them. With monsters set it gathers
    // monsters only, otherwise wrong letters only.
    std::vector<size_t> breaking;
    // Letters already taken. A route may cross a cell again: for the answer ABA, coming back over
    // the first A must not count it as the third letter too.
    std::set<size_t> eaten;
    size_t next = 0;
    for (const auto& [x, y] : route.cells)
        for (size_t i = 0; i < level.objects.size(); ++i) {
            const LevelObject& o = level.objects[i];
            if (levelCellOf(o.x) != x || levelCellOf(o.y) != y || eaten.count(i)) continue;
            if (o.kind == 'm') {
                if (monsters) breaking.push_back(i);
            } else if (next < level.answer.size() && o.letter == level.answer[next]) {
                eaten.insert(i);
                ++next;
            } else if (!monsters) {
                breaking.push_back(i);
            }
        }
    // Also the result when the relaxed search gave no cells at all; -1, -1 means no cell to
    // highlight.
    if (breaking.empty()) return {-1, -1};
    auto cellOf = [&](size_t i) {
        return std::pair{levelCellOf(level.objects[i].x), levelCellOf(level.objects[i].y)};
    };
    // Takes the objects away one at a time from a fresh copy and searches again, so each candidate
    // costs a full route search. The earliest on the route that opens a clean way wins.
    for (size_t i : breaking) {
        LevelData without = level;
        without.objects.erase(without.objects.begin() + static_cast<std::ptrdiff_t>(i));
        if (findRoute(without, RouteRule::Clean).found) return cellOf(i);
    }
    // No single removal was enough, for example with two wrong letters one behind the other in the
    // same corridor.
    return cellOf(breaking.front());
}

// The bytes of Windows-1252 the game's font has no glyph for: controls and the five
// codes the code page leaves free.
bool fontLacks(unsigned char byte) {
    // The parameter must be unsigned: with a signed char, bytes from 0x80 up would be negative and
    // count as controls. A tab (0x09) counts as lacking too.
    return byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F ||
           byte == 0x90 || byte == 0x9D;
}

// A question line the game shows otherwise than it was written: UTF-8 text (the game
// reads its files as Windows-1252), or a byte without a glyph.
void checkQuestionLine(const std::string& line, int number, std::vector<LevelFinding>* found) {
    const std::string text = questionLineText(line);
    std::u32string points;
    // Pure ASCII is valid UTF-8 and reads the same in Windows-1252, so only a line with a byte of
    // 0x80 or more can be shown wrongly.
    const bool wide = std::any_of(text.begin(), text.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // A u with two dots is the bytes C3 BC in UTF-8, which Windows-1252 shows as two characters.
    // In Windows-1252 it is the single byte FC, which is not valid UTF-8, so such a line goes on
    // to the glyph test.
    if (wide && decodeUtf8(text, &points)) {
        LevelFinding f = finding(LevelFinding::Kind::QuestionUtf8, "");
        f.shown = utf8Of(fromWindows1252(text));
        f.text = "the question line is UTF-8 text; the game shows it as \"" + f.shown + "\"";
        f.line = number;
        found->push_back(f);
        // One finding is enough for such a line. The bytes of a UTF-8 character can themselves
        // lack a glyph (a capital A with an acute accent is C3 81) and would be reported a second
        // time below.
        return;
    }
    for (const char c : text)
        if (fontLacks(static_cast<unsigned char>(c))) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(c));
            LevelFinding f = finding(LevelFinding::Kind::QuestionByte,
                                     std::string("the question line holds the byte ") + hex +
                                         ", which the game's font cannot show");
            f.letter = c;
            f.line = number;
            found->push_back(f);
        }
}

} // namespace

// The findings come in a fixed order: file, question lines, start, border, letters, route,
// monsters. An empty result means that the level is usable and passed each of these checks.
std::vector<LevelFinding> findLevelProblems(const LevelData& level) {
    using Kind = LevelFinding::Kind;
    std::vector<LevelFinding> findings;
    for (const LevelProblem& p : level.problems) {
        LevelFinding f = finding(Kind::FileProblem, p.text);
        f.german = p.german;
        f.line = p.line;
        findings.push_back(f);
    }
    // The checks below index grids by the level's walls and size, so an unusable level stops here.
    // It leaves with at least one finding, even when the reader gave no reason, so that it cannot
    // look like a good one.
    if (!level.usable) {
        if (findings.empty()) {
            LevelFinding f = finding(Kind::FileProblem, "the level cannot be played");
            f.german = "das Level kann nicht gespielt werden";
            findings.push_back(f);
        }
        return findings;
    }
    // A level built in memory may have question lines without line numbers, as generateLevel's do;
    // the position counted from 1 stands in then.
    for (size_t i = 0; i < level.questionLines.size(); ++i)
        checkQuestionLine(level.questionLines[i],
                          i < level.questionLineNumbers.size() ? level.questionLineNumbers[i]
                                                               : static_cast<int>(i) + 1,
                          &findings);
    // Covers the whole grid and not just the level's square, because the flood below can get out
    // through a hole. Wall coordinates must lie inside the grid; they are not checked here.
    bool wall[LEVEL_GRID_CELLS][LEVEL_GRID_CELLS] = {};
    for (const LevelWall& w : level.walls) wall[w.x][w.y] = true;
    const int last = level.size - 1; // the border lies on cells 0 and size - 1
    if (wall[START_CELL][START_CELL])
        findings.push_back(
            finding(Kind::StartWall, "the start cell (2, 2) is a wall", START_CELL, START_CELL));
    // The player stands on the corner of four cells: a wall there fills half the view.
    for (const auto& [x, y] : START_CORNER_CELLS)
        if ((x != START_CELL || y != START_CELL) && wall[x][y])
            findings.push_back(finding(Kind::StartCorner,
                                       "a wall at (" + std::to_string(x) + ", " +
                                           std::to_string(y) +
                                           ") touches the start corner (2.0, 2.0)",
                                       x, y));
    for (const LevelObject& o : level.objects)
        if (levelCellOf(o.x) == START_CELL && levelCellOf(o.y) == START_CELL) {
            LevelFinding f = finding(Kind::StartObject, "an object stands on the start cell (2, 2)",
                                     START_CELL, START_CELL);
            f.line = o.line;
            findings.push_back(f);
        }
    // Flood from the start through free cells; leaving the level's square or
    // standing on its border means the border has a hole.
    std::set<std::pair<int, int>> reached;
    // Used as a stack, so the flood goes deep first. The order has no effect on which cells are
    // reached, only on which hole is reported.
    std::vector<std::pair<int, int>> todo;
    // With a wall on the start nothing is reached: no border finding follows, but each answer
    // letter that is present often enough is then reported as unreachable.
    if (!wall[START_CELL][START_CELL]) {
        reached.insert({START_CELL, START_CELL});
        todo.push_back({START_CELL, START_CELL});
    }
    std::pair<int, int> hole{-1, -1};
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        // With size 13 the border is cells 0 and 12. Only the first hole met is kept, and the
        // flood goes on past it, so a letter outside an open border still counts as reached.
        if ((x <= 0 || y <= 0 || x >= last || y >= last) && hole.first < 0) hole = {x, y};
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            // The grid test has to come first, as it guards the index into wall. Cells are marked
            // when they are pushed, so none is queued twice.
            if (!levelCellInGrid(nx, ny) || wall[nx][ny] || reached.count({nx, ny})) continue;
            reached.insert({nx, ny});
            todo.push_back({nx, ny});
        }
    }
    if (hole.first >= 0)
        findings.push_back(finding(Kind::BorderOpen,
                                   "the border does not close the maze around the start",
                                   hole.first, hole.second));
    // Letters: enough of each, and enough of them reachable.
    std::map<char, int> needed, present, reachable;
    // The first unreached cell of each letter, to give the finding a place.
    std::map<char, std::pair<int, int>> unreached;
    for (char c : level.answer) ++needed[c];
    for (const LevelObject& o : level.objects) {
        if (o.kind != 'o') continue;
        ++present[o.letter];
        const std::pair<int, int> cell{levelCellOf(o.x), levelCellOf(o.y)};
        if (reached.count(cell))
            ++reachable[o.letter];
        else if (!unreached.count(o.letter))
            unreached[o.letter] = cell;
    }
    // Counts matter, not just presence: ANNA needs two A and two N, so a maze with one N gives
    // LetterMissing with needed 2 and present 1. The [] lookups give 0 for a letter the maze does
    // not hold.
    for (const auto& [letter, count] : needed) {
        LevelFinding f;
        if (present[letter] < count) {
            f = finding(Kind::LetterMissing, "the answer needs " + std::to_string(count) + " x " +
                                                 letter + ", the maze holds " +
                                                 std::to_string(present[letter]));
        } else if (reachable[letter] < count) {
            // Here present is at least count but reachable is not, so some object of this letter
            // was left unreached and its cell is in the map.
            f = finding(Kind::LetterUnreachable,
                        std::string("letter ") + letter + " cannot be reached from the start",
                        unreached[letter].first, unreached[letter].second);
        } else {
            continue;
        }
        f.letter = letter;
        f.needed = count;
        f.present = present[letter];
        findings.push_back(f);
    }
    Route route;
    // An empty text means no complaint; route is filled either way and is used again for the
    // monsters below.
    const std::string text = routeFinding(level, &route);
    // Tested first because a route that is merely too long breaks no cell rule, so there is no
    // unfair cell to look for.
    if (route.found && route.personSeconds > MAX_PERSON_SECONDS) {
        LevelFinding f = finding(Kind::TooLong, text);
        f.seconds = route.personSeconds;
        findings.push_back(f);
    } else if (!text.empty()) {
        // Finds the cause by loosening one rule at a time: if opening the monsters' cells gives a
        // route, monsters are to blame, otherwise wrong letters are.
        const bool monsters = findRoute(level, RouteRule::MonsterCellsOpen).found;
        const Route relaxed =
            findRoute(level, monsters ? RouteRule::MonsterCellsOpen : RouteRule::AnyLetter);
        const auto [x, y] = unfairCell(level, relaxed, monsters);
        findings.push_back(
            finding(monsters ? Kind::MonsterOnRoute : Kind::WrongLetter, text, x, y));
    }
    if (route.found) {
        // A monster that walks straight onto the route at the start catches by luck.
        const std::set<std::pair<int, int>> onRoute(route.cells.begin(), route.cells.end());
        // Runs for a route that is too long as well, so one level can have both findings.
        for (size_t i = 0; i < level.objects.size(); ++i) {
            if (level.objects[i].kind != 'm') continue;
            const std::vector<std::pair<int, int>> walk = monsterFirstWalk(level, i);
            for (const auto& c : walk)
                if (onRoute.count(c)) {
                    // The walk begins at the monster's own cell, which is where the finding
                    // points, and not at the cell where it meets the route.
                    const auto [x, y] = walk.front();
                    LevelFinding f =
                        finding(Kind::MonsterWalksOnto,
                                "a monster at (" + std::to_string(x) + ", " + std::to_string(y) +
                                    ") walks onto the route on its first straight walk",
                                x, y);
                    f.line = level.objects[i].line;
                    findings.push_back(f);
                    // One finding per monster, however many route cells its walk touches.
                    break;
                }
        }
    }
    return findings;
}

std::vector<std::string> checkLevel(const std::string& path) {
    std::vector<std::string> lines;
    for (const LevelFinding& f : findLevelProblems(readLevelFile(path))) {
        // rfind from position 0 can match only at the start, so this is a prefix test. Without it
        // the path would stand twice in the line.
        if (f.kind == LevelFinding::Kind::FileProblem && f.text.rfind(path, 0) == 0)
            lines.push_back(f.text); // the reader names the file itself
        else
            lines.push_back(path + (f.line > 0 ? ":" + std::to_string(f.line) : std::string()) +
                            ": " + f.text);
    }
    return lines;
}

LevelReport reportLevel(const std::string& path) {
    return reportOf(readLevelFile(path), path);
}

LevelReport reportOf(const LevelData& level, const std::string& name) {
    LevelReport r;
    r.path = name;
    r.level = level;
    // An unusable level keeps its name and data, but the route stays not found and the counts stay
    // 0.
    if (!r.level.usable) return r;
    r.route = findRoute(r.level);
    // The condition picks which counter goes up; any kind other than 'o' counts as a monster.
    for (const LevelObject& o : r.level.objects) (o.kind == 'o' ? r.letters : r.monsters) += 1;
    // 9 letters for an answer of 6 leave 3 decoys. The number is negative when the maze holds
    // fewer letters than the answer.
    r.decoys = r.letters - static_cast<int>(r.level.answer.size());
    return r;
}

// Draws in layers, each over the one before: walls, route, objects, start. Changing the order
// would hide letters under route dots.
std::string levelMap(const LevelReport& r) {
    // Rows from the top (largest y) down, as the editor shows them; '#' wall, letters,
    // 'M' a monster, '@' the start, '.' the route, ' ' free.
    const int n = r.level.size;
    std::vector<std::string> rows(static_cast<size_t>(n), std::string(static_cast<size_t>(n), ' '));
    auto at = [&](int x, int y) -> char& {
        // Turns y upside down, since text runs downward: with n = 13, y = 12 is row 0 and y = 2 is
        // row 10.
        return rows[static_cast<size_t>(n - 1 - y)][static_cast<size_t>(x)];
    };
    for (const LevelWall& w : r.level.walls)
        if (w.x < n && w.y < n) at(w.x, w.y) = '#';
    for (const auto& [x, y] : r.route.cells)
        if (x < n && y < n) at(x, y) = '.';
    for (const LevelObject& o : r.level.objects) {
        const int x = levelCellOf(o.x), y = levelCellOf(o.y);
        if (x < n && y < n) at(x, y) = o.kind == 'o' ? o.letter : 'M';
    }
    // Below size 3 there is no cell (2, 2) to draw on.
    if (n > 2) at(2, 2) = '@';
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

// Skips what it cannot resolve: an unreadable list gives no paths and a bad entry is left out
// without a message. checkLevelList is the one that reports these.
std::vector<std::string> levelsOfList(const std::string& listPath) {
    std::vector<std::string> paths;
    std::vector<Piece> pieces;
    std::string problem, name;
    if (!readLevelList(listPath, &pieces, &problem)) return paths;
    // Names in the list are taken relative to the list's own folder, not the working directory.
    const std::filesystem::path folder = std::filesystem::path(listPath).parent_path();
    // levelNameAt counts levels from 1, so k runs up to and including pieces.size().
    for (int k = 1; k <= static_cast<int>(pieces.size()); ++k)
        if (levelNameAt(pieces, k, listPath.c_str(), &name, &problem))
            paths.push_back((folder / name).string());
    return paths;
}

std::vector<std::string> checkLevelList(const std::string& listPath) {
    std::vector<Piece> pieces;
    std::string problem, name;
    if (!readLevelList(listPath, &pieces, &problem)) return {problem};
    // Without this an empty list would give no findings, just like a list of good levels.
    if (pieces.empty()) return {listPath + ": the level list is empty"};
    std::vector<std::string> findings;
    const std::filesystem::path folder = std::filesystem::path(listPath).parent_path();
    for (int k = 1; k <= static_cast<int>(pieces.size()); ++k) {
        if (!levelNameAt(pieces, k, listPath.c_str(), &name, &problem)) {
            findings.push_back(problem);
            // A bad entry does not end the check; the levels after it are still read.
            continue;
        }
        for (const std::string& f : checkLevel((folder / name).string())) findings.push_back(f);
    }
    return findings;
}

std::string reportText(const std::vector<LevelReport>& reports, bool maps) {
    std::string text =
        "| level | size | answer | letters | decoys | monsters | route cells | turns | "
        "est. s | person s | share |\n|---|---|---|---|---|---|---|---|---|---|---|\n";
    char line[256];
    for (const LevelReport& r : reports) {
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
        // kept.
        const std::string name = r.path.substr(r.path.find_last_of('/') + 1);
        // Both forms fill the same eleven columns: without a route, "no route" takes the route
        // cells column and four blanks follow. The size shown is size - 1, the number the
        // generator calls n, so a level of 13 cells a side reads 12.
        if (!r.route.found)
            std::snprintf(line, sizeof line, "| %s | %d | %s | %d | %d | %d | no route | | | | |\n",
                          name.c_str(), r.level.size - 1, r.level.answer.c_str(), r.letters,
                          r.decoys, r.monsters);
        else
            std::snprintf(line, sizeof line,
                          "| %s | %d | %s | %d | %d | %d | %d | %d | %.0f | %.0f | %.0f %% |\n",
                          name.c_str(), r.level.size - 1, r.level.answer.c_str(), r.letters,
                          r.decoys, r.monsters, r.route.steps, r.route.turns, r.route.seconds,
                          r.route.personSeconds, 100 * r.route.personSeconds / LEVEL_CLOCK_SECONDS);
        text += line;
    }
    if (!maps) return text;
    for (const LevelReport& r : reports) {
        const std::string name = r.path.substr(r.path.find_last_of('/') + 1);
        // The map goes in a code block, because Markdown would otherwise fold its spaces and line
        // breaks.
        text += "\n### " + name + ": " + r.level.answer + "\n\n```\n" + levelMap(r) + "```\n";
    }
    return text;
}
