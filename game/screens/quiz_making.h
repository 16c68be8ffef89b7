// The screen while a quiz's pack is made, before the title: "Das Quiz wird gemacht …"
// and how many of its mazes are made, on the game's palette.
#pragma once

#include <cstddef>

// Draws the screen for done of total mazes and shows it at once.
void showQuizMaking(size_t done, size_t total);
