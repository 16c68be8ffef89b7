/*
 * Builds the two 256-entry colour tables that the pictures' indices refer to: single entries are
 * set one by one, and ranges are filled by blending between a few colour stops. The ranges within
 * a table do not overlap, so the order of the fills does not matter. The game table takes a look
 * number that swaps only the wall, joint, sky and cloud colours, so a picture drawn in those
 * ranges needs the table of the same look.
 */
#include "palettes.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Spreads the stops evenly over the range, both ends included, and blends each channel between the
// two nearest. At least two stops are needed, since entry k + 1 is read even for a range of one
// index, which gets the first stop. With stops 40 and 220 over indices 2 to 9, index 3 is 1/7 of
// the way and gets 66.
void ramp(Palette& p, int first, int last, std::initializer_list<Rgb> stops) {
    const std::vector<Rgb> s(stops);
    const int n = last - first;
    for (int i = first; i <= last; ++i) {
        const double t = n == 0 ? 0.0 : double(i - first) / n * (s.size() - 1);
        // At the last index t equals the number of stops minus one; holding k at the last pair
        // makes f 1, which gives the final stop exactly.
        const size_t k = std::min(s.size() - 2, size_t(t));
        const double f = t - k;
        auto mix = [&](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * f)); };
        p[i] = {mix(s[k].r, s[k + 1].r), mix(s[k].g, s[k + 1].g), mix(s[k].b, s[k + 1].b)};
    }
}

Palette gamePalette(int look) {
    using namespace gamepal;
    Palette p(256);
    p[BLACK] = {0, 0, 0};
    p[HUD_LABEL] = {140, 190, 255};
    ramp(p, GREY_FIRST, GREY_LAST, {{40, 40, 44}, {220, 220, 228}});
    ramp(p, SHADE_FIRST, SHADE_LAST,
         {{18, 4, 34}, {96, 30, 140}, {200, 110, 230}, {255, 235, 255}});
    ramp(p, LETTER_FIRST, LETTER_LAST,
         {{70, 34, 0}, {190, 120, 10}, {255, 205, 60}, {255, 250, 190}});
    p[MAP_MONSTER] = {235, 45, 45};
    p[MAP_LETTER] = {255, 215, 0};
    p[MAP_WALL] = {105, 118, 150};
    p[HUD_VALUE] = {255, 248, 170};
    p[MENU_HIGHLIGHT] = {255, 196, 36};
    p[MENU_ITEM] = {165, 178, 210};
    ramp(p, MONSTER_FIRST, MONSTER_LAST, {{8, 40, 10}, {40, 140, 40}, {150, 240, 110}});
    // Each look's walls (their two ranges) and sky (sky and clouds).
    struct LookColours {
        std::initializer_list<Rgb> wall, joints, sky, clouds;
    };
    // Rows stand in look order, the number that also selects the texture in wallTexture and the
    // clouds in skyPicture. A larger LOOK_COUNT needs a new row: a missing one would hold empty
    // lists, which ramp cannot read.
    const LookColours LOOKS[LOOK_COUNT] = {
        // red brick, a day sky
        {{{46, 16, 10}, {120, 48, 30}, {178, 92, 62}, {222, 150, 112}},
         {{52, 48, 44}, {128, 120, 108}, {196, 188, 172}},
         {{18, 52, 128}, {60, 120, 205}, {150, 200, 245}},
         {{120, 138, 170}, {200, 210, 228}, {255, 255, 255}}},
        // wood planks, an evening sky
        {{{40, 22, 8}, {112, 66, 28}, {170, 112, 58}, {214, 166, 104}},
         {{14, 8, 4}, {44, 28, 14}, {78, 52, 30}},
         {{48, 30, 96}, {170, 80, 120}, {250, 170, 90}},
         {{110, 60, 90}, {220, 130, 120}, {255, 214, 170}}},
        // grey stone blocks, an overcast sky
        {{{34, 36, 42}, {88, 92, 102}, {140, 144, 152}, {196, 198, 204}},
         {{20, 20, 22}, {54, 54, 58}, {92, 92, 96}},
         {{70, 80, 96}, {120, 132, 148}, {176, 184, 194}},
         {{96, 100, 110}, {160, 164, 172}, {224, 226, 230}}},
        // a hedge, a summer sky
        {{{10, 36, 8}, {34, 96, 26}, {84, 150, 46}, {170, 214, 96}},
         {{4, 14, 4}, {18, 42, 14}, {40, 70, 28}},
         {{10, 70, 170}, {40, 140, 230}, {140, 210, 255}},
         {{150, 170, 200}, {220, 232, 245}, {255, 255, 255}}},
    };
    const LookColours& l = LOOKS[look >= 0 && look < LOOK_COUNT ? look : 0];
    ramp(p, BRICK_FIRST, BRICK_LAST, l.wall);
    ramp(p, MORTAR_FIRST, MORTAR_LAST, l.joints);
    ramp(p, SKY_FIRST, SKY_LAST, l.sky);
    ramp(p, CLOUD_FIRST, CLOUD_LAST, l.clouds);
    ramp(p, GREY2_FIRST, GREY2_LAST, {{16, 16, 16}, {250, 250, 250}});
    p[MAP_PLAYER] = {0, 255, 190};
    ramp(p, EYE_FIRST, EYE_LAST, {{0, 0, 0}, {120, 0, 0}, {255, 255, 255}});
    p[MESSAGE] = {255, 252, 224};
    ramp(p, 241, 255, {{0, 90, 110}, {120, 250, 255}});
    return p;
}

// Indices 219 to 223 and 240 to 254 belong to no range and keep the value Palette gives a new
// entry.
Palette titlePalette() {
    using namespace titlepal;
    Palette p(256);
    p[0] = {0, 0, 0};
    ramp(p, SKY_FIRST, SKY_LAST,
         {{6, 6, 30}, {40, 20, 80}, {140, 50, 110}, {250, 140, 70}, {255, 210, 120}});
    ramp(p, FLOOR_FIRST, FLOOR_LAST, {{10, 6, 20}, {60, 30, 60}, {160, 90, 60}});
    ramp(p, BRICK_FIRST, BRICK_LAST,
         {{50, 18, 12}, {130, 54, 34}, {190, 100, 66}, {232, 160, 120}});
    ramp(p, MORTAR_FIRST, MORTAR_LAST, {{40, 36, 34}, {120, 112, 100}, {190, 182, 166}});
    ramp(p, GOLD_FIRST, GOLD_LAST, {{120, 50, 0}, {230, 140, 10}, {255, 215, 60}, {255, 255, 210}});
    ramp(p, OUTLINE_FIRST, OUTLINE_LAST, {{10, 4, 2}, {70, 30, 8}});
    ramp(p, BLUE_FIRST, BLUE_FIRST + 15, {{6, 12, 60}, {30, 80, 210}, {150, 200, 255}});
    ramp(p, PINK_FIRST, PINK_FIRST + 15, {{60, 10, 40}, {230, 90, 170}, {255, 205, 235}});
    ramp(p, RED_FIRST, RED_FIRST + 15, {{60, 4, 4}, {220, 30, 30}, {255, 170, 140}});
    ramp(p, GREEN_FIRST, GREEN_FIRST + 15, {{4, 46, 10}, {40, 180, 50}, {190, 255, 150}});
    p[WHITE] = {250, 250, 255};
    p[PUPIL] = {10, 10, 40};
    p[MOUTH] = {60, 0, 10};
    ramp(p, STAR_FIRST, STAR_LAST, {{80, 80, 120}, {255, 255, 255}});
    p[TRANSPARENT] = {255, 0, 255};
    return p;
}
