/*
 * Keeps the state of the keys and passes input on to the game. A key press goes through the
 * bindings to a game key, which holdKey counts as held by one more source and queues as an event;
 * a release takes the same path back. The game either polls the held and press counts or takes
 * events from the queue in order. Two tables must agree: one marks the keys the user has down, the
 * other counts the holders of each game key. A tap is kept apart from the queue.
 */
#include "platform/keyboard.h"

#include "platform/gamepad.h"

#include <array>
#include <string_view>

namespace {

constexpr int EVENT_QUEUE_SIZE = 256;

// How many sources hold each game key (keys bound to it, the pad's controls), and
// which keys the user holds.
uint8_t heldCount[KEY_TABLE_SIZE];
// How often each key went down (from not held to held), wrapping; never reset.
uint32_t pressCount[KEY_TABLE_SIZE] = {};
// Indexed by the key the user presses, before bindings, whereas heldCount and pressCount are
// indexed by the game key. Two keys bound to one game key thus have a mark each and a shared
// count.
bool pressedKeys[KEY_TABLE_SIZE];
// What each key pressed gives the game: itself, another key, or 0 (nothing). By
// default each key itself and the Pause key P.
constexpr std::array<uint8_t, KEY_TABLE_SIZE> defaultBindings() {
    std::array<uint8_t, KEY_TABLE_SIZE> table{};
    for (int k = 0; k < KEY_TABLE_SIZE; ++k) table[k] = static_cast<uint8_t>(k);
    table[scan::PAUSE] = scan::P;
    return table;
}
std::array<uint8_t, KEY_TABLE_SIZE> boundTo = defaultBindings();
bool bindingsUsed = true;
InputEvent eventQueue[EVENT_QUEUE_SIZE];
// The queue is a ring: head moves round the array and the count tells a full one from an empty
// one.
int queueHead = 0; // oldest event
int queueCount = 0;

// Code 0 stands for no key, so it is outside although the arrays have that slot.
bool inTable(int scanCode) {
    return scanCode > 0 && scanCode < KEY_TABLE_SIZE;
}

// Characters of scan codes 0..58 on a US layout without Shift.
constexpr char PLAIN_CHARS[] = "\0\0331234567890-=\b\tqwertyuiop[]\r\0asdfghjkl;'`\0\\zxcvbnm,./"
                               "\0*\0 ";

struct KeyName {
    const char* name;
    int scanCode;
};
constexpr KeyName NAMED_KEYS[] = {
    {"up", scan::UP},
    {"down", scan::DOWN},
    {"left", scan::LEFT},
    {"right", scan::RIGHT},
    {"enter", scan::ENTER},
    {"esc", scan::ESCAPE},
    {"backspace", scan::BACKSPACE},
    {"lshift", scan::LEFT_SHIFT},
    {"rshift", scan::RIGHT_SHIFT},
    {"alt", scan::ALT},
    {"ctrl", scan::CTRL},
    {"tab", scan::TAB},
    {"space", scan::SPACE},
    {"pause", scan::PAUSE},
    {"f1", scan::F1},
};
// Indexed by scan code less scan::Q. The zeros fill the codes between the letter rows: 'a' at
// index 14 is code 30.
constexpr char LETTERS_BY_SCAN[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
// One-character names, each followed by its terminating zero: a-z, then 1-9 and 0.
constexpr char SINGLE_NAMES[] = "a\0b\0c\0d\0e\0f\0g\0h\0i\0j\0k\0l\0m\0n\0o\0p\0q\0r\0s\0t\0u\0"
                                "v\0w\0x\0y\0z\0"
                                "1\0002\0003\0004\0005\0006\0007\0008\0009\0000";

} // namespace

uint32_t keyPressCount(int scanCode) {
    return inTable(scanCode) ? pressCount[scanCode] : 0;
}

int keyIsDown(int scanCode) {
    return inTable(scanCode) && heldCount[scanCode] > 0 ? 1 : 0;
}

int keyNamed(const char* name) {
    const std::string_view n(name);
    for (const KeyName& k : NAMED_KEYS)
        if (n == k.name) return k.scanCode;
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return n[0] == '0' ? scan::DIGIT_0 : scan::DIGIT_1 + n[0] - '1';
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
        for (int i = 0; i < static_cast<int>(sizeof LETTERS_BY_SCAN) - 1; ++i)
            if (LETTERS_BY_SCAN[i] == n[0]) return scan::Q + i;
    return 0;
}

const char* nameOfKey(int scanCode) {
    for (const KeyName& k : NAMED_KEYS)
        if (k.scanCode == scanCode) return k.name;
    // Names take two bytes each and the digits follow 26 letters: code 11 gives index 2 * 35 = 70,
    // the "0". The result points into static storage, so callers need not copy or free it.
    if (scanCode >= scan::DIGIT_1 && scanCode <= scan::DIGIT_0)
        return &SINGLE_NAMES[2 * (26 + scanCode - scan::DIGIT_1)];
    const int i = scanCode - scan::Q;
    // The test for zero keeps codes in the gaps, such as ENTER, from indexing with a value below
    // 'a'.
    if (i >= 0 && i < static_cast<int>(sizeof LETTERS_BY_SCAN) - 1 && LETTERS_BY_SCAN[i] != 0)
        return &SINGLE_NAMES[2 * (LETTERS_BY_SCAN[i] - 'a')];
    return "";
}

void useKeyBindings(bool use) {
    bindingsUsed = use;
}

void bindKeys(const KeyBinding* bindings, int count) {
    // Starting from the defaults drops the bindings of an earlier call. Pairs with a code outside
    // 1..127 are skipped, and of two pairs for the same key the later wins.
    boundTo = defaultBindings();
    for (int i = 0; i < count; ++i)
        if (inTable(bindings[i].key) && inTable(bindings[i].gameKey))
            boundTo[bindings[i].key] = static_cast<uint8_t>(bindings[i].gameKey);
}

void queueEvent(const InputEvent& event) {
    if (queueCount == EVENT_QUEUE_SIZE) return;
    // With head 250 and 10 events waiting, the new one goes to slot 260 % 256 = 4.
    eventQueue[(queueHead + queueCount) % EVENT_QUEUE_SIZE] = event;
    ++queueCount;
}

bool takeEvent(InputEvent* event) {
    if (queueCount == 0) return false;
    *event = eventQueue[queueHead];
    queueHead = (queueHead + 1) % EVENT_QUEUE_SIZE;
    --queueCount;
    return true;
}

void holdKey(int scanCode, int charCode) {
    // Must come before heldCount is raised, since a press counts only when nothing held the key
    // until now.
    if (inTable(scanCode) && heldCount[scanCode] == 0) ++pressCount[scanCode];
    // Stops at 255, where the byte would wrap to 0 and make a held key look free.
    if (inTable(scanCode) && heldCount[scanCode] < 255) ++heldCount[scanCode];
    queueEvent({EVENT_KEY_DOWN, scanCode, charCode});
}

void releaseKey(int scanCode) {
    if (inTable(scanCode) && heldCount[scanCode] > 0) --heldCount[scanCode];
    queueEvent({EVENT_KEY_UP, scanCode, 0});
}

void keyPressed(int scanCode, int charCode, bool repeat) {
    // Codes outside the table have no state or binding, so their events go straight to the queue.
    if (!inTable(scanCode)) {
        queueEvent({repeat ? EVENT_KEY_REPEAT : EVENT_KEY_DOWN, scanCode, charCode});
        return;
    }
    setPadUsedLast(false);
    const int game = bindingsUsed ? boundTo[scanCode] : scanCode;
    if (game == 0) return; // its action moved to another key
    // A key bound elsewhere gives the character of the key it stands for.
    if (game != scanCode)
        charCode = charCodeFor(game, heldCount[scan::LEFT_SHIFT] + heldCount[scan::RIGHT_SHIFT] > 0,
                               false);
    // A key that is already down must not be counted as another holder, because a single release
    // will follow. The game still gets the event.
    if (repeat || pressedKeys[scanCode]) {
        queueEvent({repeat ? EVENT_KEY_REPEAT : EVENT_KEY_DOWN, game, charCode});
        return;
    }
    pressedKeys[scanCode] = true;
    holdKey(game, charCode);
}

void keyReleased(int scanCode) {
    if (!inTable(scanCode)) {
        queueEvent({EVENT_KEY_UP, scanCode, 0});
        return;
    }
    // A release without a recorded press, for instance after resetKeyboard, must not take away
    // another source's hold.
    if (!pressedKeys[scanCode]) return;
    pressedKeys[scanCode] = false;
    releaseKey(bindingsUsed ? boundTo[scanCode] : scanCode);
}

namespace {

bool tapped = false;
int tapX = 0, tapY = 0;

} // namespace

void tapAt(int x, int y) {
    tapped = true;
    tapX = x;
    tapY = y;
}

bool takeTap(int* x, int* y) {
    if (!tapped) return false;
    tapped = false;
    *x = tapX;
    *y = tapY;
    return true;
}

void resetKeyboard() {
    tapped = false;
    forgetPadControls();
    // No key-up events are queued for the keys let go here, and pressCount stays, so callers
    // comparing counts see no false press.
    for (uint8_t& k : heldCount) k = 0;
    for (bool& k : pressedKeys) k = false;
    queueHead = 0;
    queueCount = 0;
}

int charCodeFor(int scanCode, bool shift, bool capsLock) {
    // The literal's own closing zero is left out, so the last code with a character is 57, the
    // space.
    if (scanCode <= 0 || scanCode >= static_cast<int>(sizeof PLAIN_CHARS - 1)) return 0;
    const int c = static_cast<unsigned char>(PLAIN_CHARS[scanCode]);
    // Shift and Caps Lock together cancel out, giving lower case; digits and punctuation ignore
    // both.
    if (c >= 'a' && c <= 'z' && shift != capsLock) return c - 'a' + 'A';
    return c;
}

namespace {
bool touchShown = false;
} // namespace

void setTouchControlsShown(bool shown) {
    touchShown = shown;
}

bool touchControlsShown() {
    return touchShown;
}
