// The game palette and the title palette: which index holds what.
#pragma once

#include "image_writers.h"

namespace gamepal {
constexpr int BLACK = 0;
constexpr int HUD_LABEL = 1;
constexpr int GREY_FIRST = 2, GREY_LAST = 9;
constexpr int SHADE_FIRST = 10, SHADE_LAST = 30;   // shaded monster look, 20 + 10 x intensity
constexpr int LETTER_FIRST = 31, LETTER_LAST = 43; // letter model faces, dark to bright
constexpr int MAP_MONSTER = 44, MAP_LETTER = 45, MAP_WALL = 46;
constexpr int HUD_VALUE = 47, MENU_HIGHLIGHT = 48, MENU_ITEM = 49;
constexpr int MONSTER_FIRST = 50, MONSTER_LAST = 63; // monster model faces
constexpr int BRICK_FIRST = 64, BRICK_LAST = 111;    // wall texture bricks
constexpr int MORTAR_FIRST = 112, MORTAR_LAST = 127; // wall texture mortar
constexpr int SKY_FIRST = 128, SKY_LAST = 159;       // sky, zenith to horizon
constexpr int CLOUD_FIRST = 160, CLOUD_LAST = 191;   // clouds, shadow to light
constexpr int GREY2_FIRST = 192, GREY2_LAST = 218;
constexpr int MAP_PLAYER = 219;
constexpr int EYE_FIRST = 220, EYE_LAST = 239; // monster eyes and mouths
constexpr int MESSAGE = 240;
} // namespace gamepal

namespace titlepal {
constexpr int SKY_FIRST = 1, SKY_LAST = 47;
constexpr int FLOOR_FIRST = 48, FLOOR_LAST = 63;
constexpr int BRICK_FIRST = 64, BRICK_LAST = 95;
constexpr int MORTAR_FIRST = 96, MORTAR_LAST = 111;
constexpr int GOLD_FIRST = 112, GOLD_LAST = 143;
constexpr int OUTLINE_FIRST = 144, OUTLINE_LAST = 151;
constexpr int BLUE_FIRST = 152, PINK_FIRST = 168, RED_FIRST = 184, GREEN_FIRST = 200; // 16 each
constexpr int WHITE = 216, PUPIL = 217, MOUTH = 218;
constexpr int STAR_FIRST = 224, STAR_LAST = 239;
constexpr int TRANSPARENT = 255;
} // namespace titlepal

// The looks of the mazes: 0 brick and a day sky (levels 1-5), 1 wood and an evening sky,
// 2 stone and an overcast sky, 3 hedge and a summer sky. A look recolours only the wall
// and sky ranges (BRICK..CLOUD); the rest of the palette is the same in all.
constexpr int LOOK_COUNT = 4;
Palette gamePalette(int look = 0);
Palette titlePalette();

// Fills [first, last] with a ramp through the given stops.
void ramp(Palette& p, int first, int last, std::initializer_list<Rgb> stops);
