/*
 * Reads and rewrites a small text file of sections with key = value lines. Loading walks the lines
 * once, remembers the current section and fills a separate Settings, which replaces the caller's
 * defaults after the last line; a rejected line in a checked section leaves a numbered note and
 * the rest still loads. The save functions each format the lines of one section and pass them to
 * writeSection, which rereads the file, copies what lies outside that section and puts the new
 * section at the end. Nothing is kept between calls, so a save works on the file as it then is on
 * disk.
 */
#include "platform/settings.h"

#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/user_folders.h"

#include <sstream>
#include <unistd.h>

namespace {

// Carriage return counts as a blank because getline cuts at the line feed only, so a file with CR
// LF line ends reads the same. A string of nothing but blanks gives an empty one.
std::string trimmed(const std::string& s) {
    const size_t from = s.find_first_not_of(" \t\r");
    if (from == std::string::npos) return std::string();
    return s.substr(from, s.find_last_not_of(" \t\r") - from + 1);
}

// A whole number in [low, high]; false otherwise.
bool numberIn(const std::string& text, int low, int high, int* value) {
    // Six digits make at most 999999, so stoi below can neither overflow nor throw. Signs are
    // refused with the other non-digits, leading zeros are accepted, and *value stays untouched on
    // false.
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const int v = std::stoi(text);
    if (v < low || v > high) return false;
    *value = v;
    return true;
}

// One line of [keys]: the action's keys, separated by blanks or commas.
template <typename Note>
void readKeyLine(const std::string& action, const std::string& value, const Note& note,
                 std::vector<KeyBinding>* keys) {
    int gameKey = 0;
    for (const KeyAction& a : KEY_ACTIONS)
        if (action == a.name) gameKey = a.gameKey;
    // Zero stands for "no action of this name", as it stands for "no such key" in the result of
    // keyNamed below; a table entry with game key 0 could not be told from an unknown action.
    if (gameKey == 0) {
        std::string names;
        for (const KeyAction& a : KEY_ACTIONS) names += std::string(" ") + a.name;
        note("unknown action '" + action.substr(0, 40) + "' (the actions:" + names + ")");
        return;
    }
    // With commas turned into blanks, "w,up", "w, up" and "w up" all give the two words w and up.
    // An empty value gives no words, so it adds neither a binding nor a note.
    std::string words = value;
    for (char& c : words)
        if (c == ',') c = ' ';
    std::istringstream in(words);
    for (std::string name; in >> name;) {
        const int key = keyNamed(name.c_str());
        if (key == 0)
            note("unknown key name '" + name.substr(0, 40) + "' for " + action +
                 "; its default key is kept");
        else
            keys->push_back({key, gameKey});
    }
}

// Each save writes this line first and drops the copy found in the old text, so it does not pile
// up.
constexpr const char* HEADER = "# Tobralux settings: the mode dialog's last choice.";

} // namespace

std::string settingsFile() {
    const std::string folder = userConfigFolder();
    return folder.empty() ? folder : folder + "/settings.ini";
}

