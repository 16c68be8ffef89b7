/*
 * Edits the grid under rules that paintCell holds for a single cell; a refused edit returns false
 * and leaves the level as it was. clearRegion and pasteRegion go through paintCell cell by cell,
 * and moveRegion chains copy, clear and paste, so a region obeys the same limits as a click.
 * Resizing, moving one object and generating make their own checks and then write the cells
 * directly. Nothing here records a step to undo.
 */
#include "edit_rules.h"

#include "levelfile/answer_rule.h"
#include "levelfile/level_limits.h"
#include "levelfile/text_encoding.h"
#include "mazes/maze_generator.h"
#include "mazes/pack_plan.h"
#include "mazes/route.h"

#include <algorithm>

// Scans the whole grid, not just cells 0..n, so an object outside the level's size counts towards
// the limit too.
int objectCount(const EditLevel& level) {
    int count = 0;
    for (int x = 0; x < EDITOR_CELLS; ++x)
        for (int y = 0; y < EDITOR_CELLS; ++y) count += level.object(x, y) != NO_OBJECT;
    return count;
}

bool paintCell(EditLevel& level, EditTool tool, int letter, EditButton button, int x, int y) {
    // Only the level's own cells 0..n: a stroke dragged past the grid's edge stops there.
    if (x < 0 || y < 0 || x > level.n || y > level.n || !EditLevel::inGrid(x, y)) return false;
    const bool wall = level.wall(x, y), border = level.border(x, y);
    const int object = level.object(x, y);
    if (level.isStart(x, y)) {
        // What stands on the start cell would kill the player on arrival: Clear takes it
        // away; nothing can be put there.
        if (button != EditButton::Clear || !(object != NO_OBJECT || (wall && !border)))
            return false;
        // The tool isn't looked at for the start cell: clearing with any of them removes object
        // and inner wall together.
        level.setObject(x, y, NO_OBJECT);
        if (!border) level.setWall(x, y, false);
        return true;
    }
    switch (tool) {
    case EditTool::Wall:
        if (object != NO_OBJECT) return false;
        if (button == EditButton::Put) {
            if (wall) return false;
            level.setWall(x, y, true);
            return true;
        }
        if (border || !wall) return false;
        level.setWall(x, y, false);
        return true;
    case EditTool::Monster:
    case EditTool::Letter: {
        const bool monster = tool == EditTool::Monster;
        // A letter stroke neither overwrites nor clears a monster, and the other way round; the
        // cell has to be emptied with its own tool first.
        const bool otherKind = object != NO_OBJECT && (object == MONSTER_OBJECT) != monster;
        if (wall || otherKind) return false;
        if (button == EditButton::Clear) {
            if (object == NO_OBJECT) return false;
            level.setObject(x, y, NO_OBJECT);
            return true;
        }
        // Letters are stored from 1, so C comes in as 2 and is held as 3. The clamp stops at 26,
        // because 27 would be a monster.
        const int wanted = monster ? MONSTER_OBJECT : std::clamp(letter, 0, 25) + 1;
        if (object == wanted) return false;
        // Changing B to C adds no object, so the limit is tested only when the cell was empty.
        if (object == NO_OBJECT && objectCount(level) >= MAX_LEVEL_OBJECTS) return false;
        level.setObject(x, y, wanted);
        return true;
    }
    }
    return false;
}

bool moveObject(EditLevel& level, int fx, int fy, int tx, int ty) {
    if (!level.inside(fx, fy) || !level.inside(tx, ty) || level.isStart(tx, ty)) return false;
    // Dropping an object on its own cell is refused here as well, since the target is occupied;
    // otherwise the clearing below would delete it.
    if (!level.hasObject(fx, fy) || level.hasObject(tx, ty) || level.wall(tx, ty)) return false;
    level.setObject(tx, ty, level.object(fx, fy));
    level.setObject(fx, fy, NO_OBJECT);
    return true;
}

bool resizeLevel(EditLevel& level, int newN, int dx, int dy) {
    if (!level.hasLevel() || newN < MIN_EDITOR_SIZE || newN > MAX_EDITOR_SIZE ||
        newN >= EDITOR_CELLS)
        return false;
    // The copy is needed because the grid is wiped before the old cells are read.
    const EditLevel old = level;
    level.clearGrid();
    level.n = newN;
    level.buildBorder(newN);
    // Starts at 1 and ends before old.n, so the old ring isn't carried along. Going from 12 to 10
    // without a shift, columns 10 and 11 fail the inside test and are lost; with dx = -2 they land
    // on 8 and 9.
    for (int x = 1; x < old.n; ++x)
        for (int y = 1; y < old.n; ++y) {
            const int nx = x + dx, ny = y + dy;
            if (!level.inside(nx, ny)) continue;
            level.setWall(nx, ny, old.wall(x, y) && !old.border(x, y));
            level.setObject(nx, ny, old.object(x, y));
        }
    return true;
}

void makeNewLevel(EditLevel& level, int n) {
    level.clearGrid();
    for (std::string& line : level.frage) line.clear();
    level.antwort.clear();
    level.n = n;
    level.buildBorder(n);
}

// A wall wins over an object on the same cell, and border cells read as walls. Letter C gives
// LETTER_KIND + 3; pasteRegion subtracts one more to get paintCell's 2.
int cellKind(const EditLevel& level, int x, int y) {
    if (level.wall(x, y)) return WALL_KIND;
    if (level.monster(x, y)) return MONSTER_KIND;
    const int letter = level.letter(x, y);
    return letter != 0 ? LETTER_KIND + letter : FREE_KIND;
}

