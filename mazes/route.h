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
// A person's pace: the same walking and turning, and at each quarter turn a pause to stop,
// look down the new way and line up with it. Fitted to levels played at a person's pace
// (three levels, 27.5, 32.3 and 36.7 s, where the game's speeds alone give 20, 22, 26 s).
constexpr double PERSON_TURN_PAUSE_SECONDS = 0.7;
// A fair level's route takes at most this share of the level's clock at a person's pace.
constexpr double FAIR_SHARE_OF_CLOCK = 0.7;
constexpr double MAX_PERSON_SECONDS = FAIR_SHARE_OF_CLOCK * LEVEL_CLOCK_SECONDS;

struct Route {
    bool found = false;
    std::vector<std::pair<int, int>> cells; // from the start cell to the last letter's
    int steps = 0;                          // cells walked (the first half-step counts one)
    int turns = 0;                          // quarter turns of a player who faces forward
    double seconds = 0;                     // walking and turning time
    double personSeconds = 0;               // with a pause at each turn
};

enum class RouteRule {
    Clean,            // no other letter, no monster's start cell
    MonsterCellsOpen, // monsters' start cells may be crossed
    AnyLetter,        // other letters may be eaten (and spat out)
};

Route findRoute(const LevelData& level, RouteRule rule = RouteRule::Clean);
// The route's finding for a level, or empty: "a wrong letter must be eaten", "a
// monster starts on the only route", "needs N s of its 101 s at a person's pace
// (over 70 %)".
std::string routeFinding(const LevelData& level, Route* clean);
// "needs 72 s of its 101 s at a person's pace (over 70 %)"
std::string tooLongText(const Route& route);
// Headless script lines that walk the route with the heading kept at 0 (Up/Down
// along y, Alt with Left/Right along x), from playStartMs on; keys go down 8 ms into a
// 1/60 s frame so that each held key moves the player a whole number of frames.
// endMs receives the time of the last key's release.
std::string routeScript(const Route& route, int playStartMs, int* endMs);
