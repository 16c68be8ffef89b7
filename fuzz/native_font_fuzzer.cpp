// The native font reader with the header in place, so every input reaches it.
#include "game/screens/font.h"
#include "platform/surface.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(256, 0);
    std::memcpy(bytes.data(), "MegaGraph Font File:", 21);
    bytes.insert(bytes.end(), data, data + size);
    FontHandle f = fontFromBytes(bytes, "fuzz");
    if (f != nullptr && useFont(f.get()) == 1) {
        if (displaySurface.width == 0) displaySurface.resize(64, 48);
        drawTextAt(0, 0, "AZaz09 \xE4\xF6\xFC\xDF");
    }
    resetFonts();
    return 0;
}
