/*
 * Draws a fixed page of German text in a framed panel over the menu picture and reports when Enter
 * fires. Nothing is kept between calls, so each call paints the whole page, in the order picture,
 * panel, text, because later layers cover earlier ones. The font and colour set last stay current
 * afterwards.
 */
#include "game/screens/how_to.h"

#include "game/core/world_state.h"
#include "game/screens/font.h"
#include "game/screens/hud.h"
#include "game/screens/menu_keys.h"
#include "game/screens/screen_style.h"
#include "platform/bitmap.h"
#include "platform/keyboard.h"
#include "platform/surface.h"

namespace {

constexpr int HOW_TO_X = 40, HOW_TO_TITLE_Y = 70, HOW_TO_TOP = 125, HOW_TO_GAP = 29;
constexpr int HOW_TO_WIDTH = 560;
constexpr int HOW_TO_PANEL_TOP = 25, HOW_TO_PANEL_BOTTOM = 425;

// The fonts' codes are Windows-1252: \xFC is "ü", \xDF "ß".
constexpr const char* HOW_TO_LINES[] = {
    "Vor jedem Level steht eine Frage.",
    "Die Antwort liegt als Buchstaben im Labyrinth.",
    "Friss die Buchstaben der Reihe nach.",
    ("Falscher Buchstabe? R\xFC" // the escape ends here, before the "c"
     "cktaste spuckt ihn aus."),
    "F1 zeigt die Frage noch einmal, P h\xE4lt an.",
    "Pass auf die Monster auf!",
    "Du hast 101 Sekunden f\xFCr jedes Level.",
    "Pfeiltasten: gehen und drehen.",
    "+ und - Lautst\xE4rke, 0 schaltet den Ton aus.",
};

} // namespace

void drawHowTo() {
    const WorldState& w = world;
    putBitmap(0, 0, w.menuBackground);
    // A black panel with a thin frame keeps the lines readable over the picture.
    setColour(MENU_ITEM_COLOUR);
    fillRectangle(HOW_TO_X - 20, HOW_TO_PANEL_TOP, w.screenWidth - HOW_TO_X + 20,
                  HOW_TO_PANEL_BOTTOM);
    // Two pixels smaller on each side, so the rim of the first rectangle stays visible as the
    // frame.
    setColour(0);
    fillRectangle(HOW_TO_X - 18, HOW_TO_PANEL_TOP + 2, w.screenWidth - HOW_TO_X + 18,
                  HOW_TO_PANEL_BOTTOM - 2);
    useFont(fontFromFile(MENU_FONT_FILE));
    setColour(MENU_HIGHLIGHT_COLOUR);
    drawTextAt(HOW_TO_X, HOW_TO_TITLE_Y, "So wird gespielt");
    useFont(fontFromFile(HUD_FONT_FILE));
    setColour(MENU_ITEM_COLOUR);
    int y = HOW_TO_TOP;
    for (const char* line : HOW_TO_LINES) {
        drawTextFitted(HOW_TO_X, y, line, HOW_TO_WIDTH);
        y += HOW_TO_GAP;
    }
    setColour(MENU_HIGHLIGHT_COLOUR);
    // Nine lines from 125 in steps of 29 leave y at 386, which puts this one at 400, above the
    // panel's bottom at 425. One more line would push it to 429, below the panel.
    drawTextFitted(HOW_TO_X, y + HOW_TO_GAP / 2, "Weiter mit Enter", HOW_TO_WIDTH);
}

bool howToTick() {
    return menuKeyFires(scan::ENTER);
}
