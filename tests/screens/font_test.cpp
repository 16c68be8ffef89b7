// The font reader (native and Windows 2.x variants) and text drawing, with small
// fonts built by the tests.
#include "game/screens/font.h"
#include "platform/surface.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A glyph as rows of '#' (ink) and '.'; its width is the row length.
struct TestGlyph {
    int code;
    // Kept apart from the image width, which is the length of the rows: the blank moves the pen by
    // 3 although its rows are empty.
    int advance;
    std::vector<std::string> rows;
};

constexpr int HEIGHT = 4;
constexpr int ASCENT = 3;

// Each entry needs exactly HEIGHT rows, which the builders index without a check. Codes must lie
// between ' ' and 'W' to get into the Windows file, '?' must be present as the default glyph, and
// 'W' must stay at index 3, where a test fetches it.
const std::vector<TestGlyph> GLYPHS = {
    {' ', 3, {"", "", "", ""}},
    {'?', 4, {"###.", "..#.", ".#..", ".#.."}},
    {'A', 5, {".##..", "#..#.", "####.", "#..#."}},
    {'W', 12, {"#.........#.", "#....#....#.", ".#.#..#.#...", "..#....#...."}}, // two bytes wide
};

// Writes the low byte first and grows the buffer with zeros when the field lies past its end. A
// negative value is stored in two's complement, so -1 becomes FF FF.
void put16(Bytes& b, size_t at, int v) {
    if (b.size() < at + 2) b.resize(at + 2, 0);
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void put32(Bytes& b, size_t at, uint32_t v) {
    if (b.size() < at + 4) b.resize(at + 4, 0);
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// Measured on the first row alone, so all rows of a glyph must have the same length.
int imageWidth(const TestGlyph& g) {
    return static_cast<int>(g.rows[0].size());
}

// Packs eight pixels with the leftmost in the highest bit; columns past the end of the row stay 0.
// The first row of 'W', inked at x = 0 and x = 10, gives 0x80 and then 0x20.
uint8_t inkByte(const TestGlyph& g, int row, int byteColumn) {
    uint8_t v = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const size_t x = size_t(byteColumn) * 8 + bit;
        if (x < g.rows[row].size() && g.rows[row][x] == '#') v |= uint8_t(0x80 >> bit);
    }
    return v;
}

// Builds a file whose tables are indexed by character code: advances at 272 (one byte each), glyph
// offsets at 528 (two bytes each), image widths at 1040 (one byte each). The glyph bits follow
// from 1552 on.
Bytes nativeFont(int fontType = 3) {
    Bytes b(1552, 0);
    // Copies the 20 visible characters only; byte 20 stays 0 from the fill and belongs to the
    // signature, so the name starts at 21.
    std::memcpy(b.data(), "MegaGraph Font File:", 20);
    std::memcpy(&b[21], "Test", 4);
    put16(b, 256, fontType);
    put16(b, 258, 12);
    put16(b, 262, 12);
    put16(b, 264, HEIGHT);
    put16(b, 266, ASCENT);
    put16(b, 268, ASCENT - HEIGHT);
    // An offset of -1 marks a code without a glyph. It has to be written out, because the 0 left
    // by the fill is a valid offset: the first glyph's.
    for (int c = 0; c < 256; ++c) put16(b, 528 + 2 * c, -1);
    for (const TestGlyph& g : GLYPHS) {
        // Offsets count from the end of the tables, not from the start of the file. The blank adds
        // no bytes, so ' ' and '?' both get 0, 'A' gets 4 and 'W' gets 8.
        const int area = static_cast<int>(b.size()) - 1552;
        const int rowBytes = (imageWidth(g) + 7) / 8;
        for (int r = 0; r < HEIGHT; ++r)
            for (int col = 0; col < rowBytes; ++col) b.push_back(inkByte(g, r, col));
        b[272 + g.code] = uint8_t(g.advance);
        put16(b, 528 + 2 * g.code, area);
        b[1040 + g.code] = uint8_t(imageWidth(g));
    }
    // Code 0 is the question mark.
    b[272] = b[272 + '?'];
    // The offset is two bytes wide, so both halves are copied.
    b[528] = b[528 + 2 * '?'];
    b[529] = b[529 + 2 * '?'];
    b[1040] = b[1040 + '?'];
    return b;
}

// The same glyphs as a Windows 2.x file for codes ' '..'W', where codes without a
// test glyph are blanks of width 0; the default character is '?'.
Bytes windowsFont() {
    const int first = ' ', last = 'W';
    // One 4-byte entry (width, offset) for each code and one more to close the table: 87 - 32 + 2
    // = 57 entries, so the bits start at 118 + 228 = 346.
    const size_t bitsOffset = 118 + size_t(last - first + 2) * 4;
    Bytes b(bitsOffset, 0);
    for (int c = first; c <= last + 1; ++c) {
        const size_t entry = 118 + size_t(c - first) * 4;
        const TestGlyph* g = nullptr;
        for (const TestGlyph& t : GLYPHS)
            if (t.code == c) g = &t;
        // Windows widths are both image and advance: the advance of the test glyph.
        const int width = g != nullptr ? std::max(g->advance, imageWidth(*g)) : 0;
        put16(b, entry, c <= last ? width : 0);
        // Unlike the native offsets, these count from the start of the file. The table was
        // allocated in full above, so the size is where this glyph's bits are about to go.
        put16(b, entry + 2, static_cast<int>(b.size()));
        if (g == nullptr || c > last) continue;
        const int columns = (width + 7) / 8;
        // Byte columns are the outer loop: all rows of the left byte come first, then all rows of
        // the next. The native file stores whole rows instead, and the reader has to convert.
        for (int col = 0; col < columns; ++col)
            for (int r = 0; r < HEIGHT; ++r) b.push_back(inkByte(*g, r, col));
    }
    const size_t face = b.size();
    for (char ch : std::string("Test")) b.push_back(uint8_t(ch));
    b.push_back(0);
    put16(b, 0, 0x0200);
    put16(b, 66, 0);
    put16(b, 74, ASCENT);
    put16(b, 86, 0);
    put16(b, 88, HEIGHT);
    put16(b, 93, 12);
    b[95] = uint8_t(first);
    b[96] = uint8_t(last);
    // The default character is stored relative to the first one: 63 - 32 = 31.
    b[97] = uint8_t('?' - first);
    put32(b, 105, static_cast<uint32_t>(face));
    put32(b, 113, static_cast<uint32_t>(bitsOffset));
    return b;
}

class Fonts : public FolderTest {
  protected:
    void SetUp() override {
        resetFonts();
        // screen() shows 0 as '.' and everything else as '#', so the background must be 0 and the
        // ink colour anything but 0.
        displaySurface.backgroundColour = 0;
        displaySurface.resize(40, 12);
        setColour(9);
    }
    void TearDown() override { resetFonts(); }
    // The inked rows of the surface as '#' and '.'.
    static std::vector<std::string> screen() {
        std::vector<std::string> rows;
        for (int y = 0; y < displaySurface.height; ++y) {
            std::string row;
            for (int x = 0; x < displaySurface.width; ++x)
                row += displaySurface.at(x, y) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    static std::vector<std::string> draw(const FontRecord& font, int x, int y, const char* text) {
        // Each picture starts from a fresh surface, so the results of two calls can be compared
        // whole.
        displaySurface.resize(40, 12);
        EXPECT_EQ(useFont(&font), 1);
        drawTextAt(x, y, text);
        return screen();
    }
};

TEST_F(Fonts, NativeAndWindowsFilesDecodeToTheSameGlyphs) {
    const FontHandle native = fontFromBytes(nativeFont(), "native.fnt");
    const FontHandle windows = fontFromBytes(windowsFont(), "windows.fnt");
    ASSERT_NE(native, nullptr);
    ASSERT_NE(windows, nullptr);
    EXPECT_STREQ(native->name, "Test");
    EXPECT_STREQ(windows->name, "Test");
    EXPECT_EQ(windows->fontType, FONT_PROPORTIONAL);
    EXPECT_EQ(windows->fontHeight, HEIGHT);
    EXPECT_EQ(windows->descent, ASCENT - HEIGHT);
    // From x = 1 the advances 5, 12 and 4 put the glyphs at 1, 6, 18 and 22, all inside the 40
    // columns.
    const auto a = draw(*native, 1, 2, "AW?A");
    const auto b = draw(*windows, 1, 2, "AW?A");
    EXPECT_EQ(a, b);
    // The glyph rows land where the text says: top row at y + 1.
    EXPECT_EQ(a[3].substr(1, 5), ".##..");
    EXPECT_EQ(a[6].substr(1, 5), "#..#.");
    EXPECT_EQ(a[4].substr(6, 12), "#....#....#.");
}

TEST_F(Fonts, WindowsGlyphTwoBytesWideIsTurnedIntoRowOrder) {
    const FontHandle f = fontFromBytes(windowsFont(), "windows.fnt");
    ASSERT_NE(f, nullptr);
    const TestGlyph& w = GLYPHS[3];
    // The width 12 is rounded up to whole bytes. The four extra columns hold no ink, so the
    // picture still equals the native one.
    ASSERT_EQ(f->imageWidth['W'], 16);
    const uint8_t* glyph = f->glyphs.data() + f->glyphOffset['W'];
    for (int row = 0; row < HEIGHT; ++row)
        for (int col = 0; col < 2; ++col)
            EXPECT_EQ(glyph[row * 2 + col], inkByte(w, row, col)) << row << "," << col;
}

TEST_F(Fonts, MissingCodesDrawTheDefaultGlyph) {
    for (const Bytes& file : {nativeFont(), windowsFont()}) {
        const FontHandle f = fontFromBytes(file, "f.fnt");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->glyphOffset[0], f->glyphOffset['?']); // code 0 is the default character
        // The advance has to come from the default glyph too: 4 for each missing code, hence a
        // width of 8 for two.
        EXPECT_EQ(f->advanceWidth[0], 4);
        // 'z' and code 200 lie outside the font: each shows the question mark.
        EXPECT_EQ(draw(*f, 0, 0, "z\xC8"), draw(*f, 0, 0, "??"));
        EXPECT_EQ(textWidth(*f, "z\xC8"), 8);
    }
}

TEST_F(Fonts, BlankGlyphAdvancesWithoutDrawing) {
    const FontHandle f = fontFromBytes(nativeFont(), "f.fnt");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->imageWidth[' '], 0);
    const auto spaced = draw(*f, 0, 0, " A");
    const auto shifted = draw(*f, 3, 0, "A");
    EXPECT_EQ(spaced, shifted);
    EXPECT_EQ(draw(*f, 0, 0, "   "), draw(*f, 0, 0, ""));
}

TEST_F(Fonts, TextAtTheTopNeverTouchesRowZeroAndClipsAtTheEdges) {
    const FontHandle f = fontFromBytes(nativeFont(), "f.fnt");
    ASSERT_NE(f, nullptr);
    const auto rows = draw(*f, 0, 0, "AWAWAWAWAW"); // runs off the right edge
    EXPECT_EQ(rows[0], std::string(40, '.'));
    EXPECT_NE(rows[1], std::string(40, '.'));
    // Nothing is compared here: the glyph covers columns -3 to 1 and rows -1 to 2, and the call
    // only has to clip it.
    draw(*f, -3, -2, "A");
    // The opposite corner: columns 38 to 49 and rows 11 to 14 on a surface of 40 by 12.
    draw(*f, 38, 10, "W");
}

TEST_F(Fonts, FixedPitchAdvancesPerCodeButMeasuresByFontWidth) {
    const FontHandle f = fontFromBytes(nativeFont(FONT_FIXED), "f.fnt");
    ASSERT_NE(f, nullptr);
    // Two characters at the font width of 12 each, whatever their own advances.
    EXPECT_EQ(textWidth(*f, "AA"), 24);
    // The second A stands at the first A's advance (5), not at fontWidth (12).
    const auto rows = draw(*f, 0, 0, "AA");
    EXPECT_EQ(rows[1].substr(0, 10), ".##...##..");
}

TEST_F(Fonts, NativeHeaderMustEndWithItsZeroByte) {
    Bytes b = nativeFont();
    b[20] = ' ';
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(fontFromBytes(b, "blank.fnt"), nullptr); // taken as Windows and refused there
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("blank.fnt"), std::string::npos);
}

