// The editor's level reader on arbitrary bytes, then writing what it read.
#include "level_text.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto level = std::make_unique<EditorLevel>();
    const LoadedLevel loaded = readEditorLevel(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), level.get());
    if (loaded.size >= 10 && loaded.size <= 28)
        writeEditorLevel(*level, loaded.frage, loaded.antwort, loaded.size - 1);
    return 0;
}
