// How fast the player walks and turns: the game moves by these, and the route
// analysis plans a level's time with them.
#pragma once

constexpr int WALK_CELLS_PER_SECOND = 3;
constexpr int TURN_DEGREES_PER_SECOND = 120;
constexpr float WALK_SPEED = WALK_CELLS_PER_SECOND / 1e6f; // cells per microsecond
// Degrees turned per cell of step: a turn and a walk take the same keys' time.
constexpr float TURN_FACTOR = static_cast<float>(TURN_DEGREES_PER_SECOND / WALK_CELLS_PER_SECOND);
// The clock of a level: the game counts down from it, and the route analysis measures
// a level's fairness against it.
constexpr int LEVEL_CLOCK_SECONDS = 101;
