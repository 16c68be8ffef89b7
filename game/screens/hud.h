// Score, eaten word and time beside the view.
#pragma once

constexpr const char* HUD_FONT_FILE = "Font/HELV22B.FNT";
constexpr int HUD_LABEL_COLOUR = 1;
constexpr int HUD_VALUE_COLOUR = 47;
// The eaten word from its first letter that does not continue the answer (the map's
// monster red).
constexpr int HUD_WRONG_COLOUR = 44;

// Draws the labels, paints the previous values over in colour 0, then the new ones; the
// word's letters past the longest beginning it shares with the answer in the wrong colour.
void drawHud(const char* word, const char* score, const char* time);
// The remembered texts back to their start: score "0", word and time empty.
void resetHud();
