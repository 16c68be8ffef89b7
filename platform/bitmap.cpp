#include "platform/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

namespace {

// Larger pictures are refused before anything is allocated for them: the largest the
// game uses is the 1440 x 240 sky.
constexpr int MAX_BITMAP_SIDE = 4096;
// PCX run-length coding: two bytes give at most 63 pixels.
constexpr int64_t PCX_MAX_RUN = 63;

void reportPicture(const char* path, const char* problem) {
    std::fprintf(stderr, "tobralux: %s: %s\n", path, problem);
}

// Copies an 8-bit indexed SDL surface into a bitmap (top-down pixel memory).
BitmapHandle fromIndexedSurface(const char* path, SDL_Surface* surface, bool keepPalette) {
    if (surface == nullptr) {
        reportPicture(path, SDL_GetError());
        return nullptr;
    }
    BitmapHandle bitmap;
    if (surface->format->BitsPerPixel != 8 || surface->format->palette == nullptr) {
        reportPicture(path, "not an 8-bit palette picture");
    } else if (surface->w <= 0 || surface->h <= 0 || surface->w > MAX_BITMAP_SIDE ||
               surface->h > MAX_BITMAP_SIDE) {
        reportPicture(path, "picture size out of range");
    } else {
        bitmap = std::make_unique<Bitmap>();
        bitmap->width = surface->w;
        bitmap->height = surface->h;
        bitmap->pixels.resize(static_cast<size_t>(surface->w) * surface->h);
        SDL_LockSurface(surface);
        const auto* src = static_cast<const uint8_t*>(surface->pixels);
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(bitmap->pixels.data() + static_cast<size_t>(y) * surface->w,
                        src + static_cast<size_t>(y) * surface->pitch, surface->w);
        SDL_UnlockSurface(surface);
        if (keepPalette) {
            bitmap->hasPalette = true;
            const SDL_Palette* pal = surface->format->palette;
            for (int i = 0; i < pal->ncolors && i < 256; ++i)
                bitmap->palette[i] = {pal->colors[i].b, pal->colors[i].g, pal->colors[i].r, 0};
        }
    }
    SDL_FreeSurface(surface);
    return bitmap;
}

// The first bytes of a file, its size, and the byte 769 before its end (where a
// 256-colour PCX keeps the 12 that opens its palette), read in one opening.
struct FileHead {
    bool opened = false;
    long size = 0;
    size_t got = 0;
    uint8_t bytes[128] = {};
    int paletteMarker = -1;
};

FileHead readHead(const char* path) {
    FileHead h;
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return h;
    h.opened = true;
    h.got = std::fread(h.bytes, 1, sizeof h.bytes, f);
    std::fseek(f, 0, SEEK_END);
    h.size = std::ftell(f);
    uint8_t marker = 0;
    if (h.size >= 769 && std::fseek(f, h.size - 769, SEEK_SET) == 0 &&
        std::fread(&marker, 1, 1, f) == 1)
        h.paletteMarker = marker;
    std::fclose(f);
    return h;
}

uint32_t le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
int le16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}

// Checks what SDL does not: the pixel data that the header promises lies within
// the file, so a truncated picture is refused rather than half read.
bool bmpHeaderFits(const char* path) {
    const FileHead head = readHead(path);
    const uint8_t* h = head.bytes;
    if (!head.opened) {
        reportPicture(path, "cannot be opened");
        return false;
    }
    if (head.got < 54 || h[0] != 'B' || h[1] != 'M') {
        reportPicture(path, "not a BMP file");
        return false;
    }
    const uint32_t offset = le32(h + 10);
    const uint32_t infoSize = le32(h + 14);
    // The Windows info headers (40 bytes and its later, longer forms).
    if (infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124) {
        reportPicture(path, "not a BMP file: unknown info header size");
        return false;
    }
    if (offset < 14 + infoSize || offset > static_cast<uint64_t>(head.size)) {
        reportPicture(path, "truncated: the pixel data lies outside the file");
        return false;
    }
    const auto width = static_cast<int32_t>(le32(h + 18));
    const auto height = static_cast<int32_t>(le32(h + 22));
    const int bits = le16(h + 28);
    const uint32_t compression = le32(h + 30);
    if (bits != 8) {
        reportPicture(path, "not an 8-bit BMP");
        return false;
    }
    const int64_t w = width, hgt = height < 0 ? -static_cast<int64_t>(height) : height;
    if (w <= 0 || hgt <= 0 || w > MAX_BITMAP_SIDE || hgt > MAX_BITMAP_SIDE) {
        reportPicture(path, "picture size out of range");
        return false;
    }
    if (compression > 1) { // 0 plain, 1 RLE8
        reportPicture(path, "not an 8-bit BMP: unknown compression");
        return false;
    }
    if (compression == 0) {
        const int64_t rowBytes = (w + 3) / 4 * 4;
        if (static_cast<int64_t>(offset) + rowBytes * hgt > head.size) {
            reportPicture(path, "truncated: the pixel data ends before its rows");
            return false;
        }
    }
    return true;
}

