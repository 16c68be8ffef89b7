/*
 * Loads bitmap and stroke fonts from two file formats into one FontRecord layout, then measures
 * and draws text with them. fontFromFile keeps loaded fonts by path; on a first request loadFont
 * reads the bytes and fontFromBytes picks the loader by the leading magic text. The loaders check
 * offsets and sizes up front, because the bitmap drawing code indexes the glyph bytes without
 * checks of its own. Text is drawn with the font last chosen by useFont, while the measuring
 * functions take their font as an argument.
 */
#include "game/screens/font.h"

#include "platform/surface.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>

namespace {

constexpr char NATIVE_MAGIC[] = "MegaGraph Font File:";
constexpr int NATIVE_HEADER = 256;
constexpr int NATIVE_NAME_AT = 21;
// File offset of a record field = record offset + 198.
constexpr int NATIVE_FIELDS = 256;
constexpr int NATIVE_TABLES = 272;
constexpr int NATIVE_STROKE_AREA = 1040;
constexpr int NATIVE_BITMAP_AREA = 1552;
constexpr int WINDOWS_HEADER = 118;
constexpr int WINDOWS_ENTRY = 4;
// Larger files are refused before they are read.
constexpr size_t MAX_FONT_FILE = 4 * 1024 * 1024;

// Holds the latest failure. fontFromBytes and resetFonts set it back to FONT_OK; a successful
// useFont leaves it alone.
int fontError = FONT_OK;
// Does not own the font: the record must outlive its use here, or be replaced first.
const FontRecord* current = nullptr;

// Numbers are put together byte by byte, low byte first, so neither the alignment nor the byte
// order of the machine matters.
int16_t i16(const uint8_t* p) {
    return static_cast<int16_t>(p[0] | (p[1] << 8));
}
uint16_t u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t u32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Records and reports the error, and returns the null handle so that a loader can leave with a
// single return statement.
FontHandle refuse(const char* path, int error, const char* detail) {
    fontError = error;
    std::fprintf(stderr, "tobralux: %s: %s (%s)\n", path, fontErrorText(error), detail);
    return nullptr;
}

// Rounds up to whole bytes: a row of 9 pixels takes 2.
int bytesPerRow(int imageWidth) {
    return (imageWidth + 7) / 8;
}

// Every bitmap glyph must lie inside the glyph area, so drawing never reads past it.
bool bitmapGlyphsFit(const FontRecord& f) {
    // Stroke offsets lead to words rather than rows of pixels, so this check does not apply;
    // drawStrokeText bounds its own reads.
    if (f.fontType != FONT_FIXED && f.fontType != FONT_PROPORTIONAL) return true;
    if (f.fontHeight < 0) return false;
    for (int c = 0; c < FONT_CODES; ++c) {
        // drawBitmapText reads no pixels for these entries, so their offsets need no check.
        if (f.glyphOffset[c] == -1 || f.imageWidth[c] == 0) continue;
        if (f.glyphOffset[c] < 0) return false;
        const size_t end = static_cast<size_t>(f.glyphOffset[c]) +
                           static_cast<size_t>(f.fontHeight) * bytesPerRow(f.imageWidth[c]);
        if (end > f.glyphs.size()) return false;
    }
    return true;
}

FontHandle loadNative(const std::vector<uint8_t>& b, const char* path) {
    // The type must be known before the size check, since the glyph area of a stroke font starts
    // 512 bytes earlier: it has no imageWidth and spare tables.
    const bool stroke = b.size() >= NATIVE_FIELDS + 2 && i16(&b[NATIVE_FIELDS]) == FONT_STROKE;
    const size_t areaStart = stroke ? NATIVE_STROKE_AREA : NATIVE_BITMAP_AREA;
    if (b.size() < areaStart) return refuse(path, FONT_CORRUPTED, "shorter than its tables");
    auto f = std::make_unique<FontRecord>();
    // Stops one short of the array so that the name keeps a terminating zero.
    for (int i = 0; i < FONT_NAME_SIZE - 1 && b[NATIVE_NAME_AT + i] != 0; ++i)
        f->name[i] = static_cast<char>(b[NATIVE_NAME_AT + i]);
    const uint8_t* p = &b[NATIVE_FIELDS];
    f->fontType = i16(p);
    f->maxWidth = i16(p + 2);
    f->maxKern = i16(p + 4);
    f->fontWidth = i16(p + 6);
    f->fontHeight = i16(p + 8);
    f->ascent = i16(p + 10);
    f->descent = i16(p + 12);
    f->leading = i16(p + 14);
    std::memcpy(f->advanceWidth, &b[NATIVE_TABLES], FONT_CODES);
    for (int c = 0; c < FONT_CODES; ++c) f->glyphOffset[c] = i16(&b[NATIVE_TABLES + 256 + 2 * c]);
    if (!stroke) {
        std::memcpy(f->imageWidth, &b[NATIVE_STROKE_AREA], FONT_CODES);
        std::memcpy(f->spare, &b[NATIVE_STROKE_AREA + 256], FONT_CODES);
    }
    // Glyph offsets count from the start of this area, so the tables before it are left out.
    f->glyphs.assign(b.begin() + static_cast<long>(areaStart), b.end());
    // A type that no drawing knows would be refused later by useFont without a word.
    if (f->fontType < FONT_EMPTY || f->fontType > FONT_PROPORTIONAL)
        return refuse(path, FONT_INVALID_DATA,
                      ("font type " + std::to_string(f->fontType) + " is unknown").c_str());
    if (!bitmapGlyphsFit(*f)) return refuse(path, FONT_CORRUPTED, "a glyph lies outside the file");
    return f;
}

// Turns a glyph stored column by column into row order, in place.
void turnToRows(uint8_t* glyph, int rowBytes, int rows) {
    if (rowBytes <= 1 || rows <= 0) return; // nothing to turn (and maybe no glyph memory)
    // The copy is needed because source and target overlap. The caller must have checked that the
    // glyph is no larger than this buffer.
    uint8_t scratch[MAX_WINDOWS_GLYPH_BYTES];
    std::memcpy(scratch, glyph, static_cast<size_t>(rowBytes) * rows);
    // With 2 bytes per row and 3 rows, stored bytes 0 1 2 3 4 5 end up in the order 0 3 1 4 2 5.
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < rowBytes; ++col)
            glyph[row * rowBytes + col] = scratch[col * rows + row];
}

