/*
 * Turns controller input into held game keys. Each button, stick direction and the trigger is a
 * source with a fixed row of keys. Button and axis reports are reduced to up or down per source,
 * and only a change of that state holds or releases keys. The shared table of held sources
 * therefore has to stay in step with the keyboard's own key table.
 */
#include "platform/gamepad.h"

#include "platform/keyboard.h"

namespace {

// What a control holds while it is down: up to two game keys and the character of the
// first one's event.
struct PadKeys {
    int key;
    int charCode;
    int secondKey;
};

constexpr PadKeys BUTTON_KEYS[] = {
    {scan::ENTER, 13, 0},        // A
    {scan::BACKSPACE, 8, 0},     // B
    {scan::S, 's', 0},           // X
    {scan::M, 'm', 0},           // Y
    {scan::ESCAPE, 27, 0},       // Back
    {scan::P, 'p', 0},           // Start
    {scan::ALT, 0, scan::LEFT},  // left shoulder: strafe left
    {scan::ALT, 0, scan::RIGHT}, // right shoulder: strafe right
    {scan::UP, 0, 0},            // d-pad
    {scan::DOWN, 0, 0},
    {scan::LEFT, 0, 0},
    {scan::RIGHT, 0, 0},
};
// Rows are found by a button's number, so their order must follow PadButton; this checks the count
// only.
static_assert(sizeof BUTTON_KEYS / sizeof BUTTON_KEYS[0] == static_cast<size_t>(PadButton::Count));

constexpr const char* BUTTON_NAMES[] = {
    "a",    "b",      "x",      "y",      "back", "start", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright"};
constexpr const char* AXIS_NAMES[] = {"leftx", "lefty", "triggerright"};

// The sources a pad holds keys by: each button, and each direction of the stick and
// the trigger.
enum Source {
    STICK_LEFT = static_cast<int>(PadButton::Count),
    STICK_RIGHT,
    STICK_UP,
    STICK_DOWN,
    TRIGGER,
    SOURCE_COUNT,
};
// In the order of Source from STICK_LEFT on: TRIGGER is 16, so it takes row 16 - 12 = 4, the left
// shift.
constexpr PadKeys AXIS_KEYS[] = {
    {scan::LEFT, 0, 0}, {scan::RIGHT, 0, 0},      {scan::UP, 0, 0},
    {scan::DOWN, 0, 0}, {scan::LEFT_SHIFT, 0, 0},
};

bool sourceDown[SOURCE_COUNT];
bool usedLast = false;

const PadKeys& keysOf(int source) {
    return source < STICK_LEFT ? BUTTON_KEYS[source] : AXIS_KEYS[source - STICK_LEFT];
}

// Even a report that changes nothing marks the pad as used last. The second key goes down after
// the first and is released before it, so a shoulder's arrow is only ever held within ALT.
void setSource(int source, bool down) {
    usedLast = true;
    if (sourceDown[source] == down) return;
    sourceDown[source] = down;
    const PadKeys& k = keysOf(source);
    if (down) {
        holdKey(k.key, k.charCode);
        if (k.secondKey != 0) holdKey(k.secondKey, 0);
    } else {
        if (k.secondKey != 0) releaseKey(k.secondKey);
        releaseKey(k.key);
    }
}

} // namespace

bool padButtonNamed(const std::string& name, PadButton* button) {
    for (int i = 0; i < static_cast<int>(PadButton::Count); ++i)
        if (name == BUTTON_NAMES[i]) {
            *button = static_cast<PadButton>(i);
            return true;
        }
    return false;
}

bool padAxisNamed(const std::string& name, PadAxis* axis) {
    for (int i = 0; i < static_cast<int>(PadAxis::Count); ++i)
        if (name == AXIS_NAMES[i]) {
            *axis = static_cast<PadAxis>(i);
            return true;
        }
    return false;
}

void padButtonChanged(PadButton button, bool down) {
    const int i = static_cast<int>(button);
    if (i >= 0 && i < static_cast<int>(PadButton::Count)) setSource(i, down);
}

void padAxisChanged(PadAxis axis, int value) {
    switch (axis) {
    case PadAxis::LeftX:
        // Each report settles both directions, so a centred stick releases either one: 8000 holds
        // nothing, 8001 holds right.
        setSource(STICK_LEFT, value < -PAD_STICK_DEAD_ZONE);
        setSource(STICK_RIGHT, value > PAD_STICK_DEAD_ZONE);
        break;
    case PadAxis::LeftY: // SDL counts down as positive
        setSource(STICK_UP, value < -PAD_STICK_DEAD_ZONE);
        setSource(STICK_DOWN, value > PAD_STICK_DEAD_ZONE);
        break;
    case PadAxis::TriggerRight:
        setSource(TRIGGER, value >= PAD_TRIGGER_THRESHOLD);
        break;
    case PadAxis::Count:
        break;
    }
}

void releasePad() {
    for (int s = 0; s < SOURCE_COUNT; ++s)
        if (sourceDown[s]) setSource(s, false);
}

// No key is released here, so a control still held counts as newly pressed at its next report.
void forgetPadControls() {
    for (bool& s : sourceDown) s = false;
}

bool padUsedLast() {
    return usedLast;
}

void setPadUsedLast(bool used) {
    usedLast = used;
}