TEST_F(Fonts, BrokenFilesAreRefusedWithTheirReason) {
    auto nativeWith = [](size_t at, int v) {
        Bytes b = nativeFont();
        put16(b, at, v);
        return b;
    };
    // The flag selects the field size: the face and bits offsets take 32 bits, the other patched
    // fields 16.
    auto windowsWith = [](size_t at, uint32_t v, bool wide) {
        Bytes b = windowsFont();
        if (wide)
            put32(b, at, v);
        else
            put16(b, at, static_cast<int>(v));
        return b;
    };
    Bytes shortNative = nativeFont();
    shortNative.resize(1200);
    Bytes shortWindows = windowsFont();
    shortWindows.resize(100);
    // The whole file has 1552 + 16 bytes; cutting at 1560 leaves the tables and the first glyphs
    // intact and removes exactly the 8 bytes of 'W'.
    Bytes shortGlyphs = nativeFont();
    shortGlyphs.resize(1560);
    // Each case damages one thing in a file that otherwise loads. At 600 rows the glyphs would
    // also run past the end of the file, yet the size limit is the error expected, so it has to be
    // reported ahead of the missing data.
    const struct {
        const char* name;
        Bytes bytes;
        int error;
    } cases[] = {
        {"short-native", shortNative, FONT_CORRUPTED},
        {"glyphs-cut", shortGlyphs, FONT_CORRUPTED},
        {"offset-past-end", nativeWith(528 + 2 * 'A', 30000), FONT_CORRUPTED},
        {"negative-offset", nativeWith(528 + 2 * 'A', -7), FONT_CORRUPTED},
        {"tall-glyphs", nativeWith(264, 3000), FONT_CORRUPTED},
        {"short-windows", shortWindows, FONT_CORRUPTED},
        {"vector-windows", windowsWith(66, 1, false), FONT_CORRUPTED},
        {"version-3", windowsWith(0, 0x0300, false), FONT_BAD_VERSION},
        {"face-past-end", windowsWith(105, 1u << 30, true), FONT_CORRUPTED},
        {"bits-after-face", windowsWith(113, 5000, true), FONT_CORRUPTED},
        {"huge-glyphs", windowsWith(88, 600, false), FONT_GLYPH_TOO_BIG},
        {"empty", Bytes(), FONT_CORRUPTED},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(fontFromBytes(c.bytes, c.name), nullptr) << c.name;
        // Read directly after the load it belongs to, since the next load may replace it.
        EXPECT_EQ(lastFontError(), c.error) << c.name;
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(c.name), std::string::npos) << message;
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(loadFont("Font/none.FNT"), nullptr);
    ::testing::internal::GetCapturedStderr();
    EXPECT_STREQ(fontErrorText(lastFontError()), "Couldn't find font file");
}

