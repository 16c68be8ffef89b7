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

// 1 while the key of that scan code is held; 0 for codes outside the table.
int keyIsDown(int scanCode);

// Back ends feed keys through these: they update the held-key table and queue the
// event. A full queue drops the newest event rather than overwrite older ones.
void keyPressed(int scanCode, int charCode, bool repeat);
void keyReleased(int scanCode);
void queueEvent(const InputEvent& event);
// Takes the oldest queued event; false when the queue is empty.
bool takeEvent(InputEvent* event);
// Empties the queue and releases every key (a new run, a lost focus).
void resetKeyboard();

// The character a key gives with the shift state: letters are lower case unless
// exactly one of Shift and Caps Lock is on; 27, 8, 13, 9, 32 for Escape, Backspace,
// Enter, Tab, Space; digits and punctuation as on a US layout; 0 for other keys.
int charCodeFor(int scanCode, bool shift, bool capsLock);
