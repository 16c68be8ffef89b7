/*
 * Refreshes score, word and time in place by painting the previous texts over and then drawing the
 * new ones. Glyphs paint only their set pixels, so the old texts must be kept between calls and
 * redrawn at the same spots to vanish.
 */
#include "game/screens/hud.h"

#include "game/core/world_state.h"
#include "game/screens/font.h"
#include "platform/surface.h"

#include <cstdio>
#include <cstring>

namespace {

char hudLastScore[20] = "0";
char hudLastWord[12] = "";
char hudLastTime[16] = "";

template <size_t N> void keep(char (&field)[N], const char* text) {
    std::strncpy(field, text, N - 1);
    field[N - 1] = '\0';
}

// How many of the word's first letters begin the answer.
size_t rightLetters(const char* word) {
    size_t n = 0;
    while (word[n] != '\0' && n < sizeof world.answer && word[n] == world.answer[n]) ++n;
    return n;
}

void drawWord(int colour, const char* word) {
    const WorldState& w = world;
    const int x = w.wordLabelX, y = w.wordLabelY + w.hudLineGap;
    // Erasing takes the word whole. Otherwise, with answer HAUS and word HAXS, HA gets the given
    // colour and XS follows, shifted by the width of HA.
    const size_t right = colour == 0 ? std::strlen(word) : rightLetters(word);
    char head[sizeof hudLastWord];
    std::snprintf(head, sizeof head, "%.*s", static_cast<int>(right), word);
    setColour(colour);
    drawTextAt(x, y, head);
    if (word[right] == '\0') return;
    const FontRecord* font = currentFont();
    setColour(HUD_WRONG_COLOUR);
    drawTextAt(x + (font != nullptr ? textWidth(*font, head) : 0), y, word + right);
}

void drawValues(int colour, const char* score, const char* word, const char* time) {
    const WorldState& w = world;
    setColour(colour);
    drawTextAt(w.scoreLabelX, w.scoreLabelY + w.hudLineGap, score);
    drawTextAt(w.timeLabelX, w.timeLabelY + w.hudLineGap, time);
    drawWord(colour, word);
}

} // namespace

// Draws nothing: values still on the screen are forgotten here, so the next drawHud no longer
// erases them.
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
    // Drawn from the kept copies, which cut a word to 11 characters, so the next call erases
    // exactly what was painted.
    drawValues(HUD_VALUE_COLOUR, hudLastScore, hudLastWord, hudLastTime);
}
