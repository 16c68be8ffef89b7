#include "game/screens/name_entry.h"

#include "game/core/world_state.h"
#include "game/screens/font.h"
#include "game/screens/hud.h"
#include "game/screens/menu_keys.h"
#include "game/screens/screen_style.h"
#include "levelfile/text_encoding.h"
#include "platform/framework.h"
#include "platform/gamepad.h"
#include "platform/keyboard.h"
#include "platform/surface.h"
#include "quiz/results_file.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int KNOWN_ROOM = 8;
constexpr int KNOWN_SHOWN = 5;
constexpr int BACKSPACE_CODE = 8;
// The characters a name may hold beyond ASCII letters and digits, as the font's bytes.
constexpr char EXTRA_CHARS[] = " -\xC4\xD6\xDC\xE4\xF6\xFC\xDF";

bool open = false;
// What is typed, in the font's code page (one byte a character), and the names known.
char typed[PUPIL_NAME_MAX + 1] = {};
int typedLength = 0;
char known[KNOWN_ROOM][PUPIL_NAME_MAX + 1] = {};
int knownCount = 0;
int chosen = -1; // the known name the arrows put in, -1 none
std::string entered;

void setTyped(const char* text) {
    std::strncpy(typed, text, PUPIL_NAME_MAX);
    typed[PUPIL_NAME_MAX] = '\0';
    typedLength = static_cast<int>(std::strlen(typed));
}

// A UTF-8 name in the font's bytes; false when the code page cannot hold it.
bool fontBytesOf(const std::string& utf8, char (&out)[PUPIL_NAME_MAX + 1]) {
    std::u32string text;
    std::string bytes;
    char32_t missing = 0;
    if (!decodeUtf8(utf8, &text) || !toWindows1252(text, &bytes, &missing) ||
        bytes.size() > PUPIL_NAME_MAX)
        return false;
    std::memcpy(out, bytes.data(), bytes.size());
    out[bytes.size()] = '\0';
    return true;
}

bool nameChar(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (c > 0 && c < 256 && std::strchr(EXTRA_CHARS, c) != nullptr);
}

} // namespace

void openNameEntry(const std::string& name, const std::vector<std::string>& names) {
    knownCount = 0;
    for (const std::string& n : names)
        if (knownCount < KNOWN_ROOM && fontBytesOf(n, known[knownCount])) ++knownCount;
    char first[PUPIL_NAME_MAX + 1] = {};
    setTyped(fontBytesOf(name, first) ? first : "");
    chosen = -1;
    for (int i = 0; i < knownCount; ++i)
        if (std::strcmp(known[i], typed) == 0) chosen = i;
    open = true;
}

bool nameEntryOpen() {
    return open;
}

bool typeIntoNameEntry(int charCode) {
    if (!open) return false;
    if (charCode == BACKSPACE_CODE) {
        if (typedLength > 0) typed[--typedLength] = '\0';
        chosen = -1;
        return true;
    }
    if (!nameChar(charCode)) return false;
    // A blank neither begins a name nor follows another.
    if (charCode == ' ' && (typedLength == 0 || typed[typedLength - 1] == ' ')) return true;
    if (typedLength < static_cast<int>(PUPIL_NAME_MAX)) {
        typed[typedLength++] = static_cast<char>(charCode);
        typed[typedLength] = '\0';
    }
    chosen = -1;
    return true;
}

bool nameEntryTick() {
    if (!open) return false;
    if (knownCount > 0) {
        if (menuKeyFires(scan::DOWN)) chosen = chosen + 1 >= knownCount ? 0 : chosen + 1;
        if (menuKeyFires(scan::UP)) chosen = chosen <= 0 ? knownCount - 1 : chosen - 1;
        if (chosen >= 0 && std::strcmp(typed, known[chosen]) != 0) setTyped(known[chosen]);
    }
    if (!menuKeyFires(scan::ENTER)) return false;
    std::string name;
    if (!pupilNameOf(utf8Of(fromWindows1252(typed)), &name)) return false;
    entered = name;
    open = false;
    return true;
}

void drawNameEntry() {
    putBitmap(0, 0, world.menuBackground);
    // In the view beside the panel, where the menu stands.
    const int x = world.viewLeft + 16;
    useFont(fontFromFile(MENU_FONT_FILE));
    setColour(MENU_ITEM_COLOUR);
    drawTextAt(x, 100, "Wie hei\xDFt du?");
    setColour(MENU_HIGHLIGHT_COLOUR);
    char line[PUPIL_NAME_MAX + 2];
    std::snprintf(line, sizeof line, "%s_", typed);
    drawTextAt(x, 170, line);
    const FontRecord* small = fontFromFile(HUD_FONT_FILE);
    if (small == nullptr) return;
    useFont(small);
    setColour(MENU_ITEM_COLOUR);
    int y = 250;
    if (knownCount > 0) {
        drawTextAt(x, y, "Schon hier gespielt? Pfeil hoch/runter:");
        // The names around the chosen one, at most KNOWN_SHOWN.
        const int first = chosen < KNOWN_SHOWN ? 0 : chosen - KNOWN_SHOWN + 1;
        for (int i = first; i < knownCount && i < first + KNOWN_SHOWN; ++i) {
            y += 22;
            setColour(i == chosen ? MENU_HIGHLIGHT_COLOUR : MENU_ITEM_COLOUR);
            drawTextAt(x + 20, y, known[i]);
        }
        setColour(MENU_ITEM_COLOUR);
    }
    drawTextAt(x, 430, padUsedLast() ? "A fertig" : "Den Namen tippen, Enter fertig");
}

const std::string& enteredPupilName() {
    return entered;
}
