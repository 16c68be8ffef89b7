// The keys of the menu and of the highscore entry: each press counts once, and a held
// arrow repeats as a keyboard does, whatever the length of a pass.
#pragma once

constexpr unsigned MENU_REPEAT_DELAY_MS = 400;
constexpr unsigned MENU_REPEAT_EVERY_MS = 125; // 8 a second

// True on the pass in which the key went down; for the arrows also while it is held,
// after the delay and then at the repeat rate. Call once a pass for each key asked.
bool menuKeyFires(int scanCode);
