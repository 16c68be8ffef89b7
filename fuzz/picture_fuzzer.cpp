// The BMP and PCX loaders on arbitrary files: the first byte picks the loader.
#include "platform/bitmap.h"

#include "fuzz_file.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string file = writeFuzzFile("picture", data + 1, size - 1);
    if (file.empty()) return 0;
    const char* path = file.c_str();
    BitmapHandle b = (data[0] & 1) ? loadPcxBitmap(path, 1) : loadBitmap(path, 0);
    if (b != nullptr && b->width > 0) {
        displaySurface.resize(64, 48);
        putBitmap(-3, -3, b.get());
        putBitmapTransparent(10, 10, b.get(), 255);
    }
    std::remove(path);
    return 0;
}
