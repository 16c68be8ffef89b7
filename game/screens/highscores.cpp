#include "game/screens/highscores.h"

#include "game/core/world_state.h"
#include "game/screens/font.h"
#include "game/screens/hud.h"
#include "game/screens/menu_keys.h"
#include "game/screens/quiz_results.h"
#include "game/screens/screen_style.h"
#include "levelfile/messages.h"
#include "platform/file_lock.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/framework.h"
#include "platform/gamepad.h"
#include "platform/keyboard.h"
#include "platform/surface.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

HighscoreTable highscores;

namespace {

constexpr char ENTRY_ALPHABET[] = "_ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int ALPHABET_LAST = 26;

char entryLetters[3][2] = {{'.', 0}, {'.', 0}, {'.', 0}};
int entrySlot = 0;
int entryLetterIndex = 1;
char enteredName[4] = "";

void setRow(int r, const std::string& name, int32_t score) {
    if (r >= HIGHSCORE_ROWS) return;
    HighscoreEntry& e = highscores.rows[r];
    std::memset(e.name, 0, sizeof e.name);
    name.copy(e.name, 3);
    e.score = score;
    if (r + 1 > highscores.count) highscores.count = r + 1;
}

void drawScoreText(int x, int y, int32_t score) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(score));
    drawTextAt(x, y, text);
}

std::string tablePath = HIGHSCORE_FILE;

// The table's text; a missing, unreadable or oversized table reads as empty (said
// once a run).
std::string tableText(const char* path) {
    static bool said = false;
    std::string text, problem;
    if (::access(path, F_OK) != 0) return text; // no table yet
    if (!readFileBounded(path, MAX_HIGHSCORE_BYTES, &text, &problem)) {
        if (!said)
            std::fprintf(stderr, "tobralux: %s: the highscore table %s\n", path, problem.c_str());
        said = true;
        text.clear();
    }
    return text;
}

enum class Arrow { Up, Down, Right };

// A filled arrow head in a size x size box whose bottom row is y; the fonts have no
// arrows (they hold Latin-1).
void drawArrow(int x, int y, int size, Arrow arrow) {
    for (int i = 0; i < size; ++i) {
        const int half = (i * size / 2) / size; // grows from the tip
        if (arrow == Arrow::Right)
            for (int r = -half; r <= half; ++r) putPixel(x + size - 1 - i, y - size / 2 + r);
        else
            drawSpan(arrow == Arrow::Up ? y - size + 1 + i : y - i, x + size / 2 - half,
                     x + size / 2 + half + 1);
    }
}

// One line under the entry: which keys choose a letter, move on and finish, with the
// pad's button when the pad was used last.
void drawEntryHint(int y) {
    const FontRecord* font = fontFromFile(HUD_FONT_FILE);
    if (font == nullptr) return;
    const FontRecord* before = currentFont();
    useFont(font);
    const int size = 12, gap = 8;
    if (touchControlsShown()) { // the page's letter keys and OK
        const char* tap = "Buchstaben tippen, OK fertig";
        drawTextAt(
            std::max(0, world.viewLeft +
                            (world.screenWidth - world.viewLeft - textWidth(*font, tap)) / 2),
            y, tap);
        useFont(before);
        return;
    }
    const char* finish = padUsedLast() ? "A fertig" : "Enter fertig";
    const int width = 2 * (size + 2) + textWidth(*font, "Buchstabe") + 3 * gap + size + 4 +
                      textWidth(*font, "weiter") + 3 * gap + textWidth(*font, finish);
    // Centred under the play view; text hangs below y, the arrows sit on its baseline.
    int x = std::max(0, world.viewLeft + (world.screenWidth - world.viewLeft - width) / 2);
    const int bottom = y + 15;
    drawArrow(x, bottom, size, Arrow::Up);
    drawArrow(x + size + 2, bottom, size, Arrow::Down);
    x += 2 * (size + 2) + 2;
    drawTextAt(x, y, "Buchstabe");
    x += textWidth(*font, "Buchstabe") + 3 * gap;
    drawArrow(x, bottom, size, Arrow::Right);
    x += size + 4;
    drawTextAt(x, y, "weiter");
    x += textWidth(*font, "weiter") + 3 * gap;
    drawTextAt(x, y, finish);
    useFont(before);
}

