#include "mazes/route.h"

#include "levelfile/level_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <queue>
#include <tuple>

namespace {

constexpr int DIRECTIONS[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}}; // +y (heading 0) first

struct Maze {
    bool wall[LEVEL_GRID_CELLS][LEVEL_GRID_CELLS] = {};
    int object[LEVEL_GRID_CELLS][LEVEL_GRID_CELLS] =
        {}; // index + 1 into the level's objects, 0 none
};

// A search state: the cell, how many answer letters are eaten and which objects.
using State = std::tuple<int, int, int, unsigned>;

bool free(const Maze& m, int x, int y) {
    return levelCellInGrid(x, y) && !m.wall[x][y];
}

int quarterTurns(int from, int to) {
    const int d = (to - from + 4) % 4;
    return d == 3 ? 1 : d;
}

} // namespace

Route findRoute(const LevelData& level, RouteRule rule) {
    Route route;
    Maze m;
    for (const LevelWall& w : level.walls) m.wall[w.x][w.y] = true;
    for (size_t i = 0; i < level.objects.size(); ++i) {
        const LevelObject& o = level.objects[i];
        const int x = levelCellOf(o.x), y = levelCellOf(o.y);
        if (levelCellInGrid(x, y)) m.object[x][y] = static_cast<int>(i) + 1;
    }
    const int length = static_cast<int>(level.answer.size());
    if (!free(m, START_CELL, START_CELL) || length == 0) return route;
    // Breadth first over (cell, letters eaten, objects eaten): each step one cell.
    std::map<State, State> parent;
    std::queue<State> todo;
    const State start{START_CELL, START_CELL, 0, 0u};
    parent[start] = start;
    todo.push(start);
    State goal{-1, -1, -1, 0u};
    while (!todo.empty() && std::get<0>(goal) < 0) {
        const auto [x, y, k, eaten] = todo.front();
        todo.pop();
        for (const auto& d : DIRECTIONS) {
            const int nx = x + d[0], ny = y + d[1];
            if (!free(m, nx, ny)) continue;
            int nk = k;
            unsigned nEaten = eaten;
            const int here = m.object[nx][ny];
            if (here != 0 && !(eaten & (1u << (here - 1)))) {
                const LevelObject& o = level.objects[static_cast<size_t>(here - 1)];
                if (o.kind == 'm') {
                    if (rule == RouteRule::Clean) continue;
                } else if (o.letter == level.answer[static_cast<size_t>(k)]) {
                    ++nk;
                    nEaten |= 1u << (here - 1);
                } else if (rule == RouteRule::AnyLetter) {
                    // Eaten and spat out again: it stays in the maze.
                } else {
                    continue;
                }
            }
            const State next{nx, ny, nk, nEaten};
            if (parent.count(next)) continue;
            parent[next] = State{x, y, k, eaten};
            if (nk == length) {
                goal = next;
                break;
            }
            todo.push(next);
        }
    }
    if (std::get<0>(goal) < 0) return route;
    for (State s = goal;; s = parent[s]) {
        route.cells.push_back({std::get<0>(s), std::get<1>(s)});
        if (s == start) break;
    }
    std::reverse(route.cells.begin(), route.cells.end());
    route.found = true;
    // The walk: a half step each way from the corner (2.0, 2.0) to the start cell's
    // centre counts one cell, then one cell a step.
    route.steps = static_cast<int>(route.cells.size());
    int heading = 0;
    for (size_t i = 1; i < route.cells.size(); ++i) {
        const int dx = route.cells[i].first - route.cells[i - 1].first;
        const int dy = route.cells[i].second - route.cells[i - 1].second;
        int dir = 0;
        while (DIRECTIONS[dir][0] != dx || DIRECTIONS[dir][1] != dy) ++dir;
        route.turns += quarterTurns(heading, dir);
        heading = dir;
    }
    route.seconds =
        route.steps / static_cast<double>(WALK_CELLS_PER_SECOND) + route.turns * TURN_SECONDS;
    route.personSeconds = route.seconds + route.turns * PERSON_TURN_PAUSE_SECONDS;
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
