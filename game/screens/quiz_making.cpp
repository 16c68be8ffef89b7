/*
 * Paints a complete progress screen and swaps it into view within one call, so it needs no draw
 * loop around it.
 */
#include "game/screens/quiz_making.h"

#include "game/core/world_state.h"
#include "game/screens/font.h"
#include "game/screens/hud.h"
#include "game/screens/screen_style.h"
#include "platform/bitmap.h"
#include "platform/framework.h"
#include "platform/surface.h"

#include <cstdio>

namespace {

constexpr int MAKING_TITLE_Y = 210, MAKING_COUNT_Y = 270;

// Measures with the font in use, so useFont must come first; on a screen 640 wide a text of 200
// starts at 220.
void drawCentred(int y, const char* text) {
    const FontRecord* font = currentFont();
    const int width = font != nullptr ? textWidth(*font, text) : 0;
    drawTextAt((world.screenWidth - width) / 2, y, text);
}

} // namespace

void showQuizMaking(size_t done, size_t total) {
    // The game's palette, as the screens after the title use it.
    static const BitmapHandle palette = loadPcxBitmap("Grafik/palette2.pcx", 1);
    // The picture is loaded on the first call only; without it the palette in force stays and the
    // text is still drawn.
    if (palette != nullptr) {
        setPalette(palette->palette, 256, 0);
        realizePalette(256, 0, 0);
    }
    setColour(0);
    clearScreen();
    useFont(fontFromFile(MENU_FONT_FILE));
    setColour(MENU_HIGHLIGHT_COLOUR);
    // The fonts' codes are Windows-1252: \x85 is the ellipsis.
    drawCentred(MAKING_TITLE_Y, "Das Quiz wird gemacht \x85");
    char count[64];
    std::snprintf(count, sizeof count, "%zu von %zu", done, total);
    useFont(fontFromFile(HUD_FONT_FILE));
    setColour(MENU_ITEM_COLOUR);
    drawCentred(MAKING_COUNT_Y, count);
    swapBuffers(0);
}