bool loadSettings(const std::string& path, Settings* settings, std::string* problem) {
    *settings = Settings{};
    // F_OK asks only whether the file exists. One that exists but cannot be read goes on to
    // readFileBounded and is reported as a problem, not taken for a missing file.
    if (path.empty() || ::access(path.c_str(), F_OK) != 0) return true;
    std::string text, why;
    if (!readFileBounded(path, MAX_SETTINGS_BYTES, &text, &why)) {
        *problem = path + ": " + why;
        return false;
    }
    // A line that is not understood is named once and skipped; the rest is read.
    Settings read;
    std::istringstream in(text);
    std::string line, section;
    int lineNumber = 0;
    // Captures lineNumber by reference, so a note carries the number of the line being read when
    // it is called, counted from 1.
    auto note = [&](const std::string& what) {
        read.notes.push_back(path + ":" + std::to_string(lineNumber) + ": " + what);
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        line = trimmed(line);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line[0] == '[') {
            if (line.back() != ']') {
                note("a section name must end with ']'; the lines up to the next section are "
                     "skipped");
                // No branch below knows this name, so the following lines are passed over and do
                // not land in the section before the broken one.
                section = "(unreadable)";
                continue;
            }
            // The test above leaves at least "[]", since a lone "[" does not end with ']', so
            // size() - 2 cannot wrap. The inside is not trimmed: "[ keys ]" is not the section
            // keys.
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            note("'" + line.substr(0, 40) + "' is not 'key = value'; the line is skipped");
            continue;
        }
        // A comment may follow a value: "forward = w   # the W key".
        std::string value = line.substr(eq + 1);
        // A '#' starts a comment only at the start of the value or after a blank or tab, so "a#b"
        // stays whole while "w   # note" is cut to w. This must run before the value is trimmed,
        // so that the blanks left before the '#' go too.
        for (size_t hash = value.find('#'); hash != std::string::npos;
             hash = value.find('#', hash + 1))
            if (hash == 0 || value[hash - 1] == ' ' || value[hash - 1] == '\t') {
                value.erase(hash);
                break;
            }
        value = trimmed(value);
        const std::string key = trimmed(line.substr(0, eq));
        if (section == "keys") {
            readKeyLine(key, value, note, &read.keys);
            continue;
        }
        if (section == "game") {
            int v = 0;
            if (key == "pause_on_focus_loss" && numberIn(value, 0, 1, &v))
                read.pauseOnFocusLoss = v == 1;
            else if (key == "quarter_turns" && numberIn(value, 0, 1, &v))
                read.quarterTurns = v;
            else
                note("'" + key.substr(0, 40) + " = " + value.substr(0, 40) +
                     "' is not understood; the default is kept");
            continue;
        }
        // Capital hex digits are refused as well. A refused id leaves deviceId as it was, empty
        // unless an earlier line gave a good one.
        if (section == "device") {
            if (key == "id" && value.size() == 16 &&
                value.find_first_not_of("0123456789abcdef") == std::string::npos)
                read.deviceId = value;
            else
                note("'" + key.substr(0, 40) + " = " + value.substr(0, 40) +
                     "' is not a device id (16 hex digits); a new one is made");
            continue;
        }
        if (section == "sound") {
            int v = 0;
            if (key == "volume" && numberIn(value, 0, 100, &v))
                read.soundVolume = v;
            else if (key == "mute" && numberIn(value, 0, 1, &v))
                read.soundMuted = v == 1;
            else
                note("'" + key.substr(0, 40) + " = " + value.substr(0, 40) +
                     "' is not understood (volume = 0..100, mute = 0 or 1); the default is kept");
            continue;
        }
        // Empty pieces are skipped, so "a, ,b" gives two names, and names past the limit are
        // dropped without a note.
        if (section == "pupil" && key == "names") {
            std::istringstream names(value);
            for (std::string name; std::getline(names, name, ',');)
                if (!trimmed(name).empty() && read.pupilNames.size() < KEPT_PUPIL_NAMES)
                    read.pupilNames.push_back(trimmed(name));
            continue;
        }
        if (section != "display") continue; // other sections belong to other readers
        DisplayChoice& d = read.display;
        int v = 0;
        if (key == "width" && numberIn(value, 320, 4096, &v))
            d.width = v;
        else if (key == "height" && numberIn(value, 200, 1000, &v))
            d.height = v;
        else if (key == "depth" && numberIn(value, 8, 32, &v))
            d.depth = v;
        else if (key == "windowed" && numberIn(value, 0, 1, &v))
            d.windowed = v == 1;
        else if (key == "scale" && numberIn(value, 1, 8, &v))
            d.scale = v;
        else {
            note("'" + key.substr(0, 40) + " = " + value.substr(0, 40) +
                 "' is not understood; the line is skipped");
            continue;
        }
        // One accepted line is enough: a file with only "scale = 2" counts as a choice of 640 x
        // 480 at scale 2. Rejected lines leave the loop body before this point.
        d.given = true;
    }
    *settings = read;
    return true;
}

namespace {

// Writes the section [name] with its lines into the file atomically, making its folder and
// keeping the file's other sections as they are.
bool writeSection(const std::string& path, const std::string& name, const std::string& lines,
                  std::string* problem) {
    if (path.empty()) {
        *problem = "no folder for settings (HOME is not set)";
        return false;
    }
    const std::string folder = splitPath(path).folder;
    if (folder != "." && !makeFolders(folder, problem)) return false;
    std::ostringstream out;
    out << HEADER << "\n";
    std::string old, why;
    // A missing file starts from empty text, but one that exists and cannot be read stops the
    // save: writing on would lose its other sections.
    if (::access(path.c_str(), F_OK) == 0 &&
        !readFileBounded(path, MAX_SETTINGS_BYTES, &old, &why)) {
        *problem = path + ": " + why;
        return false;
    }
    std::istringstream in(old);
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        const std::string t = trimmed(line);
        // A section lasts until the next line that starts with '['. Repeated sections of this name
        // are therefore all dropped, along with the comments inside them. The test uses the
        // trimmed line, while the copy below keeps the original indentation.
        if (!t.empty() && t[0] == '[') inSection = t == "[" + name + "]";
        if (inSection || t == HEADER) continue;
        out << line << "\n";
    }
    // The saved section moves to the end: [display] then [keys] becomes [keys] then [display]
    // after a save of the display.
    out << "[" << name << "]\n" << lines;
    return writeFileAtomically(path, out.str(), problem);
}

} // namespace

// Only the display part is written. The given flag has no line of its own, since loading sets it
// again when it accepts one of these.
bool saveSettings(const std::string& path, const Settings& settings, std::string* problem) {
    const DisplayChoice& d = settings.display;
    std::ostringstream lines;
    lines << "width = " << d.width << "\nheight = " << d.height << "\ndepth = " << d.depth
          << "\nwindowed = " << (d.windowed ? 1 : 0) << "\nscale = " << d.scale << "\n";
    return writeSection(path, "display", lines.str(), problem);
}

// The id is written unchecked; loading takes it back only as 16 lower-case hex digits.
bool saveDeviceId(const std::string& path, const std::string& id, std::string* problem) {
    return writeSection(path, "device", "id = " + id + "\n", problem);
}

bool savePupilNames(const std::string& path, const std::vector<std::string>& names,
                    std::string* problem) {
    std::string line;
    // The first names win when there are too many. Loading trims the blank after each comma, and
    // an empty list writes an empty value that reads back as no names.
    for (size_t i = 0; i < names.size() && i < KEPT_PUPIL_NAMES; ++i)
        line += (i == 0 ? "" : ", ") + names[i];
    return writeSection(path, "pupil", "names = " + line + "\n", problem);
}

bool saveSoundSettings(const std::string& path, int volume, bool muted, std::string* problem) {
    return writeSection(
        path, "sound",
        "volume = " + std::to_string(volume) + "\nmute = " + (muted ? "1" : "0") + "\n", problem);
}
