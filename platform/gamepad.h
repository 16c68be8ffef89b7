// A game controller as the game sees it: its buttons and sticks hold the same game
// keys as the keyboard and queue the same key-down events, so that the game's rules
// stay in one place. The back ends (SDL's game-controller layer, the headless
// script) report the controls by SDL's names.
#pragma once

#include <string>

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count,
};

enum class PadAxis { LeftX, LeftY, TriggerRight, Count };

// Stick values within the dead zone count as centred; a trigger holds from half way.
constexpr int PAD_STICK_DEAD_ZONE = 8000;
constexpr int PAD_TRIGGER_THRESHOLD = 16384;

// SDL's names ("a", "dpup", "leftx", ...); false for an unknown name.
bool padButtonNamed(const std::string& name, PadButton* button);
bool padAxisNamed(const std::string& name, PadAxis* axis);

void padButtonChanged(PadButton button, bool down);
// value in -32768..32767 (a trigger 0..32767).
void padAxisChanged(PadAxis axis, int value);
// Lets go of every control (a controller unplugged).
void releasePad();
// Forgets which controls are down without events (the key table was reset).
void forgetPadControls();
// Whether the last input came from a pad rather than the keyboard.
bool padUsedLast();
void setPadUsedLast(bool used);
