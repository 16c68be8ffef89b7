/*
 * Builds a level from a plan and a seed by carving mazes, filling them and keeping the one whose
 * route time comes nearest the target. generateLevel works through ever easier plans; for each,
 * bestLevelOf runs carveMaze and placeObjects several times and holds the result to the rules of
 * the level check. If no plan succeeds, corridorLevel lays one winding corridor without random
 * choices. Grids are flat arrays indexed x * LEVEL_GRID_CELLS + y, and a maze covers cells 0 to n
 * with its border on 0 and n. Random choices come from LevelRandom, so adding or moving a draw
 * changes the level a seed gives.
 */
#include "mazes/maze_generator.h"

#include "levelfile/level_limits.h"
#include "mazes/level_check.h"
#include "mazes/route.h"
#include "mazes/sight_lines.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// Up, right, down and left as steps in x and y. carveMaze stores an index into this table as a
// corridor's heading.
constexpr int DIRS[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
// Letter layouts tried within one maze. LEVEL_TRIES counts mazes, so the first plan can cost up to
// 60 x 60 = 3600 layouts, each with a route search.
constexpr int PLACEMENT_TRIES = 60;
constexpr int LEVEL_TRIES = 60;
constexpr int RELAXED_TRIES = 20;
// The corridor level's smallest size: room for eleven letters on every second cell.
constexpr int CORRIDOR_SIZE = 12;

using Cell = std::pair<int, int>;

// distances undoes this with / and % by LEVEL_GRID_CELLS, so the two must change together.
int indexOf(Cell c) {
    return c.first * LEVEL_GRID_CELLS + c.second;
}

// n is the index of the far border and not a count: a maze has n + 1 cells a side.
struct Carving {
    int n = 0;
    CellFlags wall{}; // 1 wall

    // Cells outside the square count as not open, so callers may ask about any neighbour. at and
    // isWall have no such test and need coordinates inside the grid.
    bool open(int x, int y) const {
        return x >= 0 && y >= 0 && x <= n && y <= n &&
               !wall[static_cast<size_t>(x * LEVEL_GRID_CELLS + y)];
    }
    bool inside(int x, int y) const { return x >= 1 && y >= 1 && x <= n - 1 && y <= n - 1; }
    char& at(int x, int y) { return wall[static_cast<size_t>(x * LEVEL_GRID_CELLS + y)]; }
    bool isWall(int x, int y) const {
        return wall[static_cast<size_t>(x * LEVEL_GRID_CELLS + y)] != 0;
    }
};

// (x, y) may open from (fx, fy): no other open cell beside or ahead of it.
bool carvable(const Carving& m, int x, int y, int fx, int fy) {
    // Keeping to inside leaves the border closed while the maze grows.
    if (!m.inside(x, y) || !m.isWall(x, y)) return false;
    const int dx = x - fx, dy = y - fy;
    // An open neighbour other than the one it comes from would join two corridors and make a loop.
    for (const auto& d : DIRS)
        if ((x + d[0] != fx || y + d[1] != fy) && m.open(x + d[0], y + d[1])) return false;
    // Swapping dx and dy gives the sideways direction. Going from (4, 4) to (5, 4), the cells (6,
    // 5) and (6, 3) must be walls too, or corridors would touch at corners. The diagonals behind,
    // (4, 5) and (4, 3), are not tested, because they may be open where the corridor bends.
    const int px = dy, py = dx; // across the way
    for (int s : {1, -1})
        if (m.open(x + px * s, y + py * s) || m.open(x + dx + px * s, y + dy + py * s))
            return false;
    return true;
}

// Grows a tree of corridors from the start, then opens some walls to make loops. Until the loops
// are cut there is exactly one way between two open cells.
Carving carveMaze(int n, double straightness, LevelRandom& rng) {
    Carving m;
    m.n = n;
    m.wall.fill(0);
    for (int x = 0; x <= n; ++x)
        for (int y = 0; y <= n; ++y) m.at(x, y) = 1;
    m.at(START_CELL, START_CELL) = 0;
    struct Tip {
        Cell cell;
        int dir;
    };
    // The heading -1 matches no direction, so the first step is not pulled straight.
    std::vector<Tip> frontier{{{START_CELL, START_CELL}, -1}};
    while (!frontier.empty()) {
        // Three times in four the newest tip goes on, which gives long corridors; otherwise any
        // tip may grow, which gives side branches.
        const size_t i = rng.unit() < 0.75
                             ? frontier.size() - 1
                             : static_cast<size_t>(rng.below(static_cast<int>(frontier.size())));
        const auto [cell, last] = frontier[i];
        int options[4], count = 0;
        bool lastFits = false;
        for (int d = 0; d < 4; ++d)
            if (carvable(m, cell.first + DIRS[d][0], cell.second + DIRS[d][1], cell.first,
                         cell.second)) {
                options[count++] = d;
                lastFits = lastFits || d == last;
            }
        if (count == 0) {
            // A tip with no way on can be dropped for good, since carving only adds open cells and
            // so never makes a refused step possible. Each pass opens a cell or drops a tip, so
            // the loop ends.
            frontier.erase(frontier.begin() + static_cast<long>(i));
            continue;
        }
        int d = options[rng.below(count)];
        // Goes straight on with the chance straightness: 0 leaves the choice free, 1 holds the
        // heading as long as it fits. The second number is drawn only when the heading fits.
        if (lastFits && rng.unit() < straightness) d = last;
        const Cell next{cell.first + DIRS[d][0], cell.second + DIRS[d][1]};
        m.at(next.first, next.second) = 0;
        // The old tip stays in the list, so it can branch again later.
        frontier.push_back({next, d});
    }
    // Loops: walls between two corridor cells in a line, opened without making a room.
    std::vector<Cell> joints;
    for (int x = 1; x < n; ++x)
        for (int y = 1; y < n; ++y) {
            if (!m.isWall(x, y)) continue;
            const bool across =
                m.open(x - 1, y) && m.open(x + 1, y) && !m.open(x, y - 1) && !m.open(x, y + 1);
            const bool along =
                m.open(x, y - 1) && m.open(x, y + 1) && !m.open(x - 1, y) && !m.open(x + 1, y);
            if (across || along) joints.push_back({x, y});
        }
    // Opens 12 in 100 of the joints, rounded down: 25 joints give 3 loops, and fewer than 9 give
    // none.
    const size_t loops = joints.size() * 12 / 100;
    for (size_t k = 0; k < loops && !joints.empty(); ++k) {
        const size_t j = static_cast<size_t>(rng.below(static_cast<int>(joints.size())));
        m.at(joints[j].first, joints[j].second) = 0;
        joints.erase(joints.begin() + static_cast<long>(j));
    }
    // No wall meets the corner the player starts on, nor stands in the first cell ahead.
    for (const auto& [x, y] : START_CORNER_CELLS) m.at(x, y) = 0;
    // Opened after the carving, because open cells around the start would have made carvable
    // refuse the steps next to them.
    m.at(START_CELL, START_CELL + 1) = 0;
    return m;
}

// The fixed order by x, then y, matters: a random index has to mean the same cell each time a seed
// is used.
std::vector<Cell> openCells(const Carving& m) {
    std::vector<Cell> cells;
    for (int x = 0; x <= m.n; ++x)
        for (int y = 0; y <= m.n; ++y)
            if (!m.isWall(x, y)) cells.push_back({x, y});
    return cells;
}

// Steps from the nearest of the sources over open cells, never through blocked ones;
// -1 where no step leads.
struct Distances {
    std::array<int, LEVEL_GRID_AREA> steps;
    int at(Cell c) const { return steps[static_cast<size_t>(indexOf(c))]; }
    bool reached(Cell c) const { return at(c) >= 0; }
};

// A breadth-first search from all sources at once, so each cell gets its steps from the nearest
// one.
void distances(const Carving& m, const Cell* sources, size_t count, const CellFlags* blocked,
               Distances* d) {
    d->steps.fill(-1);
    // A cell gets its step count before it is queued and is then not queued again, so one place
    // per grid cell is enough.
    int todo[LEVEL_GRID_AREA];
    size_t head = 0, tail = 0;
    for (size_t i = 0; i < count; ++i) {
        const int c = indexOf(sources[i]);
        // The same source may be given twice, as a route can pass a cell more than once.
        if (d->steps[static_cast<size_t>(c)] >= 0) continue;
        d->steps[static_cast<size_t>(c)] = 0;
        todo[tail++] = c;
    }
    while (head < tail) {
        const int c = todo[head++];
        const int x = c / LEVEL_GRID_CELLS, y = c % LEVEL_GRID_CELLS;
        for (const auto& dir : DIRS) {
            const int nx = x + dir[0], ny = y + dir[1];
            if (!m.open(nx, ny)) continue;
            const size_t next = static_cast<size_t>(nx * LEVEL_GRID_CELLS + ny);
            // Blocked cells cannot be entered, but a source on a blocked cell still spreads.
            // placeObjects needs this, since it measures from the letter it has just put down.
            if (d->steps[next] >= 0 || (blocked != nullptr && (*blocked)[next])) continue;
            d->steps[next] = d->steps[static_cast<size_t>(c)] + 1;
            todo[tail++] = static_cast<int>(next);
        }
    }
}

// The objects of a try: a letter, 'm' for a monster, 0 for none, per cell.
using Objects = CellFlags;

LevelData levelOf(const Carving& m, const std::string& answer, const Objects& objects) {
    LevelData level;
    level.answer = answer;
    level.size = m.n + 1;
    level.usable = true;
    for (int x = 0; x <= m.n; ++x)
        for (int y = 0; y <= m.n; ++y) {
            // Lower case 'm' is the monster mark and capital M a letter, so answers must be in
            // capitals.
            const char letter = objects[static_cast<size_t>(x * LEVEL_GRID_CELLS + y)];
            if (letter == 0) continue;
            LevelObject o;
            o.kind = letter == 'm' ? 'm' : 'o';
            // Letters number their models from 1: A is 1, C is 3.
            o.model = o.kind == 'o' ? letter - 'A' + 1 : 0;
            o.letter = o.kind == 'o' ? letter : 0;
            // The middle of the cell: cell 2 reaches from 2.0 to 3.0, so its object stands at 2.5.
            o.x = static_cast<float>(x) + 0.5f;
            o.y = static_cast<float>(y) + 0.5f;
            level.objects.push_back(o);
        }
    for (int x = 0; x <= m.n; ++x)
        for (int y = 0; y <= m.n; ++y)
            if (m.isWall(x, y)) level.walls.push_back({x, y, 0});
    return level;
}

char decoyLetter(const std::string& answer, LevelRandom& rng) {
    // sizeof counts the closing zero, hence the - 1 when drawing. A decoy is never the answer's
    // first letter, but it may be one of the later ones.
    static constexpr char POOL[] = "ABDEGHIKLMNOPRSTU";
    for (;;) {
        const char c = POOL[rng.below(static_cast<int>(sizeof POOL - 1))];
        if (c != answer[0]) return c;
    }
}

// Cells off the grid read as not set, so neighbours can be tested without a range check.
bool flag(const CellFlags& grid, int x, int y) {
    return levelCellInGrid(x, y) && grid[static_cast<size_t>(x * LEVEL_GRID_CELLS + y)] != 0;
}

// Whether a monster at c with this heading stays off the route on its first straight
// walk, and, when clear is asked, a cell away from it (its start too).
bool monsterStaysAway(const Carving& m, const Objects& objects, Cell c, int heading,
                      const CellFlags& onRoute, bool clear) {
    CellFlags blocked = m.wall;
    // Objects stop a walk as walls do, which is why a decoy can shut a monster into a branch.
    for (size_t i = 0; i < blocked.size(); ++i)
        if (objects[i] != 0) blocked[i] = 1;
    // In the last check the monster is already in objects; without this its own mark would block
    // the cell it starts from.
    blocked[static_cast<size_t>(indexOf(c))] = 0;
    for (const Cell& w : firstWalk(static_cast<float>(c.first) + 0.5f,
                                   static_cast<float>(c.second) + 0.5f, heading, blocked)) {
        if (flag(onRoute, w.first, w.second)) return false;
        if (!clear) continue;
        // Looks at all eight cells around each step of the walk, diagonals included.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (flag(onRoute, w.first + dx, w.second + dy)) return false;
    }
    return true;
}

// Puts a monster at c when its first walk keeps it away from the route; its heading is 0
// (+y), the one heading the editor and the level writer keep.
bool placeMonster(const Carving& m, Objects* objects, Cell c, const CellFlags& onRoute,
                  bool clear) {
    // On failure objects is left as it was, so the caller has only its own changes to undo.
    if (!monsterStaysAway(m, *objects, c, 0, onRoute, clear)) return false;
    (*objects)[static_cast<size_t>(indexOf(c))] = 'm';
    return true;
}

// One try: letters, decoys and monsters in a maze; the route it gives.
LevelData placeObjects(const Carving& m, const LevelPlan& plan, LevelRandom& rng, Route* route) {
    const CellFlags view = firstViewCells(m.wall);
    std::vector<Cell> cells;
    // Leaves out the start and the cells directly beside it, so a letter is at least two steps
    // away.
    for (const Cell& c : openCells(m))
        if (std::abs(c.first - START_CELL) + std::abs(c.second - START_CELL) >= 2)
            cells.push_back(c);
    // Where a letter may stand: the first view shows only the answer's first letter.
    const auto outOfView = [&](Cell c) {
        return !plan.clearFirstView || !flag(view, c.first, c.second);
    };
    const auto allowed = [&](Cell c, char letter) {
        return letter == plan.answer[0] || outOfView(c);
    };
    // About a share of the target's walk between letters (turns and pauses take the rest),
    // corrected after each try by how far its route missed the target.
    double share =
        plan.targetSeconds * WALK_CELLS_PER_SECOND / 2.0 / static_cast<double>(plan.answer.size());
    // best and bestRoute belong together. Until the tries are over best holds only the answer's
    // letters; decoys and monsters are added to it afterwards.
    Objects best{};
    Route bestRoute;
    Distances dist;
    std::vector<Cell> fits;
    for (int t = 0; t < PLACEMENT_TRIES; ++t) {
        Objects objects{};
        Cell here{START_CELL, START_CELL};
        for (char letter : plan.answer) {
            // Letters already placed block the way, so the distance to the next one is that of a
            // walk that does not cross them.
            distances(m, &here, 1, &objects, &dist);
            fits.clear();
            // The next letter goes 0.6 to 1.4 shares from the last one: with a share of 10, that
            // is 6 to 14 steps.
            for (const Cell& c : cells)
                if (!objects[static_cast<size_t>(indexOf(c))] && allowed(c, letter) &&
                    dist.reached(c) && dist.at(c) >= 0.6 * share && dist.at(c) <= 1.4 * share)
                    fits.push_back(c);
            // When no cell lies at the right distance any free one will do, reachable or not; the
            // route search below decides whether the layout works.
            if (fits.empty())
                for (const Cell& c : cells)
                    if (!objects[static_cast<size_t>(indexOf(c))] && allowed(c, letter))
                        fits.push_back(c);
            if (fits.empty()) return LevelData{};
            here = fits[static_cast<size_t>(rng.below(static_cast<int>(fits.size())))];
            objects[static_cast<size_t>(indexOf(here))] = letter;
        }
        const Route r = findRoute(levelOf(m, plan.answer, objects));
        // No route means no time to learn from, so share stays the same and the next try draws
        // other cells.
        if (!r.found) continue;
        const double miss = std::abs(r.personSeconds - plan.targetSeconds);
        if (!bestRoute.found || miss < std::abs(bestRoute.personSeconds - plan.targetSeconds)) {
            best = objects;
            bestRoute = r;
            if (miss < 1.0) break; // close enough
        }
        // A route of 80 s for a target of 60 s shortens a share of 10 to 7.5; one of 30 s would
        // double it, but the limit of 1.3 makes it 13. The floor of 1.5 still allows letters one
        // or two steps apart.
        share = std::max(1.5, share * std::clamp(plan.targetSeconds / r.personSeconds, 0.7, 1.3));
    }
    if (!bestRoute.found) return LevelData{};
    CellFlags onRoute{};
    for (const Cell& c : bestRoute.cells) onRoute[static_cast<size_t>(indexOf(c))] = 1;
    std::vector<Cell> near;
    for (const Cell& c : cells) {
        if (flag(onRoute, c.first, c.second) || flag(best, c.first, c.second)) continue;
        for (const auto& d : DIRS)
            if (flag(onRoute, c.first + d[0], c.second + d[1])) {
                near.push_back(c);
                break;
            }
    }
    // Shuffles the cells, since they were gathered by x and the decoys would otherwise crowd on
    // one side.
    for (size_t i = near.size(); i > 1; --i)
        std::swap(near[i - 1], near[static_cast<size_t>(rng.below(static_cast<int>(i)))]);
    int monsters = 0, decoys = 0;
    const std::vector<Cell> open = openCells(m);
    // Trapped monsters: at the far end of a side branch that a decoy closes.
    for (const Cell& d : near) {
        if (!plan.trappedMonsters || monsters >= plan.monsters) break;
        if (!outOfView(d)) continue;
        // Floods from the whole route with only d closed. Open cells that are not reached lie
        // behind d; if a loop gives the branch another way in, there are none and d is passed
        // over.
        CellFlags closed{};
        closed[static_cast<size_t>(indexOf(d))] = 1;
        distances(m, bestRoute.cells.data(), bestRoute.cells.size(), &closed, &dist);
        Cell far{-1, -1};
        // Starting from 1 asks for a cell at least two away from the decoy, so a branch that is
        // too short gives no place.
        int farDist = 1;
        for (const Cell& c : open)
            if (!dist.reached(c) && c != d && !flag(best, c.first, c.second)) {
                const int k = std::abs(c.first - d.first) + std::abs(c.second - d.second);
                if (k > farDist) farDist = k, far = c;
            }
        if (far.first < 0) continue;
        // The decoy has to be in place before the monster is tested, because it is what stops the
        // monster's walk.
        const char decoy = decoyLetter(plan.answer, rng);
        best[static_cast<size_t>(indexOf(d))] = decoy;
        if (!placeMonster(m, &best, far, onRoute, plan.monstersClearOfRoute)) {
            best[static_cast<size_t>(indexOf(d))] = 0;
            continue;
        }
        ++monsters;
        // These count as decoys too, but plan.decoys does not limit them: a plan with 0 decoys and
        // trapped monsters can still get some.
        ++decoys;
    }
    for (const Cell& d : near) {
        if (decoys >= plan.decoys) break;
        if (flag(best, d.first, d.second) || !outOfView(d)) continue;
        best[static_cast<size_t>(indexOf(d))] = decoyLetter(plan.answer, rng);
        // Each decoy is tested with a new route search and stays only if the route takes at most 1
        // s more: with 50 s before, 51 s is kept and 51.4 s is not.
        const Route r = findRoute(levelOf(m, plan.answer, best));
        if (!r.found || r.personSeconds > bestRoute.personSeconds + 1) {
            best[static_cast<size_t>(indexOf(d))] = 0;
            continue;
        }
        ++decoys;
    }
    // A decoy that is one of the answer's letters may change the route.
    const Route withDecoys = findRoute(levelOf(m, plan.answer, best));
    if (!withDecoys.found) return LevelData{};
    // Marks the route afresh, as the free monsters must keep away from the way that is now the
    // best.
    onRoute.fill(0);
    for (const Cell& c : withDecoys.cells) onRoute[static_cast<size_t>(indexOf(c))] = 1;
    // Free monsters: side corridors two to four cells from the route, away from the start.
    distances(m, withDecoys.cells.data(), withDecoys.cells.size(), nullptr, &dist);
    std::vector<Cell> guard;
    for (const Cell& c : open) {
        const int k = dist.at(c);
        // Counts steps along corridors from the route, but distance from the start straight across
        // the grid, in x plus y.
        if (k >= 2 && k <= 4 && !flag(best, c.first, c.second) &&
            std::abs(c.first - START_CELL) + std::abs(c.second - START_CELL) >= 6)
            guard.push_back(c);
    }
    // Each cell is drawn once and removed, so the loop ends even when no place suits a monster.
    while (monsters < plan.monsters && !guard.empty()) {
        const size_t i = static_cast<size_t>(rng.below(static_cast<int>(guard.size())));
        const Cell c = guard[i];
        guard.erase(guard.begin() + static_cast<long>(i));
        if (placeMonster(m, &best, c, onRoute, plan.monstersClearOfRoute)) ++monsters;
    }
    LevelData level = levelOf(m, plan.answer, best);
    *route = findRoute(level);
    // A level with fewer monsters than planned is not accepted as it is; asking for fewer is left
    // to generateLevel's later plans.
    if (monsters < plan.monsters || !route->found) level.usable = false;
    // Every monster once more against the route as it is now (the trapped ones were
    // placed before the decoys).
    onRoute.fill(0);
    for (const Cell& c : route->cells) onRoute[static_cast<size_t>(indexOf(c))] = 1;
    for (const Cell& c : open)
        if (best[static_cast<size_t>(indexOf(c))] == 'm' &&
            !monsterStaysAway(m, best, c, 0, onRoute, plan.monstersClearOfRoute))
            level.usable = false;
    return level;
}

// The best of the tries at a plan: a level without findings, or usable == false.
LevelData bestLevelOf(const LevelPlan& plan, uint64_t seed, int tries) {
    LevelData best;
    double bestMiss = 1e9;
    for (int attempt = 0; attempt < tries; ++attempt) {
        // Each attempt has its own random stream, so its maze does not depend on how many numbers
        // the attempts before it used.
        LevelRandom rng(seed * 1000003ull + static_cast<uint64_t>(attempt));
        const Carving m = carveMaze(plan.n, plan.straightness, rng);
        Route route;
        LevelData level = placeObjects(m, plan, rng, &route);
        if (!level.usable || !route.found || level.objects.size() > MAX_LEVEL_OBJECTS) continue;
        Route clean;
        // Also drops levels whose route is found but breaks a route rule, such as the limit on a
        // person's time.
        if (!routeFinding(level, &clean).empty()) continue;
        const double miss = std::abs(route.personSeconds - plan.targetSeconds);
        if (miss < bestMiss) {
            bestMiss = miss;
            best = level;
        }
        // Within 4 s of the target is near enough to save the remaining attempts.
        if (miss <= 4) break;
    }
    // Every rule levelcheck knows, once for the level chosen.
    if (best.usable && !findLevelProblems(best).empty()) best.usable = false;
    return best;
}

} // namespace

