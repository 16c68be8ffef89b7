// The user's settings file ("settings.ini" in the user's config folder): the mode
// dialog's last choice ([display]), keys of the player's own ([keys]) and pausing when
// the window loses the focus ([game]), the device's id for quiz results ([device]), the
// names quiz runs used ([pupil]). Text in
// sections of key = value lines; other sections are kept as they are; a broken file is reported
// once and ignored.
#pragma once

#include "platform/keyboard.h"

#include <string>
#include <vector>

struct DisplayChoice {
    bool given = false; // false: no choice saved yet
    int width = 640;
    int height = 480;
    int depth = 8;
    bool windowed = true;
    int scale = 1;
};

struct Settings {
    DisplayChoice display;
    // [keys]: action = key names (e.g. "forward = w up"); each name a binding.
    std::vector<KeyBinding> keys;
    // [game] pause_on_focus_loss = 0 or 1.
    bool pauseOnFocusLoss = true;
    // [game] quarter_turns = 0 or 1 (a short tap of a turn key turns by 90 degrees); -1
    // when not given (the device decides).
    int quarterTurns = -1;
    // [device] id = 16 hex digits: this user profile's (or browser's) id in quiz results,
    // made once; empty when the file has none yet.
    std::string deviceId;
    // [pupil] names = the names quiz runs on this device used, the last first, separated
    // by commas (a name holds none).
    std::vector<std::string> pupilNames;
    // [sound] volume = 0..100 (percent of full), mute = 0 or 1.
    int soundVolume = 100;
    bool soundMuted = false;
    // What was not understood in [keys] and [game] and left at its default, as
    // "<file>:<line>: ..." to be said once.
    std::vector<std::string> notes;
};

// The largest settings file read.
constexpr size_t MAX_SETTINGS_BYTES = 64 * 1024;

// "<config folder>/settings.ini", or empty when there is no config folder.
std::string settingsFile();
// Reads the file into settings. A missing file gives the defaults and true; a broken
// one gives the defaults and false with the problem ("<file>:<line>: ...").
bool loadSettings(const std::string& path, Settings* settings, std::string* problem);
// Writes the display choice into the file atomically, making its folder and keeping
// the file's other sections as they are; false with the problem.
bool saveSettings(const std::string& path, const Settings& settings, std::string* problem);
// Writes [device] id = id the same way.
bool saveDeviceId(const std::string& path, const std::string& id, std::string* problem);
// Writes [pupil] names = the names the same way.
bool savePupilNames(const std::string& path, const std::vector<std::string>& names,
                    std::string* problem);
// Writes [sound] volume and mute the same way.
bool saveSoundSettings(const std::string& path, int volume, bool muted, std::string* problem);
// How many names [pupil] keeps.
constexpr size_t KEPT_PUPIL_NAMES = 8;
