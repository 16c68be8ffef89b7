// Bitmap and stroke fonts: the two font file variants (native "MegaGraph Font File:"
// and Windows 2.x raster), the current font and drawing text with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum FontType : int16_t {
    FONT_EMPTY = 0,
    FONT_STROKE = 1,
    FONT_FIXED = 2,
    FONT_PROPORTIONAL = 3,
};

constexpr int FONT_NAME_SIZE = 58;
constexpr int FONT_CODES = 256;
// Largest Windows glyph (rows x bytes per row) the loader turns into row order.
constexpr int MAX_WINDOWS_GLYPH_BYTES = 512;

struct FontRecord {
    char name[FONT_NAME_SIZE] = {};
    int16_t fontType = 0;
    int16_t maxWidth = 0;
    int16_t maxKern = 0;
    int16_t fontWidth = 0;
    int16_t fontHeight = 0;
    int16_t ascent = 0;
    int16_t descent = 0;
    int16_t leading = 0;
    uint8_t advanceWidth[FONT_CODES] = {};
    int16_t glyphOffset[FONT_CODES] = {}; // -1: no glyph for the code
    uint8_t imageWidth[FONT_CODES] = {};
    uint8_t spare[FONT_CODES] = {};
    // Bitmap fonts: glyph images, rows top to bottom, (imageWidth + 7) / 8 bytes a
    // row, most significant bit leftmost. Stroke fonts: 16-bit stroke words.
    std::vector<uint8_t> glyphs;
};

using FontHandle = std::unique_ptr<FontRecord>;

// Why the last loadFont or useFont failed.
enum FontError : int {
    FONT_OK = 0,
    FONT_NOT_FOUND,     // "Couldn't find font file"
    FONT_CORRUPTED,     // "Font file corrupted"
    FONT_BAD_VERSION,   // a Windows file of another version than 0x0200
    FONT_GLYPH_TOO_BIG, // a Windows glyph over 512 bytes
    FONT_INVALID_DATA,  // "Invalid font data" (useFont)
};
int lastFontError();
const char* fontErrorText(int error);

// Reads a font file of either variant into a new record; none on failure, with a
// message on stderr naming the file.
FontHandle loadFont(const char* path);
// Builds a record from a file's bytes; the name is only for messages.
FontHandle fontFromBytes(const std::vector<uint8_t>& bytes, const char* path);
// Makes the record current. None changes nothing and succeeds; a fontType outside
// 0..3 is refused with 0.
int useFont(const FontRecord* font);
const FontRecord* currentFont();
// Text in the current colour with the current font, its glyphs' top row at
// y - (descent + fontHeight - 1 - ascent); 0 bits leave pixels untouched.
void drawTextAt(int x, int y, const char* text);

// The text cut at its end to "..." where it is wider than width.
void drawTextFitted(int x, int y, const std::string& text, int width);
// Advance of one code and width of a text with a font.
int charAdvance(const FontRecord& font, unsigned char code);
int textWidth(const FontRecord& font, const char* text);

// A font file loaded at its first use and kept for the run (a failure is kept too,
// so a missing file is reported once). Null when it did not load.
const FontRecord* fontFromFile(const char* path);
// Forgets the current font and the loaded files (tests, a new start-up).
void resetFonts();
