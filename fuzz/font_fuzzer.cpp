// The font reader on arbitrary bytes (both variants), then drawing with the font.
#include "game/screens/font.h"
#include "platform/surface.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Loads the input as a font and, when it loads and can be selected, draws and measures text on a
// small surface, partly off its left edge, before the fonts are reset for the next input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    FontHandle f = fontFromBytes(bytes, "fuzz");
    if (f != nullptr && useFont(f.get()) == 1) {
        if (displaySurface.width == 0) displaySurface.resize(64, 48);
        char text[256];
        // Code i lands at index i - 1, so text holds codes 1 to 255 and text + 60 starts at code
        // 61.
        for (int i = 1; i < 256; ++i) text[i - 1] = static_cast<char>(i);
        text[255] = '\0';
        drawTextAt(-5, 3, text);
        drawTextAt(10, 40, text + 60);
        textWidth(*f, text);
        useFont(nullptr);
    }
    resetFonts();
    return 0;
}
