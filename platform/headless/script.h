// The headless input script: one timed action per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The largest script read: a whole level pack's routes take far less.
constexpr size_t MAX_SCRIPT_BYTES = 16 * 1024 * 1024;
// The latest time a script may name: about 28 hours of virtual time.
constexpr uint64_t MAX_SCRIPT_MILLIS = 100000000;

#include "platform/gamepad.h"

enum class ScriptVerb {
    Down,
    Up,
    Shot,
    State,
    ModeSwitch,
    Suspend,
    Close,
    Quit,
    PadDown,
    PadUp,
    PadAxis,
    Tap,
};

struct ScriptAction {
    uint64_t atMicros = 0;
    ScriptVerb verb = ScriptVerb::Quit;
    int scanCode = 0;                // Down, Up
    PadButton button = PadButton::A; // PadDown, PadUp
    PadAxis axis = PadAxis::LeftX;   // PadAxis
    int axisValue = 0;
    int tapX = 0, tapY = 0; // Tap, in the game's pixels
    std::string file;       // Shot, State
    uint64_t suspendMicros = 0;
    int line = 0; // 0 for actions the parser adds (the release of a press, the final quit)
};

// Parses a script's text. "press" becomes a down and an up 100 ms later; a script
// without "quit" gets one a second after its last action. False with
// "<file>:<line>: <problem>" in error for a malformed line.
bool parseScript(const std::string& text, const std::string& fileName,
                 std::vector<ScriptAction>* actions, std::string* error);
