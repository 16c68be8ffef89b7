// The user's settings file ("settings.ini" in the user's config folder): the mode
// dialog's last choice. Text in sections of key = value lines; unknown keys are kept
// out of the way (ignored), a broken file is reported once and ignored.
#pragma once

#include <string>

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
};

// The largest settings file read.
constexpr size_t MAX_SETTINGS_BYTES = 64 * 1024;

// "<config folder>/settings.ini", or empty when there is no config folder.
std::string settingsFile();
// Reads the file into settings. A missing file gives the defaults and true; a broken
// one gives the defaults and false with the problem ("<file>:<line>: ...").
bool loadSettings(const std::string& path, Settings* settings, std::string* problem);
// Writes the file atomically, making its folder; false with the problem.
bool saveSettings(const std::string& path, const Settings& settings, std::string* problem);