// The entry's score and whether it enters the table, read once when the entry opens.
int32_t entryScore = 0;
bool entryInTable = false;
std::string notSaved; // why the last entry was not written (German, UTF-8)

bool asksForLetters() {
    // A quiz run asks for the letters anyway: its results carry them.
    return entryInTable || quizRun();
}

} // namespace

void resetHighscoreEntry() {
    for (auto& letter : entryLetters) letter[0] = '.';
    entrySlot = 0;
    entryLetterIndex = 1;
}

void prefillHighscoreEntry(const std::string& name) {
    int filled = 0;
    for (size_t i = 0; i < name.size() && filled < 3; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // Ä Ö Ü ß (UTF-8: C3 84/96/9C/A4/B6/BC/9F) become A O U S: the table has A to Z.
        if (c == 0xC3 && i + 1 < name.size()) {
            const unsigned char next = static_cast<unsigned char>(name[++i]);
            c = next == 0x84 || next == 0xA4   ? 'A'
                : next == 0x96 || next == 0xB6 ? 'O'
                : next == 0x9C || next == 0xBC ? 'U'
                : next == 0x9F                 ? 'S'
                                               : 0;
        }
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') entryLetters[filled++][0] = static_cast<char>(c);
    }
    if (filled == 0) return;
    entrySlot = 0;
    entryLetterIndex =
        static_cast<int>(std::strchr(ENTRY_ALPHABET, entryLetters[0][0]) - ENTRY_ALPHABET);
}

bool typeIntoHighscoreEntry(int charCode) {
    if (world.enteringHighscore == 0) return false;
    // The alphabet position that shows a place's letter; a place not yet chosen shows A.
    auto indexOf = [](char letter) {
        const char* at = std::strchr(ENTRY_ALPHABET, letter);
        return at != nullptr && letter != '\0' ? static_cast<int>(at - ENTRY_ALPHABET) : 1;
    };
    if (charCode == '\b') {
        if (entrySlot > 0) --entrySlot;
        entryLetterIndex = indexOf(entryLetters[entrySlot][0]);
        return true;
    }
    const int upper = charCode >= 'a' && charCode <= 'z' ? charCode - 'a' + 'A' : charCode;
    if (upper < 'A' || upper > 'Z') return false;
    entryLetters[entrySlot][0] = static_cast<char>(upper);
    if (entrySlot < 2) ++entrySlot;
    entryLetterIndex = indexOf(entryLetters[entrySlot][0]);
    return true;
}

bool loadHighscoresFor(int32_t score, const char* path) {
    highscores.insertAt = -1;
    highscores.count = 0;
    int r = 0;
    for (const HighscoreLine& line : readHighscoreText(tableText(path), HIGHSCORE_ROWS)) {
        if (!line.scored) break; // a name without a score is dropped
        if (line.score < score && highscores.insertAt == -1 && r < HIGHSCORE_ROWS) {
            setRow(r, "...", score);
            highscores.insertAt = r++;
        }
        setRow(r++, line.name, line.score);
        if (r >= HIGHSCORE_ROWS) break;
    }
    return highscores.insertAt != -1;
}

bool saveHighscores(const char* path, int* error) {
    std::vector<HighscoreLine> rows;
    for (int r = 0; r < highscores.count && r < HIGHSCORE_SAVED; ++r)
        rows.push_back({highscores.rows[r].name, highscores.rows[r].score, "", true});
    const std::string text = highscoreText(rows);
    std::string problem;
    if (!writeFileAtomically(path, text, &problem, error)) {
        std::fprintf(stderr, "tobralux: %s %s: the table keeps its old content\n", path,
                     problem.c_str());
        return false;
    }
    return true;
}