bool pcxHeaderFits(const char* path) {
    const FileHead head = readHead(path);
    const uint8_t* h = head.bytes;
    if (!head.opened) {
        reportPicture(path, "cannot be opened");
        return false;
    }
    if (head.got < 128 || h[0] != 0x0A) {
        reportPicture(path, "not a PCX file");
        return false;
    }
    if (h[3] != 8 || h[65] != 1) {
        reportPicture(path, "not a 256-colour PCX");
        return false;
    }
    const int w = le16(h + 8) - le16(h + 4) + 1;
    const int hgt = le16(h + 10) - le16(h + 6) + 1;
    if (w <= 0 || hgt <= 0 || w > MAX_BITMAP_SIDE || hgt > MAX_BITMAP_SIDE) {
        reportPicture(path, "picture size out of range");
        return false;
    }
    // Bytes per line, a signed 16-bit value: even and at least the width.
    const auto bytesPerLine = static_cast<int16_t>(le16(h + 66));
    if (bytesPerLine < w || bytesPerLine % 2 != 0) {
        reportPicture(path, "not a PCX file: bytes per line must be even and cover the width");
        return false;
    }
    // The 256-colour palette is the file's last 769 bytes: a 12, then 768 colour bytes.
    if (head.size < 128 + 769 || head.paletteMarker != 12) {
        reportPicture(path, "truncated or without its 256-colour palette at the end");
        return false;
    }
    const int64_t coded = head.size - 128 - 769;
    if (coded * PCX_MAX_RUN / 2 < static_cast<int64_t>(bytesPerLine) * hgt) {
        reportPicture(path, "truncated: too few bytes for the rows its header claims");
        return false;
    }
    return true;
}

} // namespace

BitmapHandle loadBitmap(const char* path, int keepPalette) {
    if (path == nullptr || !bmpHeaderFits(path)) return nullptr;
    return fromIndexedSurface(path, SDL_LoadBMP(path), keepPalette != 0);
}

BitmapHandle loadPcxBitmap(const char* path, int keepPalette) {
    if (path == nullptr || !pcxHeaderFits(path)) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (rw == nullptr) {
        reportPicture(path, "cannot be opened");
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadPCX_RW(rw);
    SDL_RWclose(rw);
    return fromIndexedSurface(path, surface, keepPalette != 0);
}

namespace {
// One row of pixels. The browser build's memcpy goes byte by byte when the two rows
// start at different offsets within a word, as the sky's window does at most headings;
// there the row goes as 8-byte words, which WebAssembly loads and stores at any offset.
void copyRow(uint8_t* to, const uint8_t* from, size_t count) {
#if defined(__wasm__)
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, from + i, sizeof word);
        std::memcpy(to + i, &word, sizeof word);
    }
    for (; i < count; ++i) to[i] = from[i];
#else
    std::memcpy(to, from, count);
#endif
}
} // namespace

void putBitmapSection(int left, int top, int right, int bottom, int x, int y,
                      const Bitmap* bitmap) {
    if (bitmap == nullptr) return;
    Surface& s = displaySurface;
    // Clip the section to the bitmap, then the destination to the surface.
    if (left < 0) {
        x -= left;
        left = 0;
    }
    if (top < 0) {
        y -= top;
        top = 0;
    }
    right = std::min(right, bitmap->width);
    bottom = std::min(bottom, bitmap->height);
    if (x < 0) {
        left -= x;
        x = 0;
    }
    if (y < 0) {
        top -= y;
        y = 0;
    }
    right = std::min(right, left + (s.width - x));
    bottom = std::min(bottom, top + (s.height - y));
    if (left >= right || top >= bottom) return;
    for (int row = top; row < bottom; ++row)
        copyRow(s.row(y + row - top) + x,
                bitmap->pixels.data() + static_cast<size_t>(row) * bitmap->width + left,
                static_cast<size_t>(right - left));
}

void putBitmap(int x, int y, const Bitmap* bitmap) {
    if (bitmap == nullptr) return;
    putBitmapSection(0, 0, bitmap->width, bitmap->height, x, y, bitmap);
}

void putBitmapTransparent(int x, int y, const Bitmap* bitmap, int transparent) {
    if (bitmap == nullptr) return;
    Surface& s = displaySurface;
    const int x0 = std::max(0, -x), y0 = std::max(0, -y);
    const int x1 = std::min(bitmap->width, s.width - x),
              y1 = std::min(bitmap->height, s.height - y);
    for (int row = y0; row < y1; ++row) {
        const uint8_t* src = bitmap->pixels.data() + static_cast<size_t>(row) * bitmap->width;
        uint8_t* dst = s.row(y + row) + x;
        for (int col = x0; col < x1; ++col)
            if (src[col] != transparent) dst[col] = src[col];
    }
}

BitmapHandle snapshotScreenArea(int left, int top, int right, int bottom) {
    const Surface& s = displaySurface;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, s.width);
    bottom = std::min(bottom, s.height);
    auto bitmap = std::make_unique<Bitmap>();
    if (left >= right || top >= bottom) return bitmap;
    bitmap->width = right - left;
    bitmap->height = bottom - top;
    bitmap->pixels.resize(static_cast<size_t>(bitmap->width) * bitmap->height);
    for (int row = top; row < bottom; ++row)
        std::memcpy(bitmap->pixels.data() + static_cast<size_t>(row - top) * bitmap->width,
                    s.row(row) + left, static_cast<size_t>(bitmap->width));
    return bitmap;
}
