/*
 * Renders a scalable font into 256 one-bit glyphs and packs them into either of two font file
 * layouts. rasterise fills a RasterFont, and nativeFontFile and windowsFontFile then only read it.
 * Both writers borrow the question mark for codes without a glyph, so rasterise refuses a face
 * that lacks one. Header fields go to fixed offsets, low byte first, in a buffer already long
 * enough, while glyph bits are appended behind them.
 */
#include "fonts.h"

#include "image_writers.h"

#include "glyph_face.h"
#include "levelfile/text_encoding.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// The character a font code draws (the game's text is Windows-1252); 0 for none.
uint32_t unicodeOf(int code) {
    if (code == 127 || code < 32 || code > 255) return 0;
    return windows1252Char(static_cast<unsigned char>(code));
}

// Overwrites bytes that must already exist. Negative values come out in two's complement, which
// the missing-glyph offset -1 and the value below the baseline rely on.
void put16(std::vector<uint8_t>& b, size_t at, int v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

} // namespace

RasterFont rasterise(const std::string& fontFile, int pixelSize, bool fixedPitch,
                     const char* name) {
    const GlyphFace glyphs(fontFile, pixelSize);
    const FT_Face face = glyphs.get();
    RasterFont f;
    f.name = name;
    f.fixedPitch = fixedPitch;
    // FreeType gives metrics in 64ths of a pixel, and adding 63 before the shift rounds up: 1000
    // becomes 16 pixels, not 15. The descender is negative below the baseline, hence its change of
    // sign on the next line.
    f.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    const int below = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    f.height = f.ascent + below;
    for (int code = 0; code < 256; ++code) {
        RasterGlyph& g = f.glyphs[code];
        const uint32_t u = unicodeOf(code);
        // Glyph index 0 is FreeType's missing glyph. Skipping it leaves present false, so the
        // writers can treat the code as absent.
        if (u == 0 || FT_Get_Char_Index(face, u) == 0) continue;
        if (FT_Load_Char(face, u, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
            continue;
        const FT_GlyphSlot s = face->glyph;
        g.present = true;
        // The advance is stored in a single byte by nativeFontFile, hence the upper limit.
        g.advance = std::clamp(static_cast<int>(s->advance.x >> 6), 1, 255);
        // The image starts at the pen; ink left of it moves right to column 0.
        const int left = std::max(0, static_cast<int>(s->bitmap_left));
        const int width = static_cast<int>(s->bitmap.width);
        // Wide enough for both the pen step and ink that overhangs it: advance 10, left 2 and a
        // bitmap 11 wide give 13. The cap keeps it within one byte.
        g.width = std::min(255, std::max(g.advance, width > 0 ? left + width : 0));
        g.ink.assign(size_t(g.width) * f.height, 0);
        for (unsigned r = 0; r < s->bitmap.rows; ++r) {
            // bitmap_top counts up from the baseline, so with ascent 20 and bitmap_top 15 the
            // first bitmap row lands on y = 5. Rows outside the font height are dropped.
            const int y = f.ascent - s->bitmap_top + int(r);
            if (y < 0 || y >= f.height) continue;
            for (int c = 0; c < width; ++c) {
                const int x = left + c;
                if (x >= g.width) break;
                // Mono bitmaps hold eight pixels a byte, leftmost in the highest bit, and pitch is
                // the distance between rows in bytes.
                const uint8_t byte = s->bitmap.buffer[r * s->bitmap.pitch + c / 8];
                if (byte & (0x80 >> (c % 8))) g.ink[size_t(y) * g.width + x] = 1;
            }
        }
        // The ink vector keeps its old size, but the writers test x against width before they
        // index it.
        if (width == 0) g.width = 0; // a blank: nothing to draw
    }
    if (!f.glyphs[int('?')].present) throw std::runtime_error(fontFile + " has no '?'");
    return f;
}

// Fills a fixed area of 1552 bytes with name, metrics and three tables by character code: advances
// at 272, offsets at 528, image widths at 1040. The glyph bitmaps follow, row by row, each row
// padded to whole bytes.
std::vector<uint8_t> nativeFontFile(const RasterFont& f) {
    constexpr size_t AREA = 1552;
    std::vector<uint8_t> b(AREA, 0);
    // Copies the 20 characters without their terminator; the zero fill supplies it at byte 20, and
    // the name starts right after.
    std::memcpy(b.data(), "MegaGraph Font File:", 20);
    std::strncpy(reinterpret_cast<char*>(&b[21]), f.name.c_str(), 57);
    int maxWidth = 0;
    for (const RasterGlyph& g : f.glyphs) maxWidth = std::max(maxWidth, g.present ? g.advance : 0);
    const int fontWidth = f.fixedPitch ? f.glyphs[int('M')].advance : maxWidth;
    put16(b, 256, f.fixedPitch ? 2 : 3);
    put16(b, 258, maxWidth);
    put16(b, 260, 0);
    put16(b, 262, fontWidth);
    put16(b, 264, f.height);
    put16(b, 266, f.ascent);
    put16(b, 268, f.ascent - f.height);
    put16(b, 270, 0);
    int16_t offsets[256];
    for (int c = 0; c < 256; ++c) {
        const RasterGlyph& g = f.glyphs[c];
        if (!g.present) {
            offsets[c] = -1;
            continue;
        }
        // A width of 13 takes 2 bytes a row. A blank has width 0 and adds no bytes, but still gets
        // an offset and its advance.
        const int rowBytes = (g.width + 7) / 8;
        offsets[c] = static_cast<int16_t>(b.size() - AREA);
        for (int y = 0; y < f.height; ++y)
            for (int rb = 0; rb < rowBytes; ++rb) {
                uint8_t byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = rb * 8 + bit;
                    if (x < g.width && g.ink[size_t(y) * g.width + x]) byte |= uint8_t(0x80 >> bit);
                }
                b.push_back(byte);
            }
        // Offsets are signed 16-bit numbers. The end of this glyph is the start of the next, so
        // checking here keeps the next offset from turning negative.
        if (b.size() - AREA > 0x7FFF) throw std::runtime_error(f.name + ": glyph area over 32 KB");
        b[272 + c] = uint8_t(g.advance);
        b[1040 + c] = uint8_t(g.width);
    }
    // Code 0 stands in for missing codes: the question mark.
    offsets[0] = offsets[int('?')];
    b[272] = b[272 + int('?')];
    b[1040] = b[1040 + int('?')];
    // Must come after code 0 has taken over the question mark's offset.
    for (int c = 0; c < 256; ++c) put16(b, 528 + 2 * c, offsets[c]);
    return b;
}

// Reserves the header and glyph table first, fills each table entry as its bitmap is appended, and
// writes the header last, once widths and sizes are known.
std::vector<uint8_t> windowsFontFile(const RasterFont& f) {
    constexpr int FIRST = 32, LAST = 255, HEADER = 118;
    // That makes 225 entries of 4 bytes, so the bitmaps start at 118 + 900 = 1018.
    constexpr int ENTRIES = LAST - FIRST + 2; // with the sentinel after the last
    const size_t bitsOffset = HEADER + ENTRIES * 4;
    std::vector<uint8_t> b(bitsOffset, 0);
    int maxWidth = 0, sumWidth = 0, count = 0;
    for (int c = FIRST; c <= LAST; ++c) {
        // Codes without a glyph of their own show the question mark.
        const RasterGlyph& g = f.glyphs[c].present ? f.glyphs[c] : f.glyphs[int('?')];
        // This layout has one width per glyph, the advance, so ink beyond it is cut off.
        const int width = g.advance;
        const int columns = (width + 7) / 8;
        if (columns * f.height > 512) throw std::runtime_error(f.name + ": glyph over 512 bytes");
        const size_t entry = HEADER + size_t(c - FIRST) * 4;
        put16(b, entry, width);
        // An offset over 16 bits would be truncated here, but the size check after the loop throws
        // before such a file is returned.
        put16(b, entry + 2, static_cast<int>(b.size()));
        // Bytes run down each 8-pixel column before the next column starts, unlike the row order
        // of nativeFontFile.
        for (int col = 0; col < columns; ++col)
            for (int y = 0; y < f.height; ++y) {
                uint8_t byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = col * 8 + bit;
                    if (x < g.width && x < width && g.ink[size_t(y) * g.width + x])
                        byte |= uint8_t(0x80 >> bit);
                }
                b.push_back(byte);
            }
        maxWidth = std::max(maxWidth, width);
        sumWidth += width;
        ++count;
    }
    // The sentinel has no width; its offset marks the end of the last bitmap.
    put16(b, HEADER + size_t(LAST - FIRST + 1) * 4, 0);
    put16(b, HEADER + size_t(LAST - FIRST + 1) * 4 + 2, static_cast<int>(b.size()));
    if (b.size() > 0xFFFF) throw std::runtime_error(f.name + ": over 64 KB for a Windows 2.x font");
    const size_t faceOffset = b.size();
    for (char c : f.name) b.push_back(uint8_t(c));
    b.push_back(0);
    put16(b, 0, 0x0200);
    // Taken after the face name is appended, so the stored size covers the whole file.
    put32(b, 2, static_cast<uint32_t>(b.size()));
    const char copyright[] = "Made by the Tobralux asset generator from DejaVu";
    std::memcpy(&b[6], copyright, sizeof copyright - 1);
    put16(b, 66, 0);                // raster
    // A point is 1/72 inch, so 24 pixels at 96 dpi are 18 points.
    put16(b, 68, f.height * 3 / 4); // points at 96 dpi
    put16(b, 70, 96);
    put16(b, 72, 96);
    put16(b, 74, f.ascent);
    put16(b, 76, 0);
    put16(b, 78, 0);
    put16(b, 83, 700); // bold
    b[85] = 0;         // ANSI
    put16(b, 86, f.fixedPitch ? f.glyphs[int('M')].advance : 0);
    put16(b, 88, f.height);
    b[90] = f.fixedPitch ? 0x30 : 0x21;
    put16(b, 91, sumWidth / std::max(1, count));
    put16(b, 93, maxWidth);
    b[95] = FIRST;
    b[96] = LAST;
    // Both character fields are relative to the first code: '?' is 63 and is stored as 31, the
    // space as 0.
    b[97] = '?' - FIRST;
    b[98] = ' ' - FIRST;
    put16(b, 99, 0);
    put32(b, 105, static_cast<uint32_t>(faceOffset));
    put32(b, 113, static_cast<uint32_t>(bitsOffset));
    return b;
}
