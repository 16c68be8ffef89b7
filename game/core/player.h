// The player's keys.
#pragma once

#include "platform/keyboard.h"

// Key-down events, in every state: Escape ends the program, 'm' stops or frees the
// monsters, 's' switches the monsters' look. Other keys are ignored here.
void onKeyDown(const InputEvent& event);
