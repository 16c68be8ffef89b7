/*
 * Checks maze levels and describes them. checkLevel collects findings as text, from the reader's
 * own problems through a flood fill, the letter counts and the route, and checkLevelList does so
 * for the levels a list names; an empty result means nothing was found. reportOf measures a level
 * instead, and levelMap and reportText turn such reports into character maps and a Markdown table.
 * The standard --help and --version options are answered here too.
 */
#include "level_check.h"

#include "game/core/world_state.h"
#include "game/levels/level_file.h"
#include "route.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <utility>

namespace {

constexpr int START = 2;

} // namespace

// Findings add up, so one run shows several problems of a level. Only an unusable level ends the
// check early, and it then yields at least one finding, so a caller never takes it for a good one.
std::vector<std::string> checkLevel(const std::string& path) {
    const LevelData level = readLevelFile(path);
    std::vector<std::string> findings = level.problems;
    if (!level.usable) {
        if (findings.empty()) findings.push_back(path + ": the level cannot be played");
        return findings;
    }
    // Covers the whole grid, not just the level's square, so that the flood below can walk out
    // through a hole in the border.
    bool wall[GRID_SIZE][GRID_SIZE] = {};
    for (const LevelWall& w : level.walls) wall[w.x][w.y] = true;
    const int last = level.size - 1; // the border lies on cells 0 and size - 1
    if (wall[START][START]) findings.push_back(path + ": the start cell (2, 2) is a wall");
    for (const LevelObject& o : level.objects)
        if (safeCellOf(o.x) == START && safeCellOf(o.y) == START)
            findings.push_back(path + ":" + std::to_string(o.line) +
                               ": an object stands on the start cell (2, 2)");
    // Flood from the start through free cells; leaving the level's square or
    // standing on its border means the border has a hole.
    std::set<std::pair<int, int>> reached;
    // Used as a stack. The order of visits does not matter, since only the set of reached cells
    // and the open flag are used afterwards.
    std::vector<std::pair<int, int>> todo;
    if (!wall[START][START]) {
        reached.insert({START, START});
        todo.push_back({START, START});
    }
    bool open = false;
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        // With size 12, last is 11: reaching x = 0 or x = 11 means a border cell is free. The
        // flood goes on after that, so letters outside the border can count as reached too.
        if (x <= 0 || y <= 0 || x >= last || y >= last) open = true;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            // The grid test comes first because it guards the index into wall. Cells enter reached
            // when they are pushed, so none is pushed twice and the loop ends.
            if (!cellInGrid(nx, ny) || wall[nx][ny] || reached.count({nx, ny})) continue;
            reached.insert({nx, ny});
            todo.push_back({nx, ny});
        }
    }
    if (open) findings.push_back(path + ": the border does not close the maze around the start");
    // Letters: enough of each, and enough of them reachable.
    std::map<char, int> needed, present, reachable;
    // Repeated letters add up: ANNA needs two A and two N.
    for (char c : level.answer) ++needed[c];
    for (const LevelObject& o : level.objects) {
        if (o.kind != 'o') continue;
        ++present[o.letter];
        if (reached.count({safeCellOf(o.x), safeCellOf(o.y)})) ++reachable[o.letter];
    }
    for (const auto& [letter, count] : needed) {
        // A letter the maze lacks gets a count of 0 from the map's operator[]. Each letter yields
        // one finding at most: with two N needed, one present reports the shortage, while two
        // present and one reached reports the unreachable letter.
        if (present[letter] < count)
            findings.push_back(path + ": the answer needs " + std::to_string(count) + " x " +
                               letter + ", the maze holds " + std::to_string(present[letter]));
        else if (reachable[letter] < count)
            findings.push_back(path + ": letter " + letter + " cannot be reached from the start");
    }
    Route route;
    const std::string finding = routeFinding(level, &route);
    if (!finding.empty()) findings.push_back(path + ": " + finding);
    return findings;
}

LevelReport reportLevel(const std::string& path) {
    return reportOf(readLevelFile(path), path);
}

// The report keeps its own copy of the level, so it can be printed after the caller's is gone. An
// unusable level returns before the route search and the counts.
LevelReport reportOf(const LevelData& level, const std::string& name) {
    LevelReport r;
    r.path = name;
    r.level = level;
    if (!r.level.usable) return r;
    r.route = findRoute(r.level);
    for (const LevelObject& o : r.level.objects) (o.kind == 'o' ? r.letters : r.monsters) += 1;
    // Nine letters for a four-letter answer leave 5 decoys; the number is negative when the maze
    // holds fewer letters than the answer.
    r.decoys = r.letters - static_cast<int>(r.level.answer.size());
    return r;
}