TEST_F(Fonts, UnknownTypesAreRefusedOnLoadAndOnUse) {
    const FontHandle good = fontFromBytes(nativeFont(), "f.fnt");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(fontFromBytes(nativeFont(7), "bad.fnt"), nullptr); // said when it loads
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("bad.fnt"), std::string::npos) << said;
    EXPECT_NE(said.find("font type 7 is unknown"), std::string::npos) << said;
    // The loader refuses type 7, so a record of that type is made by altering a copy. A refused
    // font must leave the current one selected.
    FontRecord bad = *good;
    bad.fontType = 7;
    EXPECT_EQ(useFont(good.get()), 1);
    EXPECT_EQ(useFont(&bad), 0);
    EXPECT_STREQ(fontErrorText(lastFontError()), "Invalid font data");
    EXPECT_EQ(currentFont(), good.get());
    // A null font counts as success and keeps the selection.
    EXPECT_EQ(useFont(nullptr), 1);
    EXPECT_EQ(currentFont(), good.get());
}

TEST_F(Fonts, NothingIsDrawnWithoutAFontOrWithAnEmptyOne) {
    drawTextAt(0, 0, "A");
    // This file holds the usual glyph bits; its type alone must keep them from being drawn.
    EXPECT_EQ(screen(), draw(*fontFromBytes(nativeFont(FONT_EMPTY), "e.fnt"), 0, 0, "A"));
    for (const std::string& row : screen()) EXPECT_EQ(row, std::string(40, '.'));
}

