#include "mazes/route.h"

#include "levelfile/level_limits.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int DIRECTIONS[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}}; // +y (heading 0) first
// Objects a search tells apart (a level holds at most 19).
constexpr size_t MAX_TRACKED_OBJECTS = 64;
// Distinct sets of eaten objects one search keeps apart. Levels with an answer letter
// that stands once in the maze have one set per letter eaten; only many copies of one
// letter give more. The bound keeps the stores under 10 MB.
constexpr int MAX_EATEN_SETS = 2048;

// The stores of a search, kept between searches so that a search allocates nothing once
// they have grown: a state is a cell and the set of objects eaten, numbered
// set * LEVEL_GRID_AREA + cell; parent holds the state a state was reached from (-1: not yet).
struct RouteSearch {
    std::vector<uint64_t> sets; // the eaten sets met so far, by number
    std::vector<int> setSize;   // letters in each
    std::vector<int> parent;
    std::vector<int> queue;
    bool wall[LEVEL_GRID_AREA];
    int object[LEVEL_GRID_AREA]; // index + 1 into the level's objects, 0 none

    // The number of an eaten set, added when new; -1 when the bound is reached.
    int setNumber(uint64_t set) {
        for (size_t i = sets.size(); i-- > 0;) // a new set is mostly one of the latest
            if (sets[i] == set) return static_cast<int>(i);
        if (sets.size() >= MAX_EATEN_SETS) return -1;
        sets.push_back(set);
        setSize.push_back(std::popcount(set));
        const size_t states = sets.size() * LEVEL_GRID_AREA;
        if (parent.size() < states) parent.resize(states, -1);
        std::fill(parent.begin() + static_cast<std::ptrdiff_t>(states - LEVEL_GRID_AREA),
                  parent.begin() + static_cast<std::ptrdiff_t>(states), -1);
        return static_cast<int>(sets.size()) - 1;
    }
};

// One per thread: the editor checks levels while a pack is made in the background.
thread_local RouteSearch search;

bool free(const RouteSearch& s, int x, int y) {
    return levelCellInGrid(x, y) && !s.wall[x * LEVEL_GRID_CELLS + y];
}

int quarterTurns(int from, int to) {
    const int d = (to - from + 4) % 4;
    return d == 3 ? 1 : d;
}

// Steps, turns and times of a route's cells.
void measure(Route* route) {
    // The walk: a half step each way from the corner (2.0, 2.0) to the start cell's
    // centre counts one cell, then one cell a step.
    route->steps = static_cast<int>(route->cells.size());
    int heading = 0;
    for (size_t i = 1; i < route->cells.size(); ++i) {
        const int dx = route->cells[i].first - route->cells[i - 1].first;
        const int dy = route->cells[i].second - route->cells[i - 1].second;
        int dir = 0;
        while (DIRECTIONS[dir][0] != dx || DIRECTIONS[dir][1] != dy) ++dir;
        route->turns += quarterTurns(heading, dir);
        heading = dir;
    }
    route->seconds =
        route->steps / static_cast<double>(WALK_CELLS_PER_SECOND) + route->turns * TURN_SECONDS;
    route->personSeconds = route->seconds + route->turns * PERSON_TURN_PAUSE_SECONDS;
}

} // namespace

Route findRoute(const LevelData& level, RouteRule rule) {
    Route route;
    RouteSearch& s = search;
    std::fill(std::begin(s.wall), std::end(s.wall), false);
    std::fill(std::begin(s.object), std::end(s.object), 0);
    for (const LevelWall& w : level.walls)
        if (levelCellInGrid(w.x, w.y)) s.wall[w.x * LEVEL_GRID_CELLS + w.y] = true;
    for (size_t i = 0; i < level.objects.size() && i < MAX_TRACKED_OBJECTS; ++i) {
        const LevelObject& o = level.objects[i];
        const int x = levelCellOf(o.x), y = levelCellOf(o.y);
        if (levelCellInGrid(x, y)) s.object[x * LEVEL_GRID_CELLS + y] = static_cast<int>(i) + 1;
    }
    const int length = static_cast<int>(level.answer.size());
    if (!free(s, START_CELL, START_CELL) || length == 0) return route;
    // Breadth first over (cell, objects eaten): each step one cell; the letters eaten
    // are the set's size (only the answer's next letter is ever eaten).
    s.sets.clear();
    s.setSize.clear();
    s.queue.clear();
    const int startSet = s.setNumber(0);
    const int start = startSet * LEVEL_GRID_AREA + START_CELL * LEVEL_GRID_CELLS + START_CELL;
    s.parent[static_cast<size_t>(start)] = start;
    s.queue.push_back(start);
    int goal = -1;
    for (size_t head = 0; head < s.queue.size() && goal < 0; ++head) {
        const int state = s.queue[head];
        const int set = state / LEVEL_GRID_AREA, cell = state % LEVEL_GRID_AREA;
        const int x = cell / LEVEL_GRID_CELLS, y = cell % LEVEL_GRID_CELLS;
        const uint64_t eaten = s.sets[static_cast<size_t>(set)];
        const int k = s.setSize[static_cast<size_t>(set)];
        for (const auto& d : DIRECTIONS) {
            const int nx = x + d[0], ny = y + d[1];
            if (!free(s, nx, ny)) continue;
            int nk = k, nSet = set;
            const int here = s.object[nx * LEVEL_GRID_CELLS + ny];
            const uint64_t bit = here != 0 ? 1ull << (here - 1) : 0;
            if (here != 0 && !(eaten & bit)) {
                const LevelObject& o = level.objects[static_cast<size_t>(here - 1)];
                if (o.kind == 'm') {
                    if (rule == RouteRule::Clean) continue;
                } else if (o.letter == level.answer[static_cast<size_t>(k)]) {
                    nSet = s.setNumber(eaten | bit);
                    if (nSet < 0) continue;
                    ++nk;
                } else if (rule == RouteRule::AnyLetter) {
                    // Eaten and spat out again: it stays in the maze.
                } else {
                    continue;
                }
            }
            const int next = nSet * LEVEL_GRID_AREA + nx * LEVEL_GRID_CELLS + ny;
            int& from = s.parent[static_cast<size_t>(next)];
            if (from >= 0) continue;
            from = state;
            if (nk == length) {
                goal = next;
                break;
            }
            s.queue.push_back(next);
        }
    }
    if (goal < 0) return route;
    for (int state = goal;; state = s.parent[static_cast<size_t>(state)]) {
        const int cell = state % LEVEL_GRID_AREA;
        route.cells.push_back({cell / LEVEL_GRID_CELLS, cell % LEVEL_GRID_CELLS});
        if (state == start) break;
    }
    std::reverse(route.cells.begin(), route.cells.end());
    route.found = true;
    measure(&route);
    return route;
}

