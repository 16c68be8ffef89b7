#include "mazes/maze_generator.h"

#include "levelfile/level_limits.h"
#include "mazes/route.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <set>

namespace {

constexpr int DIRS[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
constexpr int PLACEMENT_TRIES = 60;
constexpr int LEVEL_TRIES = 60;

using Cell = std::pair<int, int>;

struct Carving {
    int n = 0;
    std::vector<std::vector<char>> wall; // [x][y], 1 wall

    bool open(int x, int y) const { return x >= 0 && y >= 0 && x <= n && y <= n && !wall[x][y]; }
    bool inside(int x, int y) const { return x >= 1 && y >= 1 && x <= n - 1 && y <= n - 1; }
};

// (x, y) may open from (fx, fy): no other open cell beside or ahead of it.
bool carvable(const Carving& m, int x, int y, int fx, int fy) {
    if (!m.inside(x, y) || !m.wall[x][y]) return false;
    const int dx = x - fx, dy = y - fy;
    for (const auto& d : DIRS)
        if ((x + d[0] != fx || y + d[1] != fy) && m.open(x + d[0], y + d[1])) return false;
    const int px = dy, py = dx; // across the way
    for (int s : {1, -1})
        if (m.open(x + px * s, y + py * s) || m.open(x + dx + px * s, y + dy + py * s))
            return false;
    return true;
}

Carving carveMaze(int n, double straightness, LevelRandom& rng) {
    Carving m;
    m.n = n;
    m.wall.assign(static_cast<size_t>(n + 1), std::vector<char>(static_cast<size_t>(n + 1), 1));
    m.wall[START_CELL][START_CELL] = 0;
    struct Tip {
        Cell cell;
        int dir;
    };
    std::vector<Tip> frontier{{{START_CELL, START_CELL}, -1}};
    while (!frontier.empty()) {
        const size_t i = rng.unit() < 0.75
                             ? frontier.size() - 1
                             : static_cast<size_t>(rng.below(static_cast<int>(frontier.size())));
        const auto [cell, last] = frontier[i];
        std::vector<int> options;
        for (int d = 0; d < 4; ++d)
            if (carvable(m, cell.first + DIRS[d][0], cell.second + DIRS[d][1], cell.first,
                         cell.second))
                options.push_back(d);
        if (options.empty()) {
            frontier.erase(frontier.begin() + static_cast<long>(i));
            continue;
        }
        int d = options[static_cast<size_t>(rng.below(static_cast<int>(options.size())))];
        if (std::find(options.begin(), options.end(), last) != options.end() &&
            rng.unit() < straightness)
            d = last;
        const Cell next{cell.first + DIRS[d][0], cell.second + DIRS[d][1]};
        m.wall[static_cast<size_t>(next.first)][static_cast<size_t>(next.second)] = 0;
        frontier.push_back({next, d});
    }
    // Loops: walls between two corridor cells in a line, opened without making a room.
    std::vector<Cell> joints;
    for (int x = 1; x < n; ++x)
        for (int y = 1; y < n; ++y) {
            if (!m.wall[x][y]) continue;
            const bool across =
                m.open(x - 1, y) && m.open(x + 1, y) && !m.open(x, y - 1) && !m.open(x, y + 1);
            const bool along =
                m.open(x, y - 1) && m.open(x, y + 1) && !m.open(x - 1, y) && !m.open(x + 1, y);
            if (across || along) joints.push_back({x, y});
        }
    const size_t loops = joints.size() * 12 / 100;
    for (size_t k = 0; k < loops && !joints.empty(); ++k) {
        const size_t j = static_cast<size_t>(rng.below(static_cast<int>(joints.size())));
        m.wall[static_cast<size_t>(joints[j].first)][static_cast<size_t>(joints[j].second)] = 0;
        joints.erase(joints.begin() + static_cast<long>(j));
    }
    // No wall meets the corner the player starts on, nor stands in the first cell ahead.
    for (const auto& [x, y] : START_CORNER_CELLS) m.wall[x][y] = 0;
    m.wall[START_CELL][START_CELL + 1] = 0;
    return m;
}

std::vector<Cell> openCells(const Carving& m) {
    std::vector<Cell> cells;
    for (int x = 0; x <= m.n; ++x)
        for (int y = 0; y <= m.n; ++y)
            if (!m.wall[x][y]) cells.push_back({x, y});
    return cells;
}

// Steps from the nearest of the sources over open cells, never through blocked ones;
// -1 where no step leads.
struct Distances {
    int n = 0;
    std::vector<int> steps;
    int at(Cell c) const { return steps[static_cast<size_t>(c.first * (n + 1) + c.second)]; }
    bool reached(Cell c) const { return at(c) >= 0; }
};

Distances distances(const Carving& m, const std::vector<Cell>& sources,
                    const std::set<Cell>& blocked) {
    Distances d;
    d.n = m.n;
    d.steps.assign(static_cast<size_t>((m.n + 1) * (m.n + 1)), -1);
    auto slot = [&](Cell c) -> int& {
        return d.steps[static_cast<size_t>(c.first * (m.n + 1) + c.second)];
    };
    std::deque<Cell> todo;
    for (const Cell& s : sources) {
        slot(s) = 0;
        todo.push_back(s);
    }
    while (!todo.empty()) {
        const Cell c = todo.front();
        todo.pop_front();
        for (const auto& dir : DIRS) {
            const Cell next{c.first + dir[0], c.second + dir[1]};
            if (!m.open(next.first, next.second) || slot(next) >= 0 || blocked.count(next))
                continue;
            slot(next) = slot(c) + 1;
            todo.push_back(next);
        }
    }
    return d;
}

LevelData levelOf(const Carving& m, const std::string& answer,
                  const std::map<Cell, char>& objects) {
    LevelData level;
    level.answer = answer;
    level.size = m.n + 1;
    level.usable = true;
    for (const auto& [cell, letter] : objects) {
        LevelObject o;
        o.kind = letter == 'm' ? 'm' : 'o';
        o.model = o.kind == 'o' ? letter - 'A' + 1 : 0;
        o.letter = o.kind == 'o' ? letter : 0;
        o.x = static_cast<float>(cell.first) + 0.5f;
        o.y = static_cast<float>(cell.second) + 0.5f;
        level.objects.push_back(o);
    }
    for (int x = 0; x <= m.n; ++x)
        for (int y = 0; y <= m.n; ++y)
            if (m.wall[x][y]) level.walls.push_back({x, y, 0});
    return level;
}

char decoyLetter(const std::string& answer, LevelRandom& rng) {
    static constexpr char POOL[] = "ABDEGHIKLMNOPRSTU";
    for (;;) {
        const char c = POOL[rng.below(static_cast<int>(sizeof POOL - 1))];
        if (c != answer[0]) return c;
    }
}

// One try: letters, decoys and monsters in a maze; the route it gives.
LevelData placeObjects(const Carving& m, const LevelPlan& plan, LevelRandom& rng, Route* route) {
    std::vector<Cell> cells;
    for (const Cell& c : openCells(m))
        if (std::abs(c.first - START_CELL) + std::abs(c.second - START_CELL) >= 2)
            cells.push_back(c);
    // About a share of the target's walk between letters (turns and pauses take the rest).
    const double share =
        plan.targetSeconds * WALK_CELLS_PER_SECOND / 2.0 / static_cast<double>(plan.answer.size());
    std::map<Cell, char> best;
    Route bestRoute;
    for (int t = 0; t < PLACEMENT_TRIES; ++t) {
        std::map<Cell, char> objects;
        std::set<Cell> used;
        Cell here{START_CELL, START_CELL};
        for (char letter : plan.answer) {
            const Distances dist = distances(m, {here}, used);
            std::vector<Cell> fits;
            for (const Cell& c : cells)
                if (!used.count(c) && dist.reached(c) && dist.at(c) >= 0.6 * share &&
                    dist.at(c) <= 1.4 * share)
                    fits.push_back(c);
            if (fits.empty())
                for (const Cell& c : cells)
                    if (!used.count(c)) fits.push_back(c);
            here = fits[static_cast<size_t>(rng.below(static_cast<int>(fits.size())))];
            used.insert(here);
            objects[here] = letter;
        }
        const Route r = findRoute(levelOf(m, plan.answer, objects));
        if (r.found &&
            (!bestRoute.found || std::abs(r.personSeconds - plan.targetSeconds) <
                                     std::abs(bestRoute.personSeconds - plan.targetSeconds))) {
            best = objects;
            bestRoute = r;
            if (std::abs(r.personSeconds - plan.targetSeconds) < 1.0) break; // close enough
        }
    }
    if (!bestRoute.found) return LevelData{};
    const std::set<Cell> onRoute(bestRoute.cells.begin(), bestRoute.cells.end());
    std::vector<Cell> near;
    for (const Cell& c : cells) {
        if (onRoute.count(c) || best.count(c)) continue;
        for (const auto& d : DIRS)
            if (onRoute.count({c.first + d[0], c.second + d[1]})) {
                near.push_back(c);
                break;
            }
    }
    for (size_t i = near.size(); i > 1; --i)
        std::swap(near[i - 1], near[static_cast<size_t>(rng.below(static_cast<int>(i)))]);
    int monsters = 0, decoys = 0;
    // Trapped monsters: at the far end of a side branch that a decoy closes.
    for (const Cell& d : near) {
        if (!plan.trappedMonsters || monsters >= plan.monsters) break;
        const Distances reach = distances(m, bestRoute.cells, {d});
        Cell far{-1, -1};
        int farDist = 1;
        for (const Cell& c : openCells(m))
            if (!reach.reached(c) && c != d && !best.count(c)) {
                const int k = std::abs(c.first - d.first) + std::abs(c.second - d.second);
                if (k > farDist) farDist = k, far = c;
            }
        if (far.first < 0) continue;
        best[d] = decoyLetter(plan.answer, rng);
        best[far] = 'm';
        ++monsters;
        ++decoys;
    }
    for (const Cell& d : near) {
        if (decoys >= plan.decoys) break;
        if (best.count(d)) continue;
        best[d] = decoyLetter(plan.answer, rng);
        const Route r = findRoute(levelOf(m, plan.answer, best));
        if (!r.found || r.personSeconds > bestRoute.personSeconds + 1) {
            best.erase(d);
            continue;
        }
        ++decoys;
    }
    // Free monsters: side corridors two to four cells from the route, away from the start.
    const Distances dist = distances(m, bestRoute.cells, {});
    std::vector<Cell> guard;
    for (const Cell& c : openCells(m)) {
        const int k = dist.at(c);
        if (k >= 2 && k <= 4 && !best.count(c) &&
            std::abs(c.first - START_CELL) + std::abs(c.second - START_CELL) >= 6)
            guard.push_back(c);
    }
    while (monsters < plan.monsters && !guard.empty()) {
        const size_t i = static_cast<size_t>(rng.below(static_cast<int>(guard.size())));
        best[guard[i]] = 'm';
        guard.erase(guard.begin() + static_cast<long>(i));
        ++monsters;
    }
    LevelData level = levelOf(m, plan.answer, best);
    *route = findRoute(level);
    if (monsters < plan.monsters) level.usable = false;
    return level;
}

} // namespace

uint64_t LevelRandom::next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int LevelRandom::below(int n) {
    return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n));
}

double LevelRandom::unit() {
    return static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53);
}

LevelData generateLevel(const LevelPlan& plan, const std::vector<std::string>& questionLines,
                        uint64_t seed) {
    LevelData best;
    double bestMiss = 1e9;
    for (int attempt = 0; attempt < LEVEL_TRIES; ++attempt) {
        LevelRandom rng(seed * 1000003ull + static_cast<uint64_t>(attempt));
        const Carving m = carveMaze(plan.n, plan.straightness, rng);
        Route route;
        LevelData level = placeObjects(m, plan, rng, &route);
        if (!level.usable || !route.found || level.objects.size() > MAX_LEVEL_OBJECTS) continue;
        Route clean;
        if (!routeFinding(level, &clean).empty()) continue;
        const double miss = std::abs(route.personSeconds - plan.targetSeconds);
        if (miss < bestMiss) {
            bestMiss = miss;
            best = level;
        }
        if (miss <= 4) break;
    }
    best.questionLines = questionLines;
    return best;
}