GridClip copyRegion(const EditLevel& level, int x, int y, int w, int h) {
    // The level's part of the region.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // With x = -2 and w = 5 the columns run from 0 to 2, so the clip is 3 wide. Without a level n
    // is -1 and the clip stays empty.
    const int x1 = std::min(x + w - 1, level.n), y1 = std::min(y + h - 1, level.n);
    GridClip clip;
    if (x1 < x0 || y1 < y0) return clip;
    clip.width = x1 - x0 + 1;
    clip.height = y1 - y0 + 1;
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx) clip.kinds.push_back(cellKind(level, cx, cy));
    return clip;
}

// Each tool clears only its own kind, so all three are tried on every cell; paintCell ignores
// cells outside the level.
void clearRegion(EditLevel& level, int x, int y, int w, int h) {
    for (int cy = y; cy < y + h; ++cy)
        for (int cx = x; cx < x + w; ++cx)
            for (const EditTool tool : {EditTool::Wall, EditTool::Letter, EditTool::Monster})
                paintCell(level, tool, 0, EditButton::Clear, cx, cy);
}

void pasteRegion(EditLevel& level, const GridClip& clip, int x, int y) {
    for (int cy = 0; cy < clip.height; ++cy)
        for (int cx = 0; cx < clip.width; ++cx) {
            const int px = x + cx, py = y + cy;
            if (!level.inside(px, py)) continue;
            // Cleared first because paintCell refuses a wall on an object or an object on a wall.
            // With the level at its object limit, a pasted letter can still be refused on a cell
            // that was free, which then stays empty.
            clearRegion(level, px, py, 1, 1);
            const int kind = clip.at(cx, cy);
            if (kind == WALL_KIND)
                paintCell(level, EditTool::Wall, 0, EditButton::Put, px, py);
            else if (kind == MONSTER_KIND)
                paintCell(level, EditTool::Monster, 0, EditButton::Put, px, py);
            else if (kind > LETTER_KIND)
                paintCell(level, EditTool::Letter, kind - LETTER_KIND - 1, EditButton::Put, px, py);
        }
}

void moveRegion(EditLevel& level, int x, int y, int w, int h, int dx, int dy) {
    // Copying first lets the target overlap the source, and clearing before the paste frees the
    // moved objects' places in the limit.
    const GridClip clip = copyRegion(level, x, y, w, h);
    clearRegion(level, x, y, w, h);
    // copyRegion cuts off what lies below 0, so the clip begins at max(x, 0): a region at x = -2
    // moved by 3 is pasted at 3, not at 1.
    pasteRegion(level, clip, std::max(x, 0) + dx, std::max(y, 0) + dy);
}

int nextAnswerLetter(const EditLevel& level) {
    int held[27] = {}, needed[27] = {};
    // Index 0 gathers the cells without a letter, monsters included, and is never asked for below.
    for (int x = 0; x < EDITOR_CELLS; ++x)
        for (int y = 0; y < EDITOR_CELLS; ++y) ++held[level.letter(x, y)];
    // The answer as typed; its letters A-Z (lower case counts as upper).
    for (const char c : level.antwort) {
        const int k = (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) - 'A' + 1;
        if (k < 1 || k > 26) continue;
        // Counts repeats: for ANNA with one A and two N in the maze, the last A needs 2 but 1 is
        // held, so 0 is returned. Spaces and the bytes of umlauts were skipped above.
        if (++needed[k] > held[k]) return k - 1;
    }
    return -1;
}

// Writes to message on every path, so it must not be null. The level is touched only after the
// last check that can fail.
bool generateMazeInto(EditLevel& level, uint64_t seed, std::string* message) {
    const int n = level.n;
    if (n < MIN_EDITOR_SIZE || n > MAX_EDITOR_SIZE) {
        *message = "Erst mit „Neu“ eine Größe von 10 bis 27 wählen.";
        return false;
    }
    std::u32string typed;
    // An answer that isn't valid UTF-8 is read as Windows-1252 instead of being refused.
    if (!decodeUtf8(level.antwort, &typed)) typed = fromWindows1252(level.antwort);
    std::string answer, problem;
    if (!normaliseAnswer(typed, &answer, &problem, MessageLanguage::German)) {
        *message = "Kein Labyrinth: " + problem + ".";
        return false;
    }
    const LevelData made = generateLevel(planForSize(answer, n), {}, seed);
    if (!made.usable) {
        *message = "Für diese Größe und Antwort fand sich kein faires Labyrinth; eine größere "
                   "Größe hilft.";
        return false;
    }
    level.antwort = answer;
    level.clearGrid();
    // clearGrid took the border marks too, so the ring is drawn again; setWall below leaves those
    // marks alone.
    level.buildBorder(n);
    for (const LevelWall& w : made.walls) level.setWall(w.x, w.y, true);
    // The clamp keeps a letter's model from being stored as 0 (no object) or 27 (a monster).
    for (const LevelObject& o : made.objects)
        level.setObject(levelCellOf(o.x), levelCellOf(o.y),
                        o.kind == 'm' ? MONSTER_OBJECT : std::clamp(o.model, 1, 26));
    const Route route = findRoute(made);
    *message = "Labyrinth erzeugt: der kürzeste faire Weg führt über " +
               std::to_string(route.steps) + " Felder, in ruhigem Tempo etwa " +
               std::to_string(static_cast<int>(route.personSeconds + 0.5)) +
               " Sekunden. Strg+Z nimmt es zurück.";
    return true;
}
