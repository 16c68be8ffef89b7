// The key-state table by PC keyboard scan code (set 1) and the queue of input
// events that the main loop dispatches.
#pragma once

#include <cstdint>

namespace scan {
// PC set-1 scan codes of the keys the game and the back ends know.
enum : int {
    ESCAPE = 1,
    DIGIT_1 = 2, // 1..9 are 2..10, 0 is 11
    DIGIT_0 = 11,
    MINUS = 12,
    EQUALS = 13,
    BACKSPACE = 14,
    TAB = 15,
    Q = 16,
    W,
    E,
    R,
    T,
    Y,
    U,
    I,
    O,
    P,
    LEFT_BRACKET = 26,
    RIGHT_BRACKET = 27,
    ENTER = 28,
    CTRL = 29,
    A = 30,
    S,
    D,
    F,
    G,
    H,
    J,
    K,
    L,
    SEMICOLON = 39,
    APOSTROPHE = 40,
    GRAVE = 41,
    LEFT_SHIFT = 42,
    BACKSLASH = 43,
    Z = 44,
    X,
    C,
    V,
    B,
    N,
    M,
    COMMA = 51,
    PERIOD = 52,
    SLASH = 53,
    RIGHT_SHIFT = 54,
    KEYPAD_MULTIPLY = 55,
    ALT = 56,
    SPACE = 57,
    CAPS_LOCK = 58,
    F1 = 59, // F1..F10 are 59..68
    NUM_LOCK = 69,
    SCROLL_LOCK = 70,
    HOME = 71,
    UP = 72,
    PAGE_UP = 73,
    KEYPAD_MINUS = 74,
    LEFT = 75,
    KEYPAD_5 = 76,
    RIGHT = 77,
    KEYPAD_PLUS = 78,
    END = 79,
    DOWN = 80,
    PAGE_DOWN = 81,
    INSERT = 82,
    DELETE = 83,
    F11 = 87,
    F12 = 88,
    PAUSE = 89, // the Pause key: set 1 gives it no single code, so one of the free ones
};
} // namespace scan

constexpr int KEY_TABLE_SIZE = 128;

// Event types as the framework numbers them.
enum : int {
    EVENT_KEY_DOWN = 1,
    EVENT_KEY_REPEAT = 2,
    EVENT_KEY_UP = 4,
    EVENT_8 = 8,
    EVENT_16 = 16,
    EVENT_32 = 32,
};

struct InputEvent {
    int type = 0;
    int scanCode = 0; // PC set-1 scan code, 0 when the key has none
    int charCode = 0; // character of a key event, 0 for keys without one
};

// 1 while the key of that scan code is held (by any key or pad control bound to it);
// 0 for codes outside the table.
int keyIsDown(int scanCode);

// How often the key went down (from not held to held) since the program started; a
// wrapping count that tells a new press from a key still held.
uint32_t keyPressCount(int scanCode);

// Back ends feed the keys the user presses through these. A key goes to the game as
// the key it is bound to (itself unless the settings bind it elsewhere, nothing when
// its action moved to another key); they update the held-key table and queue the
// event. A full queue drops the newest event rather than overwrite older ones.
void keyPressed(int scanCode, int charCode, bool repeat);
void keyReleased(int scanCode);
// A key as the game knows it, held by one more (or one fewer) source: the pad's
// controls come in here, past the bindings.
void holdKey(int scanCode, int charCode);
void releaseKey(int scanCode);
void queueEvent(const InputEvent& event);
// Takes the oldest queued event; false when the queue is empty.
bool takeEvent(InputEvent* event);
// Empties the queue and releases every key (a new run, a lost focus); forgets a tap.
void resetKeyboard();

// A tap on the picture (a finger, or the mouse's left button) at (x, y) in the game's
// pixels, kept until the game takes it; a newer tap replaces an older one.
void tapAt(int x, int y);
// Takes the tap; false when there is none.
bool takeTap(int* x, int* y);

// Whether the browser's page shows its touch controls: the screens then name those, not
// keys, and the canvas's focus does not matter (the controls reach the game without it).
void setTouchControlsShown(bool shown);
bool touchControlsShown();

// The actions a player can put on keys of their own, by the game key that does them.
struct KeyAction {
    const char* name; // as the settings' [keys] section names it
    int gameKey;      // the scan code the game reads for it
};
constexpr KeyAction KEY_ACTIONS[] = {
    {"forward", scan::UP},       {"back", scan::DOWN},   {"turn_left", scan::LEFT},
    {"turn_right", scan::RIGHT}, {"strafe", scan::ALT},  {"run", scan::LEFT_SHIFT},
    {"spit", scan::BACKSPACE},   {"monsters", scan::M},  {"look", scan::S},
    {"pause", scan::P},          {"quit", scan::ESCAPE},
};
// A key given to an action: pressing it does what the action's game key does.
struct KeyBinding {
    int key;     // the key pressed
    int gameKey; // what the game receives
};
// The bindings from the defaults (each key itself, Pause as P) and those given; a key
// given to another action leaves its default one.
void bindKeys(const KeyBinding* bindings, int count);
// Off: every key is itself (the mode dialog's own keys); on by default.
void useKeyBindings(bool use);

// Key names, as scripts and the settings write them: up down left right enter esc
// backspace lshift rshift alt ctrl tab space pause, a-z, 0-9. 0 for an unknown name.
int keyNamed(const char* name);
// The name of a key's scan code, "" when it has none.
const char* nameOfKey(int scanCode);

// The character a key gives with the shift state: letters are lower case unless
// exactly one of Shift and Caps Lock is on; 27, 8, 13, 9, 32 for Escape, Backspace,
// Enter, Tab, Space; digits and punctuation as on a US layout; 0 for other keys.
int charCodeFor(int scanCode, bool shift, bool capsLock);
