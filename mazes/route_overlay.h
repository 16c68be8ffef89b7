// What the editor draws over the grid when it shows the route: the shortest route from
// the start through the answer's letters (levelcheck's), the free cells no walk from the
// start reaches, the monsters that start on the route a player must take, and the
// answer's letters no walk reaches.
#pragma once

#include "mazes/route.h"

#include <utility>
#include <vector>

using Cell = std::pair<int, int>;

struct RouteOverlay {
    // The fair route (no wrong letter, no monster's start cell), else the route across
    // monsters' start cells, else the one that eats wrong letters; found false: none.
    Route route;
    RouteRule rule = RouteRule::Clean;   // the rule the route was found under
    std::vector<Cell> unreachable;       // free cells inside the border no walk reaches
    std::vector<Cell> monstersOnRoute;   // monsters' start cells the route crosses
    std::vector<Cell> lettersOutOfReach; // the answer's letters no walk reaches
};

RouteOverlay routeOverlay(const LevelData& level);
