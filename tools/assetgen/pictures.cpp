/*
 * Computes the wall, sky and title pictures as one palette index per pixel. Apart from the swatch,
 * the painters work out a brightness from noise and shape tests, and ditheredIndex turns it into
 * an index inside one named palette range, so a picture must be shown with the table whose names
 * it used. Title pieces that leave parts open start out filled with TRANSPARENT and skip those
 * pixels. Only the word picture reads a file, a font, through FreeType.
 */
#include "pictures.h"

#include "noise.h"
#include "palettes.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double PI = 3.14159265358979;

int clampIndex(double t, int first, int last) {
    const int v = first + static_cast<int>(std::lround(t * (last - first)));
    return std::clamp(v, first, last);
}

// 4 x 4 ordered dither threshold in 0..1.
double bayer(int x, int y) {
    // The thresholds run from 1/32 to 31/32, so a fraction of 0 never steps up. The & 3 repeats
    // the matrix every 4 pixels, which lines up across the edges of the 128-pixel wall textures.
    static constexpr int M[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (M[y & 3][x & 3] + 0.5) / 16.0;
}

// A ramp index with ordered dithering between neighbouring entries.
int ditheredIndex(double t, int first, int last, int x, int y) {
    // Callers may pass values outside 0..1, as happens when bevels and pits are added. For t = 0.5
    // over 64..111 the position is 23.5, so half of each 4 x 4 cell gets 87 and half 88.
    t = std::clamp(t, 0.0, 1.0) * (last - first);
    const int base = static_cast<int>(t);
    const double frac = t - base;
    return std::min(last, first + base + (frac > bayer(x, y) ? 1 : 0));
}

double smoothstep(double a, double b, double v) {
    const double t = std::clamp((v - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

} // namespace

namespace {

// Wood: vertical planks of 16 pixels with grain along them, dark gaps, a knot here and
// there.
Picture woodTexture() {
    using namespace gamepal;
    constexpr int S = 128, PW = 16, GAP = 1;
    Picture p(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const int plank = x / PW, lx = x % PW;
            if (lx >= PW - GAP) {
                p.at(x, y) = uint8_t(ditheredIndex(0.4, MORTAR_FIRST, MORTAR_LAST, x, y));
                continue;
            }
            // The height spans four noise periods, so the grain meets itself at top and bottom.
            // The width need not close, because each plank has its own seed and a gap hides the
            // change.
            const double grain = fbm(x / double(S) * 0.5, y / double(S) * 4, 8, 16, 4, 41 + plank);
            double v = 0.3 + 0.3 * latticeValue(plank, 0, 57) + 0.45 * (grain - 0.5);
            // Rings across the plank: seven per texture height, so that it tiles.
            v += 0.12 * std::sin(2 * 3.14159265358979 * 7 * (y + 9 * plank) / S + 6 * grain);
            if (lx == 0) v += 0.1;
            if (lx == PW - GAP - 1) v -= 0.12;
            // The knot is an ellipse 5 columns wide and 11 rows high that recurs every 64 rows; 37
            // x plank staggers it. On plank 2 the offset is 74, so the centres fall at rows 22 and
            // 86. The lattice test depends on the plank alone, so a plank has both knots or
            // neither.
            const double kx = lx - PW / 2.0, ky = (y + 37 * plank) % 64 - 32.0;
            if (latticeValue(plank, 3, 71) > 0.6 && kx * kx + ky * ky * 0.3 < 9) v -= 0.3;
            p.at(x, y) = uint8_t(ditheredIndex(v, BRICK_FIRST, BRICK_LAST, x, y));
        }
    return p;
}

// Stone: large blocks of uneven widths, rough and pitted, in light joints.
Picture stoneTexture() {
    using namespace gamepal;
    constexpr int S = 128, BH = 32, JOINT = 2;
    // The widths must add up to S, or a shifted course would not close at the texture's right
    // edge.
    constexpr int WIDTHS[] = {48, 40, 40}; // per course, shifted each course
    Picture p(S, S);
    for (int y = 0; y < S; ++y) {
        const int row = y / BH, ly = y % BH;
        const int shift = (row * 29) % S;
        for (int x = 0; x < S; ++x) {
            const int bx = (x + shift) % S;
            int col = 0, left = 0;
            while (col < 2 && bx >= left + WIDTHS[col]) left += WIDTHS[col++];
            const int lx = bx - left, width = WIDTHS[col];
            const double rough = fbm(x / double(S), y / double(S), 16, 16, 5, 13);
            if (ly >= BH - JOINT || lx >= width - JOINT) {
                p.at(x, y) =
                    uint8_t(ditheredIndex(0.55 + 0.4 * rough, MORTAR_FIRST, MORTAR_LAST, x, y));
                continue;
            }
            double v = 0.3 + 0.3 * latticeValue(col, row, 17) + 0.5 * (rough - 0.5);
            if (ly < 2 || lx < 2) v += 0.12;
            if (ly >= BH - JOINT - 2 || lx >= width - JOINT - 2) v -= 0.14;
            if (fbm(x / double(S), y / double(S), 24, 24, 2, 5) > 0.74) v -= 0.2;
            p.at(x, y) = uint8_t(ditheredIndex(v, BRICK_FIRST, BRICK_LAST, x, y));
        }
    }
    return p;
}

// Hedge: leaves in clumps, lit from above, with dark holes between them.
Picture hedgeTexture() {
    using namespace gamepal;
    constexpr int S = 128;
    Picture p(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const double clump = fbm(x / double(S), y / double(S), 8, 8, 3, 61);
            const double leaf = fbm(x / double(S), y / double(S), 32, 32, 2, 67);
            if (clump + 0.4 * leaf < 0.52) {
                p.at(x, y) = uint8_t(ditheredIndex(leaf, MORTAR_FIRST, MORTAR_LAST, x, y));
                continue;
            }
            // The same clump noise three rows higher, wrapped so that y = 0 looks at row 125.
            // Size, octaves and seed must equal those of clump, since the difference serves as a
            // slope that brightens the upper side of a clump.
            const double above = fbm(x / double(S), (y + S - 3) % S / double(S), 8, 8, 3, 61);
            const double v = 0.25 + 0.6 * (leaf - 0.3) + 1.5 * (clump - above) + 0.2 * clump;
            p.at(x, y) = uint8_t(ditheredIndex(v, BRICK_FIRST, BRICK_LAST, x, y));
        }
    return p;
}

} // namespace

// Look 0 and unknown numbers give brick, matching the fallback in gamePalette. The four textures
// are all 128 x 128 and share the same two index ranges, so each needs the palette of its own
// look.
Picture wallTexture(int look) {
    if (look == 1) return woodTexture();
    if (look == 2) return stoneTexture();
    if (look == 3) return hedgeTexture();
    using namespace gamepal;
    constexpr int S = 128, BW = 32, BH = 16, MORTAR = 2;
    Picture p(S, S);
    for (int y = 0; y < S; ++y) {
        const int row = y / BH, ly = y % BH;
        const int shift = (row % 2) * (BW / 2);
        for (int x = 0; x < S; ++x) {
            // The wrap keeps a brick cut by the edge in one piece: in row 1, x = 112..127 and x =
            // 0..15 both fall in column 0 and share one tone. The number of rows is even, so the
            // half-brick offset also continues from bottom to top.
            const int bx = (x + shift) % S;
            const int col = bx / BW, lx = bx % BW;
            const double grain = fbm(x / double(S), y / double(S), 16, 16, 3, 7);
            if (ly >= BH - MORTAR || lx >= BW - MORTAR) {
                p.at(x, y) =
                    uint8_t(ditheredIndex(0.25 + 0.5 * grain, MORTAR_FIRST, MORTAR_LAST, x, y));
                continue;
            }
            // Each brick has its own tone; a bevel lights the top and left edges.
            const double tone = 0.35 + 0.35 * latticeValue(col, row, 99);
            double v = tone + 0.28 * (grain - 0.5);
            if (ly == 0)
                v += 0.18;
            else if (ly == 1)
                v += 0.08;
            if (lx == 0) v += 0.12;
            if (ly == BH - MORTAR - 1) v -= 0.2;
            if (lx == BW - MORTAR - 1) v -= 0.14;
            // A few dark pits.
            if (fbm(x / double(S), y / double(S), 32, 32, 2, 31) > 0.78) v -= 0.15;
            p.at(x, y) = uint8_t(ditheredIndex(v, BRICK_FIRST, BRICK_LAST, x, y));
        }
    }
    return p;
}

Picture skyPicture(int look) {
    using namespace gamepal;
    constexpr int W = 1440, H = 240, PERIOD = 959;
    // How much of the sky the clouds cover (more for the overcast look, fewer in summer)
    // and their pattern.
    constexpr double COVER_SHIFT[LOOK_COUNT] = {0, 0.04, -0.12, 0.08};
    constexpr uint32_t SEED[LOOK_COUNT] = {3, 19, 23, 29};
    const double shift = look >= 0 && look < LOOK_COUNT ? COVER_SHIFT[look] : 0;
    const uint32_t seed = look >= 0 && look < LOOK_COUNT ? SEED[look] : 3;
    Picture p(W, H);
    auto density = [seed](double u, double v) { return fbm(u, v, 7, 4, 6, seed); };
    for (int y = 0; y < H; ++y) {
        const double v = y / double(H);
        for (int x = 0; x < W; ++x) {
            // The noise repeats after 959 columns, so columns 959 to 1439 show the clouds of
            // columns 0 to 480 again; only the dither pattern differs.
            const double u = (x % PERIOD) / double(PERIOD);
            const double d = density(u, v);
            // Clouds thin out toward the zenith.
            const double cover = smoothstep(0.5 + shift - 0.08 * v, 0.66 + shift - 0.08 * v, d);
            // Dithers the cloud edge itself: the threshold lies between about 0.17 and 0.83, so
            // thinner cover is always sky, denser cover always cloud, and the part between a mix
            // of both.
            if (cover > 0.15 + 0.7 * bayer(x, y)) {
                // Lit from above: the upper side of a cloud is bright, its base grey.
                const double below = density(u, std::min(v + 0.03, 0.999));
                const double light = 0.6 + 3.0 * (d - below) + 0.3 * cover;
                p.at(x, y) = uint8_t(ditheredIndex(light, CLOUD_FIRST, CLOUD_LAST, x, y));
            } else {
                p.at(x, y) = uint8_t(ditheredIndex(v, SKY_FIRST, SKY_LAST, x, y));
            }
        }
    }
    return p;
}

Picture paletteSwatch() {
    Picture p(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) p.at(x, y) = uint8_t((y / 16) * 16 + x / 16);
    return p;
}

Picture titleBackground() {
    using namespace titlepal;
    constexpr int W = 640, H = 480, HORIZON = 300;
    Picture p(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (y < HORIZON) {
                const double t = std::pow(y / double(HORIZON), 1.6);
                p.at(x, y) = uint8_t(ditheredIndex(t, SKY_FIRST, SKY_LAST, x, y));
                if (y < 220 && latticeValue(x, y, 5) > 0.9985)
                    p.at(x, y) = uint8_t(clampIndex(latticeValue(y, x, 6), STAR_FIRST, STAR_LAST));
            } else {
                // A floor of tiles running to the horizon.
                const double dy = y - HORIZON + 1;
                // dy starts at 1, so nothing is divided by zero. Depth falls from 120 at the
                // horizon to about 0.67 at the bottom row. Tile edges lie at whole depths: 1, 2
                // and 3 are reached at dy = 120, 60 and 40, which gives the foreshortening.
                const double depth = 120.0 / dy;
                const double wx = (x - W / 2) * depth / 60.0;
                const double fx = wx - std::floor(wx), fz = depth - std::floor(depth);
                const double line = std::min({fx, 1 - fx, fz, 1 - fz});
                const double fade = std::clamp(dy / (H - HORIZON), 0.0, 1.0);
                const double base = 0.15 + 0.55 * fade;
                // Lines widen with depth, measured in tiles, since the farthest tiles are narrower
                // than a pixel and thin lines would fall between pixels.
                const bool onLine = line < 0.04 + 0.02 * depth / 8;
                p.at(x, y) = uint8_t(ditheredIndex(onLine ? base + 0.35 : base * 0.6, FLOOR_FIRST,
                                                   FLOOR_LAST, x, y));
            }
        }
    return p;
}

Picture titleWall() {
    using namespace titlepal;
    constexpr int W = 540, H = 400, MERLON = 30, CRENEL = 22, BW = 36, BH = 18;
    Picture p(W, H, TRANSPARENT);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Battlements along the top.
            if (y < CRENEL && (x / MERLON) % 2 == 1) continue;
            const int row = y / BH, ly = y % BH;
            const int bx = x + (row % 2) * (BW / 2);
            const int col = bx / BW, lx = bx % BW;
            const double grain = fbm(x / 540.0, y / 400.0, 60, 44, 3, 17);
            if (ly >= BH - 3 || lx >= BW - 3) {
                p.at(x, y) =
                    uint8_t(ditheredIndex(0.2 + 0.5 * grain, MORTAR_FIRST, MORTAR_LAST, x, y));
                continue;
            }
            double v = 0.3 + 0.35 * latticeValue(col, row, 23) + 0.3 * (grain - 0.5);
            if (ly < 2) v += 0.15;
            if (ly == BH - 4) v -= 0.18;
            // Darker toward the bottom, as if lit from above.
            v -= 0.25 * y / double(H);
            p.at(x, y) = uint8_t(ditheredIndex(v, BRICK_FIRST, BRICK_LAST, x, y));
        }
    return p;
}

// first starts a run of 16 indices from dark to bright, such as BLUE_FIRST. The body is a half
// disc of radius 31 above y = 36 and straight sides from x = 9 to 71 below, the disc's width
// there, so the two join without a step. The wavy hem lies between y = 65 and 75.
Picture monsterPicture(int first) {
    using namespace titlepal;
    constexpr int S = 80;
    const int last = first + 15;
    Picture p(S, S, TRANSPARENT);
    auto bottomEdge = [](double x) { return 70 + 5 * std::sin(x * 2 * PI / 20.0); };
    auto insideBody = [&](double x, double y) {
        const double dx = x - 40, dy = y - 36;
        if (y < 36) return dx * dx + dy * dy <= 31 * 31;
        return x >= 9 && x <= 71 && y <= bottomEdge(x);
    };
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            if (!insideBody(cx, cy)) continue;
            const bool edge = !insideBody(cx - 1.5, cy) || !insideBody(cx + 1.5, cy) ||
                              !insideBody(cx, cy - 1.5) || !insideBody(cx, cy + 1.5);
            const double d = std::hypot(cx - 28, cy - 20) / 62.0;
            const double light = edge ? 0.0 : 1.0 - d;
            p.at(x, y) = uint8_t(ditheredIndex(light, first, last, x, y));
        }
    auto ellipse = [&](double ex, double ey, double rx, double ry, uint8_t index) {
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                const double dx = (x + 0.5 - ex) / rx, dy = (y + 0.5 - ey) / ry;
                if (dx * dx + dy * dy <= 1.0) p.at(x, y) = index;
            }
    };
    // Later ellipses overwrite earlier ones, so the whites must come before the pupils. They are
    // not clipped to the body.
    ellipse(29, 32, 8, 10, WHITE);
    ellipse(51, 32, 8, 10, WHITE);
    ellipse(31, 35, 4, 5, PUPIL);
    ellipse(53, 35, 4, 5, PUPIL);
    ellipse(40, 54, 9, 4, MOUTH);
    return p;
}

