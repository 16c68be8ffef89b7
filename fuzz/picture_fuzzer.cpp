// The BMP and PCX loaders on arbitrary files: the first byte picks the loader.
#include "platform/bitmap.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    char path[64];
    std::snprintf(path, sizeof path, "/tmp/tobralux-fuzz-%d.pic", static_cast<int>(getpid()));
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return 0;
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
    BitmapHandle b = (data[0] & 1) ? loadPcxBitmap(path, 1) : loadBitmap(path, 0);
    if (b != nullptr && b->width > 0) {
        displaySurface.resize(64, 48);
        putBitmap(-3, -3, b.get());
        putBitmapTransparent(10, 10, b.get(), 255);
    }
    std::remove(path);
    return 0;
}