FontHandle loadWindows(const std::vector<uint8_t>& b, const char* path) {
    if (b.size() < WINDOWS_HEADER)
        return refuse(path, FONT_CORRUPTED, "header shorter than 118 bytes");
    if (u16(&b[66]) != 0) return refuse(path, FONT_CORRUPTED, "not a raster font");
    if (u16(&b[0]) != 0x0200) return refuse(path, FONT_BAD_VERSION, "version is not 0x0200");
    const int first = b[95], last = b[96], defaultChar = b[97];
    const uint32_t faceOffset = u32(&b[105]), bitsOffset = u32(&b[113]);
    if (last < first) return refuse(path, FONT_CORRUPTED, "last character before the first");
    const size_t entries = static_cast<size_t>(last - first + 1);
    if (WINDOWS_HEADER + entries * WINDOWS_ENTRY > b.size())
        return refuse(path, FONT_CORRUPTED, "character table beyond the end of the file");
    // The glyph bytes are taken as the range from bitsOffset up to faceOffset, so the two must be
    // in this order and inside the file.
    if (bitsOffset > faceOffset || faceOffset > b.size())
        return refuse(path, FONT_CORRUPTED, "glyph bitmaps beyond the end of the file");
    auto f = std::make_unique<FontRecord>();
    for (size_t i = 0;
         i + 1 < FONT_NAME_SIZE && faceOffset + i < b.size() && b[faceOffset + i] != 0; ++i)
        f->name[i] = static_cast<char>(b[faceOffset + i]);
    // A pixel width of 0 marks a font whose characters differ in width; maxWidth then stands in
    // for fontWidth.
    const int pixelWidth = i16(&b[86]);
    f->fontType = pixelWidth != 0 ? FONT_FIXED : FONT_PROPORTIONAL;
    f->maxWidth = i16(&b[93]);
    f->fontWidth = pixelWidth != 0 ? static_cast<int16_t>(pixelWidth) : f->maxWidth;
    f->fontHeight = i16(&b[88]);
    f->maxKern = 0;
    f->ascent = i16(&b[74]);
    // Zero or negative when the ascent is within the height: ascent 13 and height 16 give -3.
    f->descent = static_cast<int16_t>(f->ascent - f->fontHeight);
    f->leading = i16(&b[78]);
    if (f->fontHeight < 0) return refuse(path, FONT_CORRUPTED, "negative pixel height");
    f->glyphs.assign(b.begin() + bitsOffset, b.begin() + faceOffset);
    const uint8_t* table = &b[WINDOWS_HEADER];
    // Offset of the current glyph within f->glyphs. It adds up the differences between
    // neighbouring table offsets, so the first glyph lands at 0: table offsets 200, 216, 248
    // become 0, 16, 48.
    size_t sum = 0;
    for (int c = 0; c < FONT_CODES; ++c) {
        f->glyphOffset[c] = -1;
        if (c < first || c > last) continue;
        const size_t e = static_cast<size_t>(c - first);
        const int width = table[e * WINDOWS_ENTRY];
        f->advanceWidth[c] = static_cast<uint8_t>(width);
        // The stored width is padded to whole bytes, while advanceWidth keeps the real one: width
        // 9 is stored as 16, or 2 bytes per row.
        f->imageWidth[c] = static_cast<uint8_t>((width + 7) & ~7);
        f->spare[c] = 0;
        const int rowBytes = f->imageWidth[c] / 8;
        const size_t bytes = static_cast<size_t>(rowBytes) * f->fontHeight;
        // turnToRows copies the glyph into a fixed buffer of this size, so the limit has to be
        // tested before the call.
        if (bytes > MAX_WINDOWS_GLYPH_BYTES)
            return refuse(path, FONT_GLYPH_TOO_BIG, "Temporary glyph buffer is too small!!");
        // glyphOffset is a signed 16-bit field, so a larger sum would wrap; the second test keeps
        // the glyph inside the copied bytes.
        if (sum > 0x7FFF || sum + bytes > f->glyphs.size())
            return refuse(path, FONT_CORRUPTED, "a glyph lies outside the glyph bitmaps");
        f->glyphOffset[c] = static_cast<int16_t>(sum);
        turnToRows(f->glyphs.data() + sum, rowBytes, f->fontHeight);
        // The last character has no following table entry to measure against.
        if (c < last) {
            const int here = u16(&table[e * WINDOWS_ENTRY + 2]);
            const int next = u16(&table[(e + 1) * WINDOWS_ENTRY + 2]);
            if (next < here) return refuse(path, FONT_CORRUPTED, "glyphs out of code order");
            sum += static_cast<size_t>(next - here);
        }
    }
    // defaultChar counts from first: with first 32 and defaultChar 96 the source is code 128. Its
    // entries are copied to code 0, where glyphCode sends codes without a glyph. Beyond last, code
    // 0 stays as it was.
    const int zeroFrom = first + defaultChar;
    if (zeroFrom <= last) {
        f->advanceWidth[0] = f->advanceWidth[zeroFrom];
        f->imageWidth[0] = f->imageWidth[zeroFrom];
        f->glyphOffset[0] = f->glyphOffset[zeroFrom];
        f->spare[0] = f->spare[zeroFrom];
    }
    return f;
}

