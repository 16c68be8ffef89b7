// The shortest walk through a level: from the start (2.0, 2.0), heading 0, through the
// answer's letters in order, over free cells, never stepping on a letter that is not
// the next one (eaten letters are gone) nor on a monster's start cell.
#pragma once

#include "levelfile/level_read.h"
#include "levelfile/player_speeds.h"

#include <string>
#include <utility>
#include <vector>

// The player's speeds (player_speeds.h) give the time of a route.
constexpr double TURN_SECONDS = 90.0 / TURN_DEGREES_PER_SECOND; // a quarter turn
constexpr double MAX_ROUTE_SECONDS = 75.0;

struct Route {
    bool found = false;
    std::vector<std::pair<int, int>> cells; // from the start cell to the last letter's
    int steps = 0;                          // cells walked (the first half-step counts one)
    int turns = 0;                          // quarter turns of a player who faces forward
    double seconds = 0;                     // walking and turning time
};

enum class RouteRule {
    Clean,            // no other letter, no monster's start cell
    MonsterCellsOpen, // monsters' start cells may be crossed
    AnyLetter,        // other letters may be eaten (and spat out)
};

Route findRoute(const LevelData& level, RouteRule rule = RouteRule::Clean);
// The route's finding for a level, or empty: "a wrong letter must be eaten", "a
// monster starts on the only route", "estimated time over 75 s".
std::string routeFinding(const LevelData& level, Route* clean);
// Headless script lines that walk the route with the heading kept at 0 (Up/Down
// along y, Alt with Left/Right along x), from playStartMs on; keys go down 8 ms into a
// 1/60 s frame so that each held key moves the player a whole number of frames.
// endMs receives the time of the last key's release.
std::string routeScript(const Route& route, int playStartMs, int* endMs);