bool storeHighscoreEntry(const char* path, const char* name, int32_t score) {
    // Another game may have entered a score since the table was read: under the lock the
    // table is read again, the score placed among what it holds now, and written.
    FileLock lock;
    std::string problem;
    if (!lock.acquire(lockFileFor(path), SAVE_LOCK_WAIT_MS, &problem)) {
        std::fprintf(stderr, "tobralux: %s; the score is not entered\n", problem.c_str());
        notSaved = "die Tabelle ist gesperrt";
        return false;
    }
    if (!loadHighscoresFor(score, path)) return true; // higher scores came meanwhile
    HighscoreEntry& row = highscores.rows[highscores.insertAt];
    std::snprintf(row.name, sizeof row.name, "%s", name);
    int error = 0;
    if (saveHighscores(path, &error)) return true;
    notSaved = error != 0 ? systemReason(MessageLanguage::German, error)
                          : "die Tabelle kann nicht geschrieben werden";
    return false;
}

const std::string& highscoreNotSaved() {
    return notSaved;
}

void clearHighscoreNotSaved() {
    notSaved.clear();
}

void openHighscoreEntry(int32_t score) {
    entryScore = score;
    entryInTable = loadHighscoresFor(score, highscoreFile());
    world.enteringHighscore = 1;
}

bool highscoreEntryTick() {
    if (asksForLetters()) {
        entryLetters[entrySlot][0] = ENTRY_ALPHABET[entryLetterIndex];
        // Each tap one step (a held arrow repeats), however long a pass takes.
        if (menuKeyFires(scan::UP))
            entryLetterIndex = entryLetterIndex >= ALPHABET_LAST ? 0 : entryLetterIndex + 1;
        if (menuKeyFires(scan::DOWN))
            entryLetterIndex = entryLetterIndex <= 0 ? ALPHABET_LAST : entryLetterIndex - 1;
        if (menuKeyFires(scan::RIGHT)) entrySlot = entrySlot >= 2 ? 0 : entrySlot + 1;
        if (menuKeyFires(scan::LEFT)) entrySlot = entrySlot <= 0 ? 2 : entrySlot - 1;
    }
    if (!menuKeyFires(scan::ENTER)) return false;
    if (asksForLetters()) {
        for (int i = 0; i < 3; ++i) enteredName[i] = entryLetters[i][0];
        enteredName[3] = '\0';
        if (entryInTable) storeHighscoreEntry(highscoreFile(), enteredName, entryScore);
    }
    world.enteringHighscore = 0;
    return true;
}

void drawHighscoreEntry() {
    putBitmap(0, 0, world.menuBackground);
    useFont(fontFromFile(MENU_FONT_FILE));
    setColour(MENU_ITEM_COLOUR);
    if (asksForLetters()) {
        drawScoreText(400, 200, entryScore);
        drawTextAt(500, 200, "Punkte");
        if (!entryInTable) drawTextAt(100, 250, "Dein Name f\xFCr das Ergebnis:");
        for (int i = 0; i < 3; ++i) drawTextAt(400 + 30 * i, 300, entryLetters[i]);
        setColour(MENU_HIGHLIGHT_COLOUR);
        drawTextAt(400 + 30 * entrySlot, 300, entryLetters[entrySlot]);
        setColour(MENU_ITEM_COLOUR);
        drawEntryHint(350);
        return;
    }
    drawScoreText(300, 200, entryScore);
    drawTextAt(450, 200, "Punkte");
    drawTextAt(300, 250, "reichen nicht f\xFCr");
    drawTextAt(300, 300, "den Highscore!");
}

const char* lastEnteredName() {
    return enteredName;
}

namespace {
// The table as the screen shows it, read when the screen opens (not every frame).
std::vector<HighscoreLine> shownTable;
} // namespace

void openHighscoreTable() {
    shownTable = readHighscoreText(tableText(highscoreFile()), 100);
}

bool highscoreTableTick() {
    if (!menuKeyFires(scan::ENTER)) return false;
    world.showingHighscores = 0;
    world.menuSelection = 1;
    return true;
}

void drawHighscoreTable() {
    putBitmap(0, 0, world.menuBackground);
    setColour(MENU_ITEM_COLOUR);
    useFont(fontFromFile(MENU_FONT_FILE));
    int k = 0;
    for (const HighscoreLine& line : shownTable) {
        drawTextAt(300, 70 + 35 * k, line.name.c_str());
        if (line.scored) drawTextAt(400, 70 + 35 * k, line.scoreWord.c_str());
        ++k;
    }
}

const char* highscoreFile() {
    return tablePath.c_str();
}

void setHighscoreFile(const std::string& path) {
    tablePath = path;
}
