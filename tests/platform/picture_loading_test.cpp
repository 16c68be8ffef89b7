// Loading 8-bit BMP (both row orders) and 256-colour PCX pictures, and refusing
// broken ones with a message that names the file.
#include "platform/bitmap.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Builds small BMP and PCX files byte by byte, writes them to the test's folder and loads them
// through the platform's loaders. makeBmp() and makePcx() give well-formed pictures whose pixels
// follow pixelAt(), so a loaded bitmap can be checked point by point. The broken ones are made
// from these by cutting them or overwriting header fields, so that each is refused for a known
// reason. Both formats store numbers with the low byte first, as put16() and put32() write them.
void put16(Bytes& b, int v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// The wide parameter takes sizes and negative heights alike: -3 is written as FD FF FF FF.
void put32(Bytes& b, int64_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// Pixel (x, y) of the test pictures, y counted from the top.
uint8_t pixelAt(int x, int y) {
    // Values are distinct while x and y stay below 16, so swapped rows or columns show up: (4, 2)
    // gives 66 and (2, 4) gives 36. Larger pictures wrap at 256.
    return uint8_t(x * 16 + y);
}

Bytes makeBmp(int w, int h, bool topDown, int bits = 8) {
    // BMP rows are padded to a multiple of four bytes: five 8-bit pixels take 8 bytes, four 24-bit
    // pixels take 12.
    const int rowBytes = (w * bits / 8 + 3) / 4 * 4;
    const int paletteBytes = bits == 8 ? 1024 : 0;
    Bytes b = {'B', 'M'};
    put32(b, 54 + paletteBytes + rowBytes * h);
    put32(b, 0);
    put32(b, 54 + paletteBytes);
    put32(b, 40);
    put32(b, w);
    // A negative height marks a file whose rows start at the top.
    put32(b, topDown ? -h : h);
    put16(b, 1);
    put16(b, bits);
    put32(b, 0);
    put32(b, rowBytes * h);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, bits == 8 ? 256 : 0);
    put32(b, 0);
    for (int i = 0; i < paletteBytes / 4; ++i) { // blue, green, red, spare
        b.push_back(uint8_t(i));
        b.push_back(uint8_t(255 - i));
        b.push_back(uint8_t(i / 2));
        b.push_back(0);
    }
    for (int r = 0; r < h; ++r) {
        // With a positive height the bottom row comes first: for h = 3, file row 0 holds y = 2.
        const int y = topDown ? r : h - 1 - r;
        Bytes row(rowBytes, 0);
        // Only 8-bit pictures get real pixels; the 24-bit one stays zero, as it is meant to be
        // refused.
        for (int x = 0; x < w && bits == 8; ++x) row[x] = pixelAt(x, y);
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

Bytes makePcx(int w, int h, int planes = 1, bool withPalette = true) {
    // PCX lines have an even length, so a width of 5 takes 6 bytes and the last is filled with 0.
    const int bytesPerLine = (w + 1) / 2 * 2;
    Bytes b(128, 0);
    b[0] = 0x0A;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    // PCX stores the last column and row, not the size, hence the minus one.
    b[8] = uint8_t(w - 1);
    b[9] = uint8_t((w - 1) >> 8);
    b[10] = uint8_t(h - 1);
    b[11] = uint8_t((h - 1) >> 8);
    b[65] = uint8_t(planes);
    b[66] = uint8_t(bytesPerLine);
    b[67] = uint8_t(bytesPerLine >> 8);
    b[68] = 1;
    for (int y = 0; y < h; ++y)
        for (int p = 0; p < planes; ++p)
            for (int x = 0; x < bytesPerLine; ++x) {
                // A byte with its two top bits set is a run count in its low six bits. Written
                // bare, a pixel of 0xC0 or more would be taken for such a count.
                b.push_back(0xC1); // a run of one: safe for every value
                b.push_back(x < w ? pixelAt(x, y) : 0);
            }
    if (withPalette) {
        // This marker stands before the 768 palette bytes, so the palette block is the last 769
        // bytes of the file.
        b.push_back(0x0C);
        for (int i = 0; i < 256; ++i) { // red, green, blue
            b.push_back(uint8_t(255 - i));
            b.push_back(uint8_t(i));
            b.push_back(uint8_t(i / 3));
        }
    }
    return b;
}

// Pictures are written into the test's own folder, its working directory.
class PictureLoading : public FolderTest {};

std::string writeBytes(const std::string& name, const Bytes& bytes) {
    ::writeFile(name, std::string(bytes.begin(), bytes.end()));
    return name;
}

// The size is checked first so that at() is not asked for points outside the bitmap. A failed
// ASSERT returns from this helper only.
void expectTestPixels(const Bitmap& b, int w, int h) {
    ASSERT_EQ(b.width, w);
    ASSERT_EQ(b.height, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(b.at(x, y), pixelAt(x, y)) << x << "," << y;
}

TEST_F(PictureLoading, BmpRowsComeOutTopRowFirstInBothRowOrders) {
    for (bool topDown : {false, true}) {
        const std::string path =
            writeBytes(topDown ? "topdown.bmp" : "bottomup.bmp", makeBmp(5, 3, topDown));
        const BitmapHandle b = loadBitmap(path.c_str(), 1);
        ASSERT_NE(b, nullptr) << path;
        expectTestPixels(*b, 5, 3);
        EXPECT_TRUE(b->hasPalette);
        // Entry 200 was written as blue 200, green 255 - 200 = 55 and red 200 / 2 = 100, so
        // mixed-up channels would be noticed.
        EXPECT_EQ(b->palette[200].blue, 200);
        EXPECT_EQ(b->palette[200].green, 55);
        EXPECT_EQ(b->palette[200].red, 100);
    }
}

TEST_F(PictureLoading, BmpWithoutKeepPaletteCarriesNoPalette) {
    const std::string path = writeBytes("plain.bmp", makeBmp(4, 2, false));
    // The file does hold a palette; the 0 asks the loader not to keep it.
    const BitmapHandle b = loadBitmap(path.c_str(), 0);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->hasPalette);
}

TEST_F(PictureLoading, PcxCarriesItsPaletteInBlueGreenRedOrder) {
    const std::string path = writeBytes("picture.pcx", makePcx(6, 4));
    const BitmapHandle b = loadPcxBitmap(path.c_str(), 1);
    ASSERT_NE(b, nullptr);
    expectTestPixels(*b, 6, 4);
    ASSERT_TRUE(b->hasPalette);
    EXPECT_EQ(b->palette[0].red, 255);
    EXPECT_EQ(b->palette[0].green, 0);
    // The file has red first. Entry 90 holds red 255 - 90 = 165, green 90 and blue 90 / 3 = 30.
    EXPECT_EQ(b->palette[90].red, 165);
    EXPECT_EQ(b->palette[90].green, 90);
    EXPECT_EQ(b->palette[90].blue, 30);
}

struct BadPicture {
    const char* name;
    Bytes bytes;
    bool pcx;
    const char* problem; // a word the message must hold
};

// Keep must not exceed the size, as resize() would then add zero bytes instead of cutting.
Bytes truncated(Bytes b, size_t keep) {
    b.resize(keep);
    return b;
}

// Changes only the width field at offset 18; the pixel data stays as short as it was.
Bytes withWidth(Bytes b, int w) {
    b[18] = uint8_t(w);
    b[19] = uint8_t(w >> 8);
    b[20] = uint8_t(w >> 16);
    b[21] = uint8_t(w >> 24);
    return b;
}

// Little-endian bytes written into a copy of a picture.
Bytes patched(Bytes b, size_t at, uint32_t value, int bytes) {
    // at() throws if the patch would reach past the end, so a wrong offset fails loudly.
    for (int i = 0; i < bytes; ++i) b.at(at + static_cast<size_t>(i)) = uint8_t(value >> (8 * i));
    return b;
}

// A PCX whose header claims a size its bytes cannot hold.
Bytes pcxClaiming(int w, int h) {
    // The last column, last row and line length are changed together, so the header agrees with
    // itself and only the claimed size is wrong: 4000 gives 3999, 3999 and 4000.
    Bytes b = patched(makePcx(40, 30), 8, uint32_t(w - 1), 2);
    b = patched(b, 10, uint32_t(h - 1), 2);
    return patched(b, 66, uint32_t((w + 1) / 2 * 2), 2);
}

TEST_F(PictureLoading, BrokenPicturesAreRefusedWithAMessageNamingTheFile) {
    // Each entry breaks one check, and its word must appear in the message. Some sizes sit where
    // 32-bit arithmetic fails: a width of 2^30 times 4 rows is 2^32, which wraps to 0. A line
    // length of 0x8000 is negative as a signed 16-bit number, 41 is odd, and 38 is shorter than
    // the 40 pixels it should hold. The cut BMP keeps 100 of its 256 pixel bytes.
    const BadPicture cases[] = {
        {"truecolour.bmp", makeBmp(4, 4, false, 24), false, "8-bit"},
        {"cut.bmp", truncated(makeBmp(16, 16, false), 54 + 1024 + 100), false, "truncated"},
        {"liar.bmp", withWidth(makeBmp(4, 4, false), 4000), false, "truncated"},
        {"giant.bmp", withWidth(makeBmp(4, 4, false), 1 << 30), false, "size"},
        {"header.bmp", truncated(makeBmp(4, 4, false), 20), false, "BMP"},
        {"notbmp.bmp", Bytes(200, 'x'), false, "BMP"},
        {"truecolour.pcx", makePcx(4, 4, 3), true, "256-colour"},
        {"nopalette.pcx", makePcx(40, 30, 1, false), true, "palette"},
        {"cut.pcx", truncated(makePcx(40, 30), 300), true, "truncated"},
        {"notpcx.pcx", Bytes(2000, 'x'), true, "PCX"},
        {"negativeline.pcx", patched(makePcx(40, 30), 66, 0x8000, 2), true, "bytes per line"},
        {"oddline.pcx", patched(makePcx(40, 30), 66, 41, 2), true, "bytes per line"},
        {"shortline.pcx", patched(makePcx(40, 30), 66, 38, 2), true, "bytes per line"},
        {"claims.pcx", pcxClaiming(4000, 4000), true, "truncated"},
        {"huge.pcx", pcxClaiming(16383, 16383), true, "size"},
        {"infosize.bmp", patched(makeBmp(4, 4, false), 14, 0xFFFFFFF0u, 4), false, "info header"},
        {"rle.bmp",
         patched(patched(withWidth(makeBmp(4, 4, false), 16384), 22, 16384, 4), 30, 1, 4), false,
         "size"},
        {"bitfields.bmp", patched(makeBmp(4, 4, false), 30, 3, 4), false, "compression"},
    };
    for (const BadPicture& c : cases) {
        const std::string path = writeBytes(c.name, c.bytes);
        ::testing::internal::CaptureStderr();
        const BitmapHandle b = c.pcx ? loadPcxBitmap(path.c_str(), 1) : loadBitmap(path.c_str(), 0);
        // Ends the capture begun just before the load. Each round must do so, because the test
        // library allows one stderr capture at a time.
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(b, nullptr) << c.name;
        EXPECT_NE(message.find(c.name), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << c.name << ": " << message;
    }
}

TEST_F(PictureLoading, MissingFileGivesNoBitmapAndSaysSo) {
    for (bool pcx : {false, true}) {
        ::testing::internal::CaptureStderr();
        const BitmapHandle b =
            pcx ? loadPcxBitmap("Grafik/none.pcx", 1) : loadBitmap("Grafik/none.bmp", 0);
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(b, nullptr);
        EXPECT_NE(message.find(pcx ? "Grafik/none.pcx" : "Grafik/none.bmp"), std::string::npos);
    }
}

} // namespace
