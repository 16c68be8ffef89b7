// A copied region of a level's grid, apart from any widget: its cells' kinds, and the
// text it travels as through the clipboard (so that another editor, another level, can
// paste it).
#pragma once

#include <string>
#include <vector>

// The kinds of a cell, as the editor's shapes tell them: free, a wall, a monster, or a
// letter (LETTER_KIND + 1 for A ... LETTER_KIND + 26 for Z).
constexpr int FREE_KIND = 0, WALL_KIND = 1, MONSTER_KIND = 2, LETTER_KIND = 2;

struct GridClip {
    int width = 0, height = 0;
    std::vector<int> kinds; // row by row from the lowest y, x rising
    int at(int x, int y) const { return kinds[static_cast<size_t>(y * width + x)]; }
};

// "tobralux-cells W H" and a line per row from the top: '.' free, '#' a wall, 'M' a
// monster, 'A'-'Z' a letter.
std::string clipText(const GridClip& clip);
// The clip a text holds; false for a text that is not one (it is left as it was then).
bool parseClip(const std::string& text, GridClip* clip);
