// The 8-bit drawing surface: one off-screen buffer of palette indices that keeps
// its content across swaps, the palette that presenting converts it through, and
// the drawing primitives. Rectangles and spans are half-open: [left, right) x
// [top, bottom). Everything is clipped to the surface.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// One palette entry as the game hands it over: blue, green, red, a spare byte.
struct PaletteEntry {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t spare = 0;
};

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // row-major, top row first, width * height bytes
    PaletteEntry palette[256] = {};
    uint8_t colour = 0;
    uint8_t backgroundColour = 0;

    void resize(int w, int h);
    uint8_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint8_t* row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The display's drawing surface, sized by setDisplayMode.
extern Surface displaySurface;

inline void setColour(int colour) {
    displaySurface.colour = static_cast<uint8_t>(colour);
}
inline void setBackgroundColour(int colour) {
    displaySurface.backgroundColour = static_cast<uint8_t>(colour);
}

// The fills below pass the colour by value: a fill given a reference to the surface's own
// colour byte must read it again after every pixel stored (the store could change it),
// which in the browser build made each fill a byte-by-byte loop instead of one memset.
inline void clearScreen() {
    if (displaySurface.pixels.empty()) return;
    std::memset(displaySurface.pixels.data(), displaySurface.backgroundColour,
                displaySurface.pixels.size());
}

inline void putPixel(int x, int y) {
    Surface& s = displaySurface;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return;
    s.row(y)[x] = s.colour;
}

// Row y from x1 to x2, x2 excluded.
inline void drawSpan(int y, int x1, int x2) {
    Surface& s = displaySurface;
    if (y < 0 || y >= s.height) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, s.width);
    if (x1 >= x2) return;
    std::memset(s.row(y) + x1, s.colour, static_cast<size_t>(x2 - x1));
}

inline void fillRectangle(int left, int top, int right, int bottom) {
    Surface& s = displaySurface;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, s.width);
    bottom = std::min(bottom, s.height);
    if (left >= right) return;
    const uint8_t colour = s.colour;
    for (int y = top; y < bottom; ++y)
        std::memset(s.row(y) + left, colour, static_cast<size_t>(right - left));
}

// A line from (x1, y1) to (x2, y2), both ends drawn, by Bresenham's stepping;
// every pixel goes through the clipping of putPixel.
void drawLine(int x1, int y1, int x2, int y2);

// Palette handling: setPalette copies entries into the pending palette from index
// start; realizePalette makes entries take effect for presenting.
void setPalette(const PaletteEntry* entries, int count, int start);
void realizePalette(int count, int start, int waitForRetrace);
// The palette that presenting uses (realized entries).
const PaletteEntry* realizedPalette();

// The surface as 32-bit 0xAARRGGBB pixels through the palette: what presenting needs.
void convertToRgb(const Surface& surface, const PaletteEntry* palette, uint32_t* out);
