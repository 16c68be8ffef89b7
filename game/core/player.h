// The player's keys and movement.
#pragma once

#include "platform/keyboard.h"

#include <cstdint>

constexpr float WALK_SPEED = 3e-6f; // cells per microsecond
constexpr float SHIFT_FACTOR = 1.3f;
constexpr float TURN_FACTOR = 40.0f; // degrees per cell of step
constexpr float WALL_MARGIN = 0.3f;

// Key-down events, in every state: Escape ends the program, Backspace spits out the
// last eaten letter, 'm' stops or frees the monsters, 's' switches their look.
void onKeyDown(const InputEvent& event);
// One pass of walking, strafing and turning from the held keys; dt in microseconds.
void movePlayer(uint32_t dt);
