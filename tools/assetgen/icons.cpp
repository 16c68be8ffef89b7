/*
 * Turns one palette picture into a set of PNG icons. writeIcons crops and centres the ink once
 * through squareRgba, then has resized scale that same square to each size, so no icon is made
 * from another. Pixels are 32-bit values with alpha in the top byte and red in the lowest, the
 * order SDL is told when the surface is made.
 */
#include "icons.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace {

// The picture cut to its square of ink, as straight RGBA.
std::vector<uint32_t> squareRgba(const Picture& p, const Palette& palette, int transparent,
                                 int* side) {
    // The bounds start inside out, so the first ink pixel sets all four. If there is none, right
    // stays -1 and the function throws.
    int left = p.width, top = p.height, right = -1, bottom = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) != transparent) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) throw std::runtime_error("icon picture without ink");
    *side = std::max(right - left, bottom - top) + 1;
    // Centres the shorter side: ink 10 wide from column 5 in a square of 14 gives offX 3, so it
    // fills columns 2 to 11. An odd spare pixel goes to the right or bottom.
    const int offX = left - (*side - (right - left + 1)) / 2;
    const int offY = top - (*side - (bottom - top + 1)) / 2;
    std::vector<uint32_t> rgba(size_t(*side) * *side, 0);
    for (int y = 0; y < *side; ++y)
        for (int x = 0; x < *side; ++x) {
            const int sx = x + offX, sy = y + offY;
            // The square may reach beyond the picture; such pixels stay 0, fully transparent.
            if (!p.inside(sx, sy) || p.at(sx, sy) == transparent) continue;
            const Rgb c = palette[p.at(sx, sy)];
            rgba[size_t(y) * *side + x] =
                0xFF000000u | uint32_t(c.b) << 16 | uint32_t(c.g) << 8 | c.r;
        }
    return rgba;
}

// Each target pixel averages the source pixels it covers (box filter, premultiplied).
std::vector<uint32_t> resized(const std::vector<uint32_t>& src, int side, int n) {
    std::vector<uint32_t> out(size_t(n) * n, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // From 100 to 16 pixels, x = 1 covers source columns 6 to 11. When enlarging, the
            // range could be empty, so the lower limit of x0 + 1 keeps one source pixel.
            const int x0 = x * side / n, x1 = std::max(x0 + 1, (x + 1) * side / n);
            const int y0 = y * side / n, y1 = std::max(y0 + 1, (y + 1) * side / n);
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint32_t p = src[size_t(sy) * side + sx];
                    const double alpha = (p >> 24) / 255.0;
                    // Weighting by alpha keeps the black stored in transparent pixels from
                    // darkening the edges.
                    r += (p & 0xFF) * alpha;
                    g += (p >> 8 & 0xFF) * alpha;
                    b += (p >> 16 & 0xFF) * alpha;
                    a += alpha;
                }
            const double count = double(x1 - x0) * (y1 - y0);
            // Nothing visible in the box: the pixel stays 0 and the division by a below is
            // avoided.
            if (a <= 0) continue;
            const auto channel = [&](double v) {
                return uint32_t(std::clamp(v / a, 0.0, 255.0) + 0.5);
            };
            // Alpha is averaged over the whole box, colour only over its visible part: 2 opaque
            // pixels of 4 give 127.5, rounded to 128.
            out[size_t(y) * n + x] = uint32_t(std::clamp(a / count * 255.0, 0.0, 255.0) + 0.5)
                                         << 24 |
                                     channel(b) << 16 | channel(g) << 8 | channel(r);
        }
    return out;
}

} // namespace

void writeIcons(const std::string& folder, const std::string& name, const Picture& picture,
                const Palette& palette, int transparent) {
    int side = 0;
    const std::vector<uint32_t> rgba = squareRgba(picture, palette, transparent, &side);
    for (int n : ICON_SIZES) {
        std::vector<uint32_t> pixels = resized(rgba, side, n);
        const std::filesystem::path dir = std::filesystem::path(folder) / "hicolor" /
                                          (std::to_string(n) + "x" + std::to_string(n)) / "apps";
        std::filesystem::create_directories(dir);
        // SDL uses the vector's memory without copying it, so pixels must outlive the surface.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), n, n, 32, n * 4,
                                                            SDL_PIXELFORMAT_ABGR8888);
        if (s == nullptr) throw std::runtime_error(SDL_GetError());
        const int failed = IMG_SavePNG(s, (dir / (name + ".png")).c_str());
        // Freed before the result is tested, so that a failed save does not leak the surface.
        SDL_FreeSurface(s);
        if (failed != 0) throw std::runtime_error("cannot write the icon " + name);
    }
}