TEST_F(Fonts, StrokeGlyphsDrawLinesFromTheBaseline) {
    // A stroke font has no table of image widths: its glyph data starts at 1040, where the offsets
    // end.
    Bytes b(1040, 0);
    std::memcpy(b.data(), "MegaGraph Font File:", 20);
    put16(b, 256, FONT_STROKE);
    put16(b, 266, 8); // ascent: baseline at y + 8
    for (int c = 0; c < 256; ++c) put16(b, 528 + 2 * c, -1);
    put16(b, 528 + 2 * 'L', 0);
    b[272 + 'L'] = 6;
    // Bit 0 is set in every word, so that a line to (0, 0) differs from the 0 that ends the glyph.
    // Bits 1 to 7 hold x, bit 8 the pen-up move, bits 9 to 15 y, counted upwards from the
    // baseline. Moving to (1, 6) gives 0xD03.
    auto word = [](int x, int y, bool move) {
        return 1 | ((x & 0x7F) << 1) | (move ? 0x100 : 0) | ((y & 0x7F) << 9);
    };
    // Move to (1, 6), line down to (1, 0), line right to (4, 0), end.
    for (int w : {word(1, 6, true), word(1, 0, false), word(4, 0, false), 0}) {
        b.push_back(uint8_t(w));
        b.push_back(uint8_t(w >> 8));
    }
    const FontHandle f = fontFromBytes(b, "stroke.fnt");
    ASSERT_NE(f, nullptr);
    // Drawn at x = 2, the stem at glyph x = 1 falls on column 3 and the foot reaches 2 + 4 = 6.
    const auto rows = draw(*f, 2, 1, "L");
    EXPECT_EQ(rows[3].substr(0, 8), "...#...."); // baseline 9, top of the stem at 9 - 6
    EXPECT_EQ(rows[9].substr(0, 8), "...####.");
    EXPECT_EQ(textWidth(*f, "LL"), 12);
}