// The sums and products are meant to wrap at 64 bits. Changing a constant or a shift would give
// each seed another level.
uint64_t LevelRandom::next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int LevelRandom::below(int n) {
    // For n of 1 or less it returns 0 without drawing, so the stream does not move on.
    return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n));
}

double LevelRandom::unit() {
    // The upper 53 bits are as many as a double holds exactly, so the result is at least 0 and
    // always below 1.
    return static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53);
}

LevelData generateLevel(const LevelPlan& plan, const std::vector<std::string>& questionLines,
                        uint64_t seed) {
    // The plan, then less of what makes a maze hard to fill: decoys and monsters, then a
    // larger maze with a shorter route; at last the corridor.
    LevelPlan fewer = plan;
    // Halving rounds down, so 5 decoys become 2. The times are both taken from the first plan: a
    // target of 60 s becomes 51 s, then 42 s.
    fewer.decoys /= 2;
    fewer.monsters = std::max(0, plan.monsters - 1);
    fewer.targetSeconds = 0.85 * plan.targetSeconds;
    LevelPlan roomy = fewer;
    roomy.decoys = 0;
    roomy.monsters = std::max(0, plan.monsters - 2);
    // n is one less than the level's size, hence the - 1 in the limit.
    roomy.n = std::min(MAX_LEVEL_SIZE - 1, plan.n + 4);
    roomy.targetSeconds = 0.7 * plan.targetSeconds;
    const struct {
        const LevelPlan& plan;
        int tries;
    } steps[] = {{plan, LEVEL_TRIES}, {fewer, RELAXED_TRIES}, {roomy, RELAXED_TRIES}};
    uint64_t stepSeed = seed;
    for (const auto& step : steps) {
        LevelData level = bestLevelOf(step.plan, stepSeed, step.tries);
        if (level.usable) {
            // Added after the checks, so the question lines have no say in which level is chosen.
            level.questionLines = questionLines;
            return level;
        }
        // A new seed for the next plan, so that it does not begin with the random numbers of the
        // one that failed.
        stepSeed = stepSeed * 31 + 17;
    }
    LevelData level = corridorLevel(plan.answer, std::max(plan.n, CORRIDOR_SIZE));
    level.questionLines = questionLines;
    return level;
}

