// Library bitmaps: 8-bit pictures loaded from BMP or PCX files, or snapshots of the
// drawing surface, and the operations that put them on the surface.
#pragma once

#include "platform/surface.h"

#include <cstdint>
#include <memory>
#include <vector>

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // top row first, width * height palette indices
    bool hasPalette = false;
    PaletteEntry palette[256] = {};

    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

using BitmapHandle = std::unique_ptr<Bitmap>;

// A Windows BMP with 8 bits per pixel (bottom-up or top-down rows). Returns none and
// reports on stderr when the file is missing, not 8-bit, truncated or inconsistent.
// keepPalette 1 keeps the file's palette with the bitmap.
BitmapHandle loadBitmap(const char* path, int keepPalette);
// A 256-colour PCX; the bitmap carries the file's palette (keepPalette 1).
BitmapHandle loadPcxBitmap(const char* path, int keepPalette);

// The whole bitmap with its top-left corner at (x, y), replacing the pixels.
void putBitmap(int x, int y, const Bitmap* bitmap);
// The section [left, right) x [top, bottom) of the bitmap, its top-left corner at (x, y).
void putBitmapSection(int left, int top, int right, int bottom, int x, int y, const Bitmap* bitmap);
// The whole bitmap at (x, y); pixels of the index transparent are skipped.
void putBitmapTransparent(int x, int y, const Bitmap* bitmap, int transparent);
// [left, right) x [top, bottom) of the drawing surface, clipped, in a new bitmap.
BitmapHandle snapshotScreenArea(int left, int top, int right, int bottom);
