#include "platform/headless/script.h"

#include "platform/keyboard.h"

#include <algorithm>
#include <sstream>

namespace {

struct KeyName {
    const char* name;
    int scanCode;
    int charCode; // -1: a letter, which Shift makes upper case
};

constexpr int LETTER_SCANS[26] = {scan::A, scan::B, scan::C, scan::D, scan::E, scan::F, scan::G,
                                  scan::H, scan::I, scan::J, scan::K, scan::L, scan::M, scan::N,
                                  scan::O, scan::P, scan::Q, scan::R, scan::S, scan::T, scan::U,
                                  scan::V, scan::W, scan::X, scan::Y, scan::Z};

constexpr KeyName NAMED_KEYS[] = {
    {"up", scan::UP, 0},
    {"down", scan::DOWN, 0},
    {"left", scan::LEFT, 0},
    {"right", scan::RIGHT, 0},
    {"enter", scan::ENTER, 13},
    {"esc", scan::ESCAPE, 27},
    {"backspace", scan::BACKSPACE, 8},
    {"lshift", scan::LEFT_SHIFT, 0},
    {"alt", scan::ALT, 0},
    {"space", scan::SPACE, 32},
};
constexpr int NAMED_COUNT = sizeof NAMED_KEYS / sizeof NAMED_KEYS[0];

// Key indices: the named keys, then a..z, then 0..9.
int findKey(const std::string& name) {
    for (int i = 0; i < NAMED_COUNT; ++i)
        if (name == NAMED_KEYS[i].name) return i;
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return NAMED_COUNT + name[0] - 'a';
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return NAMED_COUNT + 26 + name[0] - '0';
    return -1;
}

int keyScan(int index) {
    if (index < NAMED_COUNT) return NAMED_KEYS[index].scanCode;
    if (index < NAMED_COUNT + 26) return LETTER_SCANS[index - NAMED_COUNT];
    const int digit = index - NAMED_COUNT - 26;
    return digit == 0 ? scan::DIGIT_0 : scan::DIGIT_1 + digit - 1;
}

// A word of the script as messages quote it: at most 40 characters.
std::string quoted(const std::string& word) {
    constexpr size_t LIMIT = 40;
    return "'" + (word.size() > LIMIT ? word.substr(0, LIMIT) + "..." : word) + "'";
}

bool parseMillis(const std::string& text, uint64_t* ms) {
    if (text.empty() || text.size() > 12) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    *ms = std::stoull(text);
    return true;
}

} // namespace

int scriptKeyChar(int keyIndex, bool shiftHeld) {
    if (keyIndex < 0) return 0;
    if (keyIndex < NAMED_COUNT) return NAMED_KEYS[keyIndex].charCode;
    if (keyIndex < NAMED_COUNT + 26) return (shiftHeld ? 'A' : 'a') + keyIndex - NAMED_COUNT;
    if (keyIndex < NAMED_COUNT + 36) return '0' + keyIndex - NAMED_COUNT - 26;
    return 0;
}

bool parseScript(const std::string& text, const std::string& fileName,
                 std::vector<ScriptAction>* actions, std::string* error) {
    std::istringstream in(text);
    std::string rawLine;
    int lineNumber = 0;
    uint64_t lastMs = 0;
    bool hasQuit = false;
    actions->clear();
    while (std::getline(in, rawLine)) {
        ++lineNumber;
        const size_t hash = rawLine.find('#');
        std::istringstream words(rawLine.substr(0, hash));
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto fail = [&](const std::string& problem) {
            *error = fileName + ":" + std::to_string(lineNumber) + ": " + problem;
            return false;
        };
        uint64_t ms = 0;
        if (!parseMillis(w[0], &ms))
            return fail("expected a time in milliseconds, found " + quoted(w[0]));
        if (ms > MAX_SCRIPT_MILLIS)
            return fail("time " + w[0] + " lies beyond the run's horizon of " +
                        std::to_string(MAX_SCRIPT_MILLIS) + " ms");
        if (ms < lastMs) return fail("time " + w[0] + " is earlier than the line before");
        lastMs = ms;
        if (w.size() < 2) return fail("expected an action after the time");
        ScriptAction a;
        a.atMicros = ms * 1000;
        a.line = lineNumber;
        const std::string& verb = w[1];
        size_t wanted = 2;
        if (verb == "down" || verb == "up" || verb == "press") {
            wanted = 3;
            if (w.size() < 3) return fail(verb + " needs a key name");
            a.keyIndex = findKey(w[2]);
            if (a.keyIndex < 0) return fail("unknown key " + quoted(w[2]));
            a.scanCode = keyScan(a.keyIndex);
            a.verb = verb == "up" ? ScriptVerb::Up : ScriptVerb::Down;
        } else if (verb == "shot" || verb == "state") {
            wanted = 3;
            if (w.size() < 3) return fail(verb + " needs a file name");
            a.file = w[2];
            a.verb = verb == "shot" ? ScriptVerb::Shot : ScriptVerb::State;
        } else if (verb == "suspend") {
            wanted = 3;
            uint64_t length = 0;
            if (w.size() < 3 || !parseMillis(w[2], &length))
                return fail("suspend needs a length in milliseconds");
            a.suspendMicros = length * 1000;
            a.verb = ScriptVerb::Suspend;
        } else if (verb == "modeswitch") {
            a.verb = ScriptVerb::ModeSwitch;
        } else if (verb == "close") {
            a.verb = ScriptVerb::Close;
        } else if (verb == "quit") {
            a.verb = ScriptVerb::Quit;
            hasQuit = true;
        } else {
            return fail("unknown action " + quoted(verb));
        }
        if (w.size() > wanted) return fail("unexpected " + quoted(w[wanted]) + " after the action");
        actions->push_back(a);
        if (verb == "press") {
            ScriptAction release = a;
            release.verb = ScriptVerb::Up;
            release.atMicros += 100000;
            release.line = 0;
            actions->push_back(release);
        }
    }
    // The release of a press may fall after later lines: keep every action in time
    // order, and lines of the same time in file order.
    std::stable_sort(
        actions->begin(), actions->end(),
        [](const ScriptAction& x, const ScriptAction& y) { return x.atMicros < y.atMicros; });
    if (!hasQuit) {
        ScriptAction quit;
        quit.atMicros = (actions->empty() ? 0 : actions->back().atMicros) + 1000000;
        quit.verb = ScriptVerb::Quit;
        actions->push_back(quit);
    }
    return true;
}