// Measures the word to size the canvas, renders the glyphs into a coverage map, then colours each
// pixel by the ink around it. Throws if FreeType does not start or the font does not open.
Picture titleWord(const std::string& fontFile, const char* word, int pixelSize) {
    using namespace titlepal;
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType does not start");
    if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0)
        throw std::runtime_error("cannot open " + fontFile);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    constexpr int PAD = 10, SHADOW = 5;
    int width = 0;
    for (const char* c = word; *c; ++c) {
        FT_Load_Char(face, static_cast<unsigned char>(*c), FT_LOAD_DEFAULT);
        width += static_cast<int>(face->glyph->advance.x >> 6);
    }
    // The height is estimated as three quarters of the pixel size, not measured; glyph parts
    // outside the canvas are cut by the bounds test in the copy loop.
    const int capHeight = static_cast<int>(pixelSize * 0.75);
    const int w = width + 2 * PAD + SHADOW, h = capHeight + 2 * PAD + SHADOW;
    std::vector<uint8_t> cover(size_t(w) * h, 0);
    int pen = PAD;
    const int baseline = PAD + capHeight;
    for (const char* c = word; *c; ++c) {
        FT_Load_Char(face, static_cast<unsigned char>(*c), FT_LOAD_RENDER);
        const FT_Bitmap& bm = face->glyph->bitmap;
        for (unsigned r = 0; r < bm.rows; ++r)
            for (unsigned col = 0; col < bm.width; ++col) {
                const int x = pen + face->glyph->bitmap_left + int(col);
                const int y = baseline - face->glyph->bitmap_top + int(r);
                if (x >= 0 && y >= 0 && x < w && y < h)
                    cover[size_t(y) * w + x] =
                        std::max(cover[size_t(y) * w + x], bm.buffer[r * bm.pitch + col]);
            }
        pen += static_cast<int>(face->glyph->advance.x >> 6);
    }
    // The glyph bitmap belongs to the face, so this comes only after its pixels are in cover.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    // Coverage of 110 or more out of 255 counts as ink. Positions outside the canvas count as
    // empty, which lets the searches below probe past the borders.
    auto ink = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && cover[size_t(y) * w + x] >= 110;
    };
    Picture p(w, h, TRANSPARENT);
    constexpr int OUTLINE = 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (ink(x, y)) {
                // Gold, bright at the top, with a lighter rim on upper-left edges.
                double t = 1.0 - double(y - PAD) / capHeight * 0.75;
                if (!ink(x - 2, y - 2)) t += 0.25;
                p.at(x, y) = uint8_t(ditheredIndex(t, GOLD_FIRST, GOLD_LAST, x, y));
                continue;
            }
            bool near = false, shadow = false;
            for (int dy = -OUTLINE; dy <= OUTLINE && !near; ++dy)
                for (int dx = -OUTLINE; dx <= OUTLINE && !near; ++dx)
                    if (dx * dx + dy * dy <= OUTLINE * OUTLINE && ink(x + dx, y + dy)) near = true;
            // The shadow lies 3 to 7 pixels right of and below ink. It starts at 3 because a
            // diagonal step of 2 is still inside the outline, and its reach fits the 15 spare
            // pixels at the right and bottom.
            if (!near)
                for (int d = 1; d <= SHADOW && !shadow; ++d)
                    shadow = ink(x - d - OUTLINE + 2, y - d - OUTLINE + 2);
            if (near)
                p.at(x, y) = uint8_t(OUTLINE_LAST);
            else if (shadow)
                p.at(x, y) = uint8_t(OUTLINE_FIRST);
        }
    return p;
}
