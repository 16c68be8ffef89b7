// The game's fonts: glyphs rasterised from DejaVu with FreeType, written as native
// or Windows 2.x font files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RasterGlyph {
    bool present = false;
    int advance = 0;
    int width = 0;            // image width in pixels
    std::vector<uint8_t> ink; // width x height, 1 = ink
};

struct RasterFont {
    std::string name;
    bool fixedPitch = false;
    int ascent = 0;
    int height = 0;
    RasterGlyph glyphs[256];
};

// Codes 32..255 of Windows-1252 at the given pixel size.
RasterFont rasterise(const std::string& fontFile, int pixelSize, bool fixedPitch, const char* name);
std::vector<uint8_t> nativeFontFile(const RasterFont& font);
std::vector<uint8_t> windowsFontFile(const RasterFont& font);