// The entries drawn for a code: its own, or code 0's when it has no glyph.
int glyphCode(const FontRecord& f, unsigned char c) {
    return f.glyphOffset[c] == -1 ? 0 : c;
}

void drawBitmapText(const FontRecord& f, int x, int y, const char* text) {
    // For a font from loadWindows, descent + fontHeight equals ascent, so the top row is y + 1.
    const int top = y - (f.descent + f.fontHeight - 1 - f.ascent);
    int pen = x;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        const int c = glyphCode(f, *p);
        const int width = f.imageWidth[c];
        // A character without pixels draws nothing but still moves the pen below.
        if (width != 0 && f.glyphOffset[c] >= 0) {
            const int rowBytes = bytesPerRow(width);
            const uint8_t* glyph = f.glyphs.data() + f.glyphOffset[c];
            // The leftmost pixel is the highest bit of a byte: column 9 is tested in byte 1 with
            // mask 0x40.
            for (int row = 0; row < f.fontHeight; ++row)
                for (int col = 0; col < width; ++col)
                    if (glyph[row * rowBytes + col / 8] & (0x80 >> (col % 8)))
                        putPixel(pen + col, top + row);
        }
        pen += f.advanceWidth[c];
    }
}

// A signed 7-bit number from bits 1-7 or 9-15 of a stroke word.
int strokeCoordinate(unsigned bits7) {
    // Bit 6 is the sign, so the range is -64..63: 0x3F is 63, 0x40 is -64 and 0x7F is -1.
    return (bits7 & 0x40) ? static_cast<int>(bits7) - 128 : static_cast<int>(bits7);
}

void drawStrokeText(const FontRecord& f, int x, int y, const char* text) {
    const int baseline = y + f.ascent;
    int pen = x;
    const size_t words = f.glyphs.size() / 2;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        const int c = glyphCode(f, *p);
        if (f.glyphOffset[c] >= 0) {
            int px = 0, py = 0;
            // Offsets are in bytes and the loop counts 16-bit words, hence the halving. The bound
            // ends a glyph that has no end word before the data runs out.
            for (size_t w = static_cast<size_t>(f.glyphOffset[c]) / 2; w < words; ++w) {
                const unsigned word = f.glyphs[2 * w] | (f.glyphs[2 * w + 1] << 8);
                // A clear bit 0 ends the glyph.
                if ((word & 1) == 0) break;
                const int nx = strokeCoordinate((word >> 1) & 0x7F);
                const int ny = strokeCoordinate((word >> 9) & 0x7F);
                // Bit 8 set moves the pen without drawing. The word 0x0A0B has it clear and holds
                // x = 5, y = 5, so a line runs there from the previous point. Glyph y grows
                // upward, hence the subtraction from the baseline.
                if ((word & 0x100) == 0) drawLine(pen + px, baseline - py, pen + nx, baseline - ny);
                px = nx;
                py = ny;
            }
        }
        pen += f.advanceWidth[c];
    }
}

