// The player's keys and movement.
#pragma once

#include "levelfile/player_speeds.h"
#include "platform/keyboard.h"

#include <cstdint>

constexpr float SHIFT_FACTOR = 1.3f;
constexpr float WALL_MARGIN = 0.3f;

// Key-down events, in every state: Escape ends the program, Backspace spits out the
// last eaten letter, 'm' stops or frees the monsters, 's' switches their look, 'p'
// pauses play or goes on. While paused only 'p' and Escape count.
void onKeyDown(const InputEvent& event);
// The window lost (0) or got (1) the focus: a lost focus pauses play when the setting
// says so; the game never goes on by itself.
// A tap on the picture while play stands (paused, the question shown again, "Quiz
// beenden?") goes on, as P, F1 or Esc would; false when play was not standing.
bool goOnByTap();
void onActivate(int active);
void setPauseOnFocusLoss(bool pause);
// Quarter turns for small hands: a short tap of a turn key (at most QUARTER_TAP_MS) turns
// by exactly 90 degrees, at the turning speed. setting: 1 on, 0 off, -1 as the device
// suits (on where the page's touch controls are shown, off on a keyboard).
constexpr int QUARTER_TAP_MS = 250;
void setQuarterTurns(int setting);
// Forgets a turn under way (a new level).
void forgetQuarterTurn();
// One pass of walking, strafing and turning from the held keys; dt in microseconds.
void movePlayer(uint32_t dt);
