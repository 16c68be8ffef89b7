#include "game/screens/menu_keys.h"

#include "platform/keyboard.h"
#include "platform/timer.h"

#include <cstdint>

namespace {

struct KeyState {
    int scanCode;
    bool repeats;
    uint32_t presses;    // the key's press count when it last fired
    uint32_t nextMicros; // when a held key fires again
};

KeyState keys[] = {
    {scan::UP, true, 0, 0},    {scan::DOWN, true, 0, 0},   {scan::LEFT, true, 0, 0},
    {scan::RIGHT, true, 0, 0}, {scan::ENTER, false, 0, 0},
};

// Longer than any wait inside the menus: a gap this long means the menus were away (play,
// the title), and presses made meanwhile were not meant for them.
constexpr uint32_t AWAY_MICROS = 300000;
uint32_t lastAskedMicros = 0;
bool askedBefore = false;

} // namespace

bool menuKeyFires(int scanCode) {
    const uint32_t now = elapsedMicroseconds();
    // (A clock started anew shows as a long gap too: the difference wraps.)
    if (!askedBefore || now - lastAskedMicros > AWAY_MICROS)
        for (KeyState& k : keys) {
            k.presses = keyPressCount(k.scanCode);
            k.nextMicros = now + MENU_REPEAT_DELAY_MS * 1000;
        }
    lastAskedMicros = now;
    askedBefore = true;
    for (KeyState& k : keys) {
        if (k.scanCode != scanCode) continue;
        const bool down = keyIsDown(scanCode) != 0;
        // A new press since the last pass, even one already let go within the pass.
        const uint32_t presses = keyPressCount(scanCode);
        const bool pressed = presses != k.presses;
        k.presses = presses;
        if (pressed) {
            k.nextMicros = now + MENU_REPEAT_DELAY_MS * 1000;
            return true;
        }
        // The clock wraps: compare by difference.
        if (down && k.repeats && static_cast<int32_t>(now - k.nextMicros) >= 0) {
            k.nextMicros += MENU_REPEAT_EVERY_MS * 1000;
            return true;
        }
        return false;
    }
    return keyIsDown(scanCode) != 0;
}
