#include "game/screens/hud.h"

#include "game/core/world_state.h"
#include "game/screens/font.h"
#include "platform/surface.h"

#include <cstring>

namespace {

char hudLastScore[20] = "0";
char hudLastWord[12] = "";
char hudLastTime[16] = "";

template <size_t N> void keep(char (&field)[N], const char* text) {
    std::strncpy(field, text, N - 1);
    field[N - 1] = '\0';
}

void drawValues(int colour, const char* score, const char* word, const char* time) {
    const WorldState& w = world;
    setColour(colour);
    drawTextAt(w.scoreLabelX, w.scoreLabelY + w.hudLineGap, score);
    drawTextAt(w.wordLabelX, w.wordLabelY + w.hudLineGap, word);
    drawTextAt(w.timeLabelX, w.timeLabelY + w.hudLineGap, time);
}

} // namespace

void resetHud() {
    keep(hudLastScore, "0");
    keep(hudLastWord, "");
    keep(hudLastTime, "");
}

void drawHud(const char* word, const char* score, const char* time) {
    const WorldState& w = world;
    useFont(fontFromFile(HUD_FONT_FILE));
    setColour(HUD_LABEL_COLOUR);
    drawTextAt(w.scoreLabelX, w.scoreLabelY, "SCORE:");
    drawTextAt(w.wordLabelX, w.wordLabelY, "WORD:");
    drawTextAt(w.timeLabelX, w.timeLabelY, "TIME:");
    drawValues(0, hudLastScore, hudLastWord, hudLastTime);
    keep(hudLastScore, score);
    keep(hudLastWord, word);
    keep(hudLastTime, time);
    drawValues(HUD_VALUE_COLOUR, hudLastScore, hudLastWord, hudLastTime);
}