// A Windows font whose glyphs are 0 rows high: nothing to turn, no undefined copy.
TEST_F(Fonts, ZeroHeightWindowsGlyphsLoadWithoutUndefinedBehaviour) {
    // Just the 118 header bytes and a single table entry for code 65.
    Bytes b(122, 0);
    b[0] = 0x00;
    b[1] = 0x02; // version 0x0200
    b[95] = b[96] = 65;
    b[113] = 122; // the glyph bits start and end at the face name
    b[105] = 122;
    b[118] = 16; // width 16: two bytes a row
    ::testing::internal::CaptureStderr();
    const FontHandle f = fontFromBytes(b, "flat.fnt");
    ::testing::internal::GetCapturedStderr();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->fontHeight, 0);
}

TEST_F(Fonts, LoadingTheSameFileTwiceGivesTwoRecords) {
    const Bytes b = nativeFont();
    // Built from iterators because the file contains zero bytes, at which a C string would end.
    write("twice.fnt", std::string(b.begin(), b.end()));
    const FontHandle one = loadFont("twice.fnt"), two = loadFont("twice.fnt");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_NE(one.get(), two.get());
    EXPECT_EQ(fontFromFile("twice.fnt"), fontFromFile("twice.fnt")); // the cached one stays
}

} // namespace
