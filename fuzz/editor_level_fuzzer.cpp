// The editor's level reader on arbitrary bytes, then writing what it read.
#include "level_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LoadedLevel loaded =
        readEditorLevel(std::string(reinterpret_cast<const char*>(data), size));
    if (loaded.isLevel && loaded.level.n >= 9 && loaded.level.n <= 27)
        writeEditorLevel(loaded.level);
    return 0;
}
