/*
 * Builds complete BMP and PCX files in memory, low byte first, and hands them to writeBytes. Both
 * writers read 256 palette entries and every pixel without checking, so the palette must be full
 * and the pixels must match the picture's size.
 */
#include "image_writers.h"

#include <fstream>
#include <stdexcept>

namespace {
void put16(std::vector<uint8_t>& b, int v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& b, int64_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
} // namespace

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

void writeBmp(const std::string& path, const Picture& p, const Palette& palette) {
    // BMP rows fill whole groups of four bytes: a width of 13 is stored as 16.
    const int rowBytes = (p.width + 3) / 4 * 4;
    std::vector<uint8_t> b = {'B', 'M'};
    // 54 header bytes, then 256 palette entries of 4 bytes, then the rows.
    put32(b, 54 + 1024 + rowBytes * p.height);
    put32(b, 0);
    put32(b, 54 + 1024);
    put32(b, 40);
    put32(b, p.width);
    put32(b, p.height);
    put16(b, 1);
    put16(b, 8);
    put32(b, 0);
    put32(b, rowBytes * p.height);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 256);
    put32(b, 0);
    for (int i = 0; i < 256; ++i) {
        b.push_back(palette[i].b);
        b.push_back(palette[i].g);
        b.push_back(palette[i].r);
        b.push_back(0);
    }
    for (int y = p.height - 1; y >= 0; --y) {
        for (int x = 0; x < p.width; ++x) b.push_back(p.at(x, y));
        for (int x = p.width; x < rowBytes; ++x) b.push_back(0);
    }
    writeBytes(path, b);
}

void writePcx(const std::string& path, const Picture& p, const Palette& palette) {
    // PCX lines have an even length, so a width of 13 is padded to 14 with index 0.
    const int bytesPerLine = (p.width + 1) / 2 * 2;
    std::vector<uint8_t> b(128, 0);
    b[0] = 0x0A;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    // The header holds the last column and row, not the size: width 320 is stored as 319.
    b[8] = uint8_t(p.width - 1);
    b[9] = uint8_t((p.width - 1) >> 8);
    b[10] = uint8_t(p.height - 1);
    b[11] = uint8_t((p.height - 1) >> 8);
    b[12] = 72;
    b[14] = 72;
    b[65] = 1;
    b[66] = uint8_t(bytesPerLine);
    b[67] = uint8_t(bytesPerLine >> 8);
    b[68] = 1;
    for (int y = 0; y < p.height; ++y) {
        int x = 0;
        while (x < bytesPerLine) {
            const uint8_t v = x < p.width ? p.at(x, y) : 0;
            int run = 1;
            // The count has six bits, hence 63 at most, and a run ends with its line.
            while (x + run < bytesPerLine && run < 63 &&
                   (x + run < p.width ? p.at(x + run, y) : 0) == v)
                ++run;
            // Bytes from 0xC0 up mean a count, so a single 0xC5 must be written as C1 C5. Three 7s
            // become C3 07.
            if (run > 1 || v >= 0xC0) b.push_back(uint8_t(0xC0 | run));
            b.push_back(v);
            x += run;
        }
    }
    // Marks the start of the palette, which readers look for 769 bytes before the end of the file.
    b.push_back(0x0C);
    for (int i = 0; i < 256; ++i) {
        b.push_back(palette[i].r);
        b.push_back(palette[i].g);
        b.push_back(palette[i].b);
    }
    writeBytes(path, b);
}
