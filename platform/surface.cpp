/*
 * Owns the display surface and does its larger jobs: sizing, clipped lines, palette changes and
 * conversion to 32-bit pixels. Drawing stores palette indices only. Colours pass through two
 * tables: setPalette fills the surface's pending one, and realizePalette copies entries from there
 * into the shown one, which realizedPalette offers for convertToRgb.
 */
#include "platform/surface.h"

#include "platform/line_points.h"

Surface displaySurface;

namespace {
PaletteEntry shownPalette[256];
}

// The old picture is lost, and a negative size becomes an empty buffer.
void Surface::resize(int w, int h) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    pixels.assign(static_cast<size_t>(width) * height, backgroundColour);
}

namespace {
bool inside(int x, int y) {
    return x >= 0 && y >= 0 && x < displaySurface.width && y < displaySurface.height;
}

// Cuts a segment to the surface's box (Liang-Barsky), so that a line with far-away
// ends costs no more than one across the screen. False when nothing is left.
bool clipSegment(int& x1, int& y1, int& x2, int& y2) {
    // Doubles, because the difference of two far-apart ints can overflow an int.
    const double fx = x1, fy = y1, ddx = double(x2) - x1, ddy = double(y2) - y1;
    const double p[4] = {-ddx, ddx, -ddy, ddy};
    const double q[4] = {fx, displaySurface.width - 1 - fx, fy, displaySurface.height - 1 - fy};
    double t0 = 0.0, t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        // The line runs parallel to this edge, so it is either wholly outside it or not limited by
        // it.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // From x = -100 to 100, the left edge gives t0 = 0.5, so the line starts at x = 0.
    const double nx1 = fx + t0 * ddx + 0.5, ny1 = fy + t0 * ddy + 0.5;
    const double nx2 = fx + t1 * ddx + 0.5, ny2 = fy + t1 * ddy + 0.5;
    x1 = static_cast<int>(nx1 < 0 ? nx1 - 1 : nx1);
    y1 = static_cast<int>(ny1 < 0 ? ny1 - 1 : ny1);
    x2 = static_cast<int>(nx2 < 0 ? nx2 - 1 : nx2);
    y2 = static_cast<int>(ny2 < 0 ? ny2 - 1 : ny2);
    return true;
}
} // namespace

void drawLine(int x1, int y1, int x2, int y2) {
    // A line with both ends inside skips the cut and its rounding.
    if (!inside(x1, y1) || !inside(x2, y2)) {
        if (!clipSegment(x1, y1, x2, y2)) return;
    }
    forEachLinePoint(x1, y1, x2, y2, [](int x, int y) { putPixel(x, y); });
}

void setPalette(const PaletteEntry* entries, int count, int start) {
    if (entries == nullptr || start < 0) return;
    for (int i = 0; i < count && start + i < 256; ++i)
        displaySurface.palette[start + i] = entries[i];
}

void realizePalette(int count, int start, int /*waitForRetrace*/) {
    if (start < 0) return;
    for (int i = 0; i < count && start + i < 256; ++i)
        shownPalette[start + i] = displaySurface.palette[start + i];
}

const PaletteEntry* realizedPalette() {
    return shownPalette;
}

// out must have room for width * height pixels; alpha is set to full.
void convertToRgb(const Surface& surface, const PaletteEntry* palette, uint32_t* out) {
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i)
        lut[i] = 0xFF000000u | (uint32_t(palette[i].red) << 16) |
                 (uint32_t(palette[i].green) << 8) | palette[i].blue;
    const uint8_t* src = surface.pixels.data();
    const size_t count = surface.pixels.size();
    for (size_t i = 0; i < count; ++i) out[i] = lut[src[i]];
}
