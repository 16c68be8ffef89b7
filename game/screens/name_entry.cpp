/*
 * Keeps a one-line name editor whose text stays in Windows-1252, one byte a character, so that
 * typing, Backspace and drawing all work on single bytes. openNameEntry fills the typed name and
 * the list of known names; after that typeIntoNameEntry edits the text and nameEntryTick lets the
 * arrows replace it with a known name. Enter turns the text into UTF-8 and closes the entry, and
 * enteredPupilName gives that name until a later entry is accepted.
 */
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

constexpr int KNOWN_NAME_ROOM = 8;
constexpr int KNOWN_NAMES_SHOWN = 5;
constexpr int NAME_BACKSPACE = 8;
// The characters a name may hold beyond ASCII letters and digits, as the font's bytes.
constexpr char NAME_EXTRA_CHARS[] = " -\xC4\xD6\xDC\xE4\xF6\xFC\xDF";

bool entryOpen = false;
// What is typed, in the font's code page (one byte a character), and the names known.
char typedName[PUPIL_NAME_MAX + 1] = {};
int typedCount = 0;
char knownNames[KNOWN_NAME_ROOM][PUPIL_NAME_MAX + 1] = {};
int knownNameCount = 0;
int chosenName = -1; // the known name the arrows put in, -1 none
std::string pupilEntered;

void setTypedName(const char* text) {
    // strncpy writes no terminator when the text fills all PUPIL_NAME_MAX bytes, so the last byte
    // is set by hand.
    std::strncpy(typedName, text, PUPIL_NAME_MAX);
    typedName[PUPIL_NAME_MAX] = '\0';
    typedCount = static_cast<int>(std::strlen(typedName));
}

// A UTF-8 name in the font's bytes; false when the code page cannot hold it.
bool nameInFontBytes(const std::string& utf8, char (&out)[PUPIL_NAME_MAX + 1]) {
    std::u32string text;
    std::string bytes;
    char32_t missing = 0;
    // The length is checked after the conversion: an umlaut is two bytes in UTF-8 but one here, so
    // the limit counts characters.
    if (!decodeUtf8(utf8, &text) || !toWindows1252(text, &bytes, &missing) ||
        bytes.size() > PUPIL_NAME_MAX)
        return false;
    std::memcpy(out, bytes.data(), bytes.size());
    out[bytes.size()] = '\0';
    return true;
}

// Zero is kept out because strchr would find the string's own terminator, and codes from 256 up
// because strchr narrows its argument to a char: 288 would pass as a blank (32).
bool nameMayHold(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (c > 0 && c < 256 && std::strchr(NAME_EXTRA_CHARS, c) != nullptr);
}

} // namespace

void openNameEntry(const std::string& name, const std::vector<std::string>& names) {
    knownNameCount = 0;
    // A name that cannot be converted does not advance the count, so the next one takes its slot;
    // names beyond the eighth are dropped.
    for (const std::string& n : names)
        if (knownNameCount < KNOWN_NAME_ROOM && nameInFontBytes(n, knownNames[knownNameCount]))
            ++knownNameCount;
    char first[PUPIL_NAME_MAX + 1] = {};
    setTypedName(nameInFontBytes(name, first) ? first : "");
    chosenName = -1;
    // A first name that is also a known one is marked as chosen, so the arrows go on from its
    // place in the list.
    for (int i = 0; i < knownNameCount; ++i)
        if (std::strcmp(knownNames[i], typedName) == 0) chosenName = i;
    entryOpen = true;
}

bool nameEntryOpen() {
    return entryOpen;
}

bool typeIntoNameEntry(int charCode) {
    if (!entryOpen) return false;
    if (charCode == NAME_BACKSPACE) {
        if (typedCount > 0) typedName[--typedCount] = '\0';
        // Without this the next nameEntryTick would copy the chosen known name back over the edit.
        chosenName = -1;
        return true;
    }
    if (!nameMayHold(charCode)) return false;
    // A blank neither begins a name nor follows another.
    if (charCode == ' ' && (typedCount == 0 || typedName[typedCount - 1] == ' ')) return true;
    // At full length the character is dropped but still counts as taken.
    if (typedCount < static_cast<int>(PUPIL_NAME_MAX)) {
        typedName[typedCount++] = static_cast<char>(charCode);
        typedName[typedCount] = '\0';
    }
    chosenName = -1;
    return true;
}

bool nameEntryTick() {
    if (!entryOpen) return false;
    if (knownNameCount > 0) {
        // From -1, Down goes to the first name and Up to the last; both wrap, so with three names
        // Down leads from 2 to 0.
        if (menuKeyFires(scan::DOWN))
            chosenName = chosenName + 1 >= knownNameCount ? 0 : chosenName + 1;
        if (menuKeyFires(scan::UP))
            chosenName = chosenName <= 0 ? knownNameCount - 1 : chosenName - 1;
        if (chosenName >= 0 && std::strcmp(typedName, knownNames[chosenName]) != 0)
            setTypedName(knownNames[chosenName]);
    }
    if (!menuKeyFires(scan::ENTER)) return false;
    std::string name;
    // When no name comes of the text, the entry stays open and the name accepted before is kept.
    if (!pupilNameOf(utf8Of(fromWindows1252(typedName)), &name)) return false;
    pupilEntered = name;
    entryOpen = false;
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
    // Room for the longest name, the underscore that serves as cursor, and the terminator.
    char line[PUPIL_NAME_MAX + 2];
    std::snprintf(line, sizeof line, "%s_", typedName);
    drawTextAt(x, 170, line);
    const FontRecord* small = fontFromFile(HUD_FONT_FILE);
    if (small == nullptr) return;
    useFont(small);
    setColour(MENU_ITEM_COLOUR);
    int y = 250;
    if (knownNameCount > 0) {
        drawTextAt(x, y,
                   touchControlsShown() ? "Schon hier gespielt? Mit den Pfeilkn\xF6pfen:"
                                        : "Schon hier gespielt? Pfeil hoch/runter:");
        // The names around the chosen one, at most KNOWN_NAMES_SHOWN.
        const int first = chosenName < KNOWN_NAMES_SHOWN ? 0 : chosenName - KNOWN_NAMES_SHOWN + 1;
        // With 8 names and number 6 chosen, first is 2 and the names 2 to 6 show, the chosen one
        // at the bottom.
        for (int i = first; i < knownNameCount && i < first + KNOWN_NAMES_SHOWN; ++i) {
            y += 22;
            setColour(i == chosenName ? MENU_HIGHLIGHT_COLOUR : MENU_ITEM_COLOUR);
            drawTextAt(x + 20, y, knownNames[i]);
        }
        setColour(MENU_ITEM_COLOUR);
    }
    drawTextAt(x, 430,
               touchControlsShown() ? "Den Namen tippen, OK fertig"
               : padUsedLast()      ? "A fertig"
                                    : "Den Namen tippen, Enter fertig");
}

const std::string& enteredPupilName() {
    return pupilEntered;
}
