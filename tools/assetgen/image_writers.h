// Writers for the picture formats the game reads: 8-bit BMP and 256-colour PCX.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

using Palette = std::vector<Rgb>; // 256 entries

// An 8-bit picture: indices into a palette, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    Picture() = default;
    Picture(int w, int h, uint8_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    uint8_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    uint8_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Bottom-up 8-bit BMP with the palette. Throws on a write failure.
void writeBmp(const std::string& path, const Picture& picture, const Palette& palette);
// Run-length encoded 8-bit PCX with its 256-colour palette at the end.
void writePcx(const std::string& path, const Picture& picture, const Palette& palette);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
