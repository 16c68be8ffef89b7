/*
 * Shows the rows of results() as numbered pages and leaves when Enter is pressed on the last one.
 * openResultsScreen goes back to the first page and prepares the line about a failed save,
 * resultsScreenTick turns pages or closes, and drawResultsScreen builds the picture anew from the
 * rows and world.score. No copy of the rows is kept here, so they must stay in place until the
 * screen has closed.
 */
#include "game/core/world_state.h"
#include "game/screens/font.h"
#include "game/screens/hud.h"
#include "game/screens/menu_keys.h"
#include "game/screens/quiz_results.h"
#include "game/screens/screen_style.h"
#include "levelfile/text_encoding.h"
#include "platform/framework.h"
#include "platform/keyboard.h"
#include "platform/surface.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

constexpr int QUESTIONS_PER_PAGE = 7;
constexpr int LEFT = 24;
constexpr int FIRST_ROW_Y = 110;
constexpr int LINE_GAP = 24;
// Two lines and 2 pixels make 50 a question: the seventh on a page starts at 410 and its second
// line stands at 434.
constexpr int QUESTION_GAP = 2 * LINE_GAP + 2;

bool screenOpen = false;
int page = 0;
char notSavedLine[160] = ""; // Windows-1252, as the font draws

// Rounds up: 7 rows make one page, 8 make two. A run with no rows still has one page, so the
// screen can be drawn and Enter closes it.
int pageCount() {
    const int n = static_cast<int>(results().size());
    return n == 0 ? 1 : (n + QUESTIONS_PER_PAGE - 1) / QUESTIONS_PER_PAGE;
}

// The columns under each question: answer, solved, tries, seconds, wrong letters.
constexpr int COLUMN_X[] = {LEFT + 40, 240, 325, 440, 555};
// Titles, COLUMN_X and the cells in drawRow are matched by index; a new column needs an entry in
// all three.
constexpr const char* COLUMN_TITLES[] = {"Frage, Antwort", "gel\xF6st", "Versuche", "Sekunden",
                                         "falsch"};

void drawRow(int number, const QuestionResult& row, int y) {
    char number_text[16];
    std::snprintf(number_text, sizeof number_text, "%d.", number);
    setColour(MENU_ITEM_COLOUR);
    drawTextAt(LEFT, y, number_text);
    // The question may run across the columns, since the cells stand a line lower; it is fitted to
    // the width left before the right margin, 552 on a screen 640 wide.
    drawTextFitted(COLUMN_X[0], y, row.question, world.screenWidth - COLUMN_X[0] - LEFT);
    char tries[16], seconds[16], wrong[16];
    std::snprintf(tries, sizeof tries, "%d", row.tries);
    // Rounded as in the CSV lines, so screen and file show the same seconds.
    std::snprintf(seconds, sizeof seconds, "%d", static_cast<int>(std::lround(row.seconds)));
    std::snprintf(wrong, sizeof wrong, "%d", row.wrongLetters);
    const char* cells[] = {row.answer.c_str(), row.solved ? "ja" : "nein", tries, seconds, wrong};
    setColour(row.solved ? MENU_ITEM_COLOUR : MENU_HIGHLIGHT_COLOUR);
    for (size_t i = 0; i < std::size(cells); ++i) drawTextAt(COLUMN_X[i], y + LINE_GAP, cells[i]);
}

} // namespace

void openResultsScreen(const std::string& notSaved) {
    screenOpen = true;
    page = 0;
    notSavedLine[0] = '\0';
    if (notSaved.empty()) return;
    std::u32string text;
    std::string bytes;
    char32_t missing = 0;
    // A reason that is not valid UTF-8 or has a character outside the code page gives way to the
    // bare message, so the failure is still told.
    if (!decodeUtf8("Nicht gespeichert: " + notSaved, &text) ||
        !toWindows1252(text, &bytes, &missing))
        bytes = "Nicht gespeichert.";
    // Longer text is cut at 159 bytes; with one byte a character no letter is split.
    std::snprintf(notSavedLine, sizeof notSavedLine, "%s", bytes.c_str());
}

bool resultsScreenOpen() {
    return screenOpen;
}

ResultsKey resultsScreenTick() {
    if (!menuKeyFires(scan::ENTER)) return ResultsKey::None;
    // The page number stays as it is on closing; openResultsScreen sets it back.
    if (page + 1 >= pageCount()) {
        screenOpen = false;
        world.menuSelection = 1;
        return ResultsKey::Closed;
    }
    ++page;
    return ResultsKey::PageTurned;
}

void drawResultsScreen() {
    const std::vector<QuestionResult>& rows = results();
    clearScreen(); // plain, to be read and printed
    useFont(fontFromFile(HUD_FONT_FILE));
    int solved = 0;
    for (const QuestionResult& row : rows) solved += row.solved ? 1 : 0;
    char text[96];
    // The points are the game's score, not a sum over the rows.
    std::snprintf(text, sizeof text, "Ergebnis: %d von %d gel\xF6st, %d Punkte", solved,
                  static_cast<int>(rows.size()), static_cast<int>(world.score));
    setColour(MENU_HIGHLIGHT_COLOUR);
    drawTextAt(LEFT, 50, text);
    // A results file that could not be written is said above all else.
    if (notSavedLine[0] != '\0')
        drawTextFitted(LEFT, 24, notSavedLine, world.screenWidth - 2 * LEFT);
    setColour(MENU_ITEM_COLOUR);
    for (size_t i = 0; i < std::size(COLUMN_TITLES); ++i)
        drawTextAt(COLUMN_X[i], FIRST_ROW_Y - LINE_GAP - 4, COLUMN_TITLES[i]);
    const size_t first = static_cast<size_t>(page) * QUESTIONS_PER_PAGE;
    // On the second page i runs from 7 to 13: the rows are numbered 8 to 14, while their height
    // starts again at FIRST_ROW_Y.
    for (size_t i = first; i < rows.size() && i < first + QUESTIONS_PER_PAGE; ++i)
        drawRow(static_cast<int>(i + 1), rows[i],
                FIRST_ROW_Y + static_cast<int>(i - first) * QUESTION_GAP);
    const bool last = page + 1 >= pageCount();
    std::snprintf(text, sizeof text, "Seite %d von %d   Enter: %s", page + 1, pageCount(),
                  last ? "zum Men\xFC" : "weiter");
    setColour(MENU_ITEM_COLOUR);
    drawTextAt(LEFT, world.screenHeight - 20, text);
}