std::string tooLongText(const Route& route) {
    char text[120];
    std::snprintf(text, sizeof text, "needs %.0f s of its %d s at a person's pace (over %.0f %%)",
                  route.personSeconds, LEVEL_CLOCK_SECONDS, FAIR_SHARE_OF_CLOCK * 100);
    return text;
}

std::string routeFinding(const LevelData& level, Route* clean) {
    *clean = findRoute(level, RouteRule::Clean);
    if (clean->found) {
        if (clean->personSeconds > MAX_PERSON_SECONDS) return tooLongText(*clean);
        return std::string();
    }
    if (findRoute(level, RouteRule::MonsterCellsOpen).found)
        return "a monster starts on the only route";
    if (findRoute(level, RouteRule::AnyLetter).found) return "a wrong letter must be eaten";
    return std::string(); // no route at all: the reachability findings say why
}

namespace {

// 1/60 s in microseconds as the headless clock counts frames, and the phase into a
// frame at which keys change.
constexpr double FRAME_MS = 1000.0 / 60.0;
constexpr int KEY_PHASE_MS = 8;
constexpr int FRAMES_PER_CELL = 60 / WALK_CELLS_PER_SECOND;

// The first key time at or after ms that lies KEY_PHASE_MS into a frame.
int onFrame(double ms) {
    const double frame = std::ceil((ms - KEY_PHASE_MS) / FRAME_MS);
    return static_cast<int>(std::lround(frame * FRAME_MS)) + KEY_PHASE_MS;
}

struct Leg {
    const char* key;
    bool sideways;
    int frames;
};

void addLeg(std::string* script, double* t, const Leg& leg) {
    const int down = onFrame(*t);
    const int up =
        static_cast<int>(std::lround((down - KEY_PHASE_MS) / FRAME_MS + leg.frames) * FRAME_MS) +
        KEY_PHASE_MS;
    char line[128];
    if (leg.sideways) {
        std::snprintf(line, sizeof line, "%d down alt\n", down);
        *script += line;
    }
    std::snprintf(line, sizeof line, "%d down %s\n%d up %s\n", down, leg.key, up, leg.key);
    *script += line;
    if (leg.sideways) {
        std::snprintf(line, sizeof line, "%d up alt\n", up);
        *script += line;
    }
    *t = up + 2 * FRAME_MS; // a pause between legs
}

} // namespace

std::string routeScript(const Route& route, int playStartMs, int* endMs) {
    std::string script;
    double t = playStartMs;
    // From the corner (2.0, 2.0) to the start cell's centre.
    addLeg(&script, &t, {"right", true, FRAMES_PER_CELL / 2});
    addLeg(&script, &t, {"up", false, FRAMES_PER_CELL / 2});
    // Straight runs of cells become one leg each.
    for (size_t i = 1; i < route.cells.size();) {
        const int dx = route.cells[i].first - route.cells[i - 1].first;
        const int dy = route.cells[i].second - route.cells[i - 1].second;
        size_t j = i;
        while (j + 1 < route.cells.size() &&
               route.cells[j + 1].first - route.cells[j].first == dx &&
               route.cells[j + 1].second - route.cells[j].second == dy)
            ++j;
        const int cells = static_cast<int>(j - i + 1);
        const char* key = dx > 0 ? "right" : dx < 0 ? "left" : dy > 0 ? "up" : "down";
        addLeg(&script, &t, {key, dx != 0, cells * FRAMES_PER_CELL});
        i = j + 1;
    }
    *endMs = static_cast<int>(t);
    return script;
}