// Later marks overwrite earlier ones: walls, then the route, then objects, then the start. A
// letter on the route therefore shows as the letter, not as a dot.
std::string levelMap(const LevelReport& r) {
    // Rows from the top (largest y) down, as the editor shows them; '#' wall, letters,
    // 'M' a monster, '@' the start, '.' the route, ' ' free.
    const int n = r.level.size;
    std::vector<std::string> rows(static_cast<size_t>(n), std::string(static_cast<size_t>(n), ' '));
    auto at = [&](int x, int y) -> char& {
        // Turns the y axis over: with n = 12, y = 11 is row 0 and y = 0 is row 11.
        return rows[static_cast<size_t>(n - 1 - y)][static_cast<size_t>(x)];
    };
    for (const LevelWall& w : r.level.walls)
        if (w.x < n && w.y < n) at(w.x, w.y) = '#';
    for (const auto& [x, y] : r.route.cells)
        if (x < n && y < n) at(x, y) = '.';
    for (const LevelObject& o : r.level.objects) {
        const int x = safeCellOf(o.x), y = safeCellOf(o.y);
        if (x < n && y < n) at(x, y) = o.kind == 'o' ? o.letter : 'M';
    }
    // Cell (2, 2) exists only from size 3 on.
    if (n > 2) at(2, 2) = '@';
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

// Lines without a name are skipped and a list that cannot be opened gives no paths, both silently;
// checkLevelList is the one that reports them. Names are taken relative to the list's folder.
std::vector<std::string> levelsOfList(const std::string& listPath) {
    std::vector<std::string> paths;
    std::ifstream in(listPath);
    const std::filesystem::path folder = std::filesystem::path(listPath).parent_path();
    for (std::string line; std::getline(in, line);) {
        const std::string name = firstWord(line);
        if (!name.empty()) paths.push_back((folder / name).string());
    }
    return paths;
}

std::vector<std::string> checkLevelList(const std::string& listPath) {
    std::vector<std::string> findings;
    std::ifstream in(listPath);
    if (!in) return {listPath + ": the level list cannot be opened"};
    const std::filesystem::path folder = std::filesystem::path(listPath).parent_path();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts blank lines too, so findings carry the line number an editor shows, and 0 after
        // the loop means that no line was read.
        ++number;
        const std::string name = firstWord(line);
        if (name.empty()) {
            findings.push_back(listPath + ":" + std::to_string(number) +
                               ": the line names no level file");
            continue;
        }
        // A name that is too long is reported, but its level is still checked.
        if (name.size() > MAX_FILE_NAME)
            findings.push_back(listPath + ":" + std::to_string(number) +
                               ": the file name is longer than 31 characters");
        for (const std::string& f : checkLevel((folder / name).string())) findings.push_back(f);
    }
    if (number == 0) findings.push_back(listPath + ": the level list is empty");
    return findings;
}

std::string reportText(const std::vector<LevelReport>& reports, bool maps) {
    std::string text =
        "| level | size | answer | letters | decoys | monsters | route cells | turns | "
        "est. s |\n|---|---|---|---|---|---|---|---|---|\n";
    char line[256];
    for (const LevelReport& r : reports) {
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
        // the name.
        const std::string name = r.path.substr(r.path.find_last_of('/') + 1);
        if (!r.route.found)
            std::snprintf(line, sizeof line, "| %s | %d | %s | %d | %d | %d | no route | | |\n",
                          name.c_str(), r.level.size - 1, r.level.answer.c_str(), r.letters,
                          r.decoys, r.monsters);
        else
            std::snprintf(line, sizeof line, "| %s | %d | %s | %d | %d | %d | %d | %d | %.0f |\n",
                          name.c_str(), r.level.size - 1, r.level.answer.c_str(), r.letters,
                          r.decoys, r.monsters, r.route.steps, r.route.turns, r.route.seconds);
        text += line;
    }
    if (!maps) return text;
    for (const LevelReport& r : reports) {
        const std::string name = r.path.substr(r.path.find_last_of('/') + 1);
        // The closing fence needs a line of its own, which holds because levelMap ends each row
        // with a line break.
        text += "\n### " + name + ": " + r.level.answer + "\n\n```\n" + levelMap(r) + "```\n";
    }
    return text;
}

// True means the word was answered and the caller should end; any other word prints nothing and is
// left to the caller.
bool answerStandardOption(const std::string& word, const char* usage, const char* program) {
    if (word == "--help")
        std::fputs(usage, stdout);
    else if (word == "--version")
        std::printf("%s 0.1.0\n", program);
    else
        return false;
    return true;
}