// Lays a corridor that winds up through the maze, with the letters on it in the order of the
// answer, so walking it from the start meets them in turn.
LevelData corridorLevel(const std::string& answer, int n) {
    n = std::clamp(n, CORRIDOR_SIZE, MAX_LEVEL_SIZE - 1);
    Carving m;
    m.n = n;
    for (int x = 0; x <= n; ++x)
        for (int y = 0; y <= n; ++y) m.at(x, y) = 1;
    for (const auto& [x, y] : START_CORNER_CELLS) m.at(x, y) = 0;
    std::vector<Cell> path{{START_CELL, START_CELL}, {START_CELL, START_CELL + 1}};
    bool right = true;
    // Rows lie two apart with a wall between them. With n = 12 they are 4, 6, 8 and 10, each
    // running from x = 2 to 11.
    for (int row = START_CELL + 2; row <= n - 1; row += 2) {
        // Joins two rows at the end where the last one stopped: (11, 5), then (2, 7), then (11,
        // 9).
        if (row > START_CELL + 2) // up from the last row's end
            path.push_back({path.back().first, row - 1});
        for (int x = right ? START_CELL : n - 1; right ? x <= n - 1 : x >= START_CELL;
             x += right ? 1 : -1)
            path.push_back({x, row});
        right = !right;
    }
    for (const Cell& c : path) m.at(c.first, c.second) = 0;
    const CellFlags view = firstViewCells(m.wall);
    Objects objects{};
    size_t next = 0;
    // Every second cell of the path, beginning at (3, 4), so there is a free cell between two
    // letters. With n = 12 the path has 45 cells and 21 such places.
    for (size_t i = 3; i < path.size() && next < answer.size(); i += 2) {
        const Cell c = path[i];
        // The first view may show only the first letter of the answer. The cell is left empty and
        // the same letter is tried two cells on.
        if (answer[next] != answer[0] && flag(view, c.first, c.second)) continue;
        objects[static_cast<size_t>(indexOf(c))] = answer[next++];
    }
    LevelData level = levelOf(m, answer, objects);
    // The corridor ended before the answer did, so the level cannot be solved.
    if (next < answer.size()) level.usable = false;
    return level;
}
