/*
 * Builds a whole PNG file in memory and writes it out in one go. The pixel rows, one palette index
 * per byte, are copied with a filter byte in front and compressed by zlib; header, palette,
 * picture data and end mark are then appended as chunks in that order. The output file is opened
 * last, so a bad size or a failed compression leaves the disk untouched.
 */
#include "platform/headless/headless_backend.h"

#include "platform/file_write.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void put32(std::string& out, uint32_t v) {
    // Highest byte first, as PNG wants its numbers: 640 (0x280) becomes 00 00 02 80.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// A chunk: length, type, data, the CRC of type and data.
void chunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, while the CRC below covers the type as well.
    put32(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                           static_cast<uInt>(body.size()))));
}

} // namespace

// Our own encoder over zlib, so that every build (native, browser, Windows) writes the
// same bytes for the same picture: 8-bit indexed, no filter, zlib at its best level.
bool writeIndexedPng(const char* path, const uint8_t* pixels, int width, int height,
                     const PaletteEntry* palette, std::string* problem) {
    // The upper limit also keeps the sizes below small: 16385 * 16384 bytes at most, which fits 32
    // bits.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        *problem = "the picture has no size a PNG file can hold";
        return false;
    }
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    // One extra byte per row holds its filter type: 640x480 takes 641 * 480 = 307680 bytes.
    std::vector<Bytef> raw((w + 1) * h);
    for (size_t y = 0; y < h; ++y) {
        raw[y * (w + 1)] = 0; // filter: none
        std::copy(pixels + y * w, pixels + (y + 1) * w,
                  raw.begin() + static_cast<long>(y * (w + 1) + 1));
    }
    // The worst-case size; compress2 replaces it with the size really used, which the IDAT chunk
    // needs.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<Bytef> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return false;
    std::string header, colours, png = "\x89PNG\r\n\x1a\n";
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    // The explicit length is needed because the text holds zero bytes, at which a plain literal
    // would end.
    header += std::string("\x08\x03\x00\x00\x00", 5); // 8 bits, indexed, deflate, no filter, plain
    for (int i = 0; i < 256; ++i) {
        colours += static_cast<char>(palette[i].red);
        colours += static_cast<char>(palette[i].green);
        colours += static_cast<char>(palette[i].blue);
    }
    chunk(png, "IHDR", header);
    chunk(png, "PLTE", colours);
    chunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    chunk(png, "IEND", "");
    FILE* f = openOutputFile(path, "wb", problem);
    if (f == nullptr) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first in the test so that the file is closed even after a short write; it can
    // fail itself when the last buffered bytes do not reach the disk.
    if (std::fclose(f) == 0 && written) return true;
    *problem = std::strerror(errno);
    return false;
}