// Looked up by the caller's text without building a string: the HUD and the menu
// ask for their font in every frame.
using FontFiles = std::map<std::string, FontHandle, std::less<>>;

FontFiles& loadedFiles() {
    static FontFiles files;
    return files;
}

} // namespace

int lastFontError() {
    return fontError;
}

const char* fontErrorText(int error) {
    switch (error) {
    case FONT_OK:
        return "no error";
    case FONT_NOT_FOUND:
        return "Couldn't find font file";
    case FONT_CORRUPTED:
        return "Font file corrupted";
    case FONT_BAD_VERSION:
        return "Unsupported font file version";
    case FONT_GLYPH_TOO_BIG:
        return "Font glyph too large";
    case FONT_INVALID_DATA:
        return "Invalid font data";
    default:
        return "unknown font error";
    }
}

FontHandle fontFromBytes(const std::vector<uint8_t>& bytes, const char* path) {
    fontError = FONT_OK;
    // Native when the text up to the first zero byte is the magic exactly.
    const size_t magic = sizeof NATIVE_MAGIC; // with its zero byte
    // The size test comes first so that the comparison never reads past a short file.
    if (bytes.size() >= magic && std::memcmp(bytes.data(), NATIVE_MAGIC, magic) == 0) {
        if (bytes.size() < NATIVE_HEADER)
            return refuse(path, FONT_CORRUPTED, "header shorter than 256 bytes");
        return loadNative(bytes, path);
    }
    return loadWindows(bytes, path);
}

FontHandle loadFont(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse(path, FONT_NOT_FOUND, "cannot be opened");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, and the size is checked before memory is set aside for it.
    if (size < 0 || static_cast<size_t>(size) > MAX_FONT_FILE)
        return refuse(path, FONT_CORRUPTED, "size out of range");
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (!in) return refuse(path, FONT_CORRUPTED, "cannot be read");
    return fontFromBytes(bytes, path);
}

int useFont(const FontRecord* font) {
    // A null font counts as success and leaves the current one in place, so a font that failed to
    // load does not stop text from being drawn if another was chosen earlier.
    if (font == nullptr) return 1;
    if (font->fontType < FONT_EMPTY || font->fontType > FONT_PROPORTIONAL) {
        fontError = FONT_INVALID_DATA;
        return 0;
    }
    current = font;
    return 1;
}

const FontRecord* currentFont() {
    return current;
}

void drawTextAt(int x, int y, const char* text) {
    if (current == nullptr || text == nullptr) return;
    switch (current->fontType) {
    case FONT_STROKE:
        drawStrokeText(*current, x, y, text);
        break;
    case FONT_FIXED:
    case FONT_PROPORTIONAL:
        drawBitmapText(*current, x, y, text);
        break;
    default:
        break;
    }
}

int charAdvance(const FontRecord& font, unsigned char code) {
    switch (font.fontType) {
    case FONT_FIXED:
        // A fixed font has one advance for all codes, so the table is not consulted.
        return font.fontWidth;
    case FONT_STROKE:
    case FONT_PROPORTIONAL:
        return font.advanceWidth[glyphCode(font, code)];
    default:
        return 0;
    }
}

int textWidth(const FontRecord& font, const char* text) {
    int width = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
        width += charAdvance(font, *p);
    return width;
}

const FontRecord* fontFromFile(const char* path) {
    auto& files = loadedFiles();
    auto it = files.find(std::string_view(path));
    // A failed load is stored too, as a null handle, so a bad path is not read and reported again
    // on later requests until resetFonts. The cache keeps ownership of what is returned.
    if (it == files.end()) it = files.emplace(path, loadFont(path)).first;
    return it->second.get();
}

void resetFonts() {
    // Cleared together with the cache, since it may point to a font that the next line destroys.
    current = nullptr;
    loadedFiles().clear();
    fontError = FONT_OK;
}

void drawTextFitted(int x, int y, const std::string& text, int width) {
    const FontRecord* font = currentFont();
    if (font == nullptr) return;
    std::string shown = text;
    if (textWidth(*font, shown.c_str()) > width) {
        // Characters are dropped until text and dots fit: at 8 pixels each, ABCDEFGH in width 50
        // becomes ABC..., 48 wide. If the dots alone are too wide, they are drawn anyway.
        while (!shown.empty() && textWidth(*font, (shown + "...").c_str()) > width)
            shown.pop_back();
        shown += "...";
    }
    drawTextAt(x, y, shown.c_str());
}
