#include "platform/keyboard.h"

namespace {

constexpr int EVENT_QUEUE_SIZE = 256;

uint8_t heldKeys[KEY_TABLE_SIZE];
InputEvent eventQueue[EVENT_QUEUE_SIZE];
int queueHead = 0; // oldest event
int queueCount = 0;

bool inTable(int scanCode) {
    return scanCode > 0 && scanCode < KEY_TABLE_SIZE;
}

// Characters of scan codes 0..58 on a US layout without Shift.
constexpr char PLAIN_CHARS[] = "\0\0331234567890-=\b\tqwertyuiop[]\r\0asdfghjkl;'`\0\\zxcvbnm,./"
                               "\0*\0 ";

} // namespace

int keyIsDown(int scanCode) {
    return inTable(scanCode) ? heldKeys[scanCode] : 0;
}

void queueEvent(const InputEvent& event) {
    if (queueCount == EVENT_QUEUE_SIZE) return;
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

void keyPressed(int scanCode, int charCode, bool repeat) {
    if (inTable(scanCode)) heldKeys[scanCode] = 1;
    queueEvent({repeat ? EVENT_KEY_REPEAT : EVENT_KEY_DOWN, scanCode, charCode});
}

void keyReleased(int scanCode) {
    if (inTable(scanCode)) heldKeys[scanCode] = 0;
    queueEvent({EVENT_KEY_UP, scanCode, 0});
}

void resetKeyboard() {
    for (uint8_t& k : heldKeys) k = 0;
    queueHead = 0;
    queueCount = 0;
}

int charCodeFor(int scanCode, bool shift, bool capsLock) {
    if (scanCode <= 0 || scanCode >= static_cast<int>(sizeof PLAIN_CHARS - 1)) return 0;
    const int c = static_cast<unsigned char>(PLAIN_CHARS[scanCode]);
    if (c >= 'a' && c <= 'z' && shift != capsLock) return c - 'a' + 'A';
    return c;
}
