#include "platform/settings.h"

#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/user_folders.h"

#include <sstream>
#include <unistd.h>

namespace {

std::string trimmed(const std::string& s) {
    const size_t from = s.find_first_not_of(" \t\r");
    if (from == std::string::npos) return std::string();
    return s.substr(from, s.find_last_not_of(" \t\r") - from + 1);
}

// A whole number in [low, high]; false otherwise.
bool numberIn(const std::string& text, int low, int high, int* value) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const int v = std::stoi(text);
    if (v < low || v > high) return false;
    *value = v;
    return true;
}

} // namespace

std::string settingsFile() {
    const std::string folder = userConfigFolder();
    return folder.empty() ? folder : folder + "/settings.ini";
}

bool loadSettings(const std::string& path, Settings* settings, std::string* problem) {
    *settings = Settings{};
    if (path.empty() || ::access(path.c_str(), F_OK) != 0) return true;
    std::string text, why;
    if (!readFileBounded(path, MAX_SETTINGS_BYTES, &text, &why)) {
        *problem = path + ": " + why;
        return false;
    }
    Settings read;
    std::istringstream in(text);
    std::string line, section;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        *problem = path + ":" + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        line = trimmed(line);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line[0] == '[') {
            if (line.back() != ']') return fail("a section name must end with ']'");
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return fail("expected key = value");
        const std::string key = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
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
        else
            return fail("'" + key.substr(0, 40) + " = " + value.substr(0, 40) +
                        "' is not understood");
        d.given = true;
    }
    *settings = read;
    return true;
}

bool saveSettings(const std::string& path, const Settings& settings, std::string* problem) {
    if (path.empty()) {
        *problem = "no folder for settings (HOME is not set)";
        return false;
    }
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash), problem))
        return false;
    const DisplayChoice& d = settings.display;
    std::ostringstream out;
    out << "# Tobralux settings: the mode dialog's last choice.\n[display]\n"
        << "width = " << d.width << "\nheight = " << d.height << "\ndepth = " << d.depth
        << "\nwindowed = " << (d.windowed ? 1 : 0) << "\nscale = " << d.scale << "\n";
    return writeFileAtomically(path, out.str(), problem);
}
