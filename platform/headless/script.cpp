/*
 * Turns the text of an input script into a list of timed actions ready to be played in order. Each
 * line is cut at '#', split into words and checked from left to right: time, verb, then the verb's
 * arguments. The first bad line ends the parse with a message, leaving the actions read so far
 * unsorted in the list. After the last line the list is sorted by time, and a quit is added if the
 * script has none.
 */
#include "platform/headless/script.h"

#include "platform/keyboard.h"

#include <algorithm>
#include <sstream>

namespace {

// A word of the script as messages quote it: at most 40 characters.
std::string quotedWord(const std::string& word) {
    constexpr size_t LIMIT = 40;
    return "'" + (word.size() > LIMIT ? word.substr(0, LIMIT) + "..." : word) + "'";
}

bool parseMillis(const std::string& text, uint64_t* ms) {
    // Twelve digits at most keep stoull from overflowing, and leave room for the later factor of
    // 1000 to microseconds. Signs and blanks are refused by the digit check.
    if (text.empty() || text.size() > 12) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    *ms = std::stoull(text);
    return true;
}

// A whole number in -32768..32767.
bool parseAxisValue(const std::string& text, int* value) {
    // The sign is taken off first because parseMillis accepts digits alone; a lone "-" leaves an
    // empty text and fails there.
    const bool negative = !text.empty() && text[0] == '-';
    uint64_t magnitude = 0;
    if (!parseMillis(negative ? text.substr(1) : text, &magnitude)) return false;
    // The negative side reaches one further: "-32768" passes, "32768" does not.
    if (magnitude > (negative ? 32768u : 32767u)) return false;
    *value = negative ? -static_cast<int>(magnitude) : static_cast<int>(magnitude);
    return true;
}

} // namespace

bool parseScript(const std::string& text, const std::string& fileName,
                 std::vector<ScriptAction>* actions, std::string* error) {
    std::istringstream in(text);
    std::string rawLine;
    int lineNumber = 0;
    uint64_t lastMs = 0;
    bool hasQuit = false;
    // Actions from an earlier parse are dropped, even when this one fails.
    actions->clear();
    while (std::getline(in, rawLine)) {
        ++lineNumber;
        // Without a '#' find gives npos, and substr then takes the whole line. A '#' inside a word
        // starts a comment too, so file names cannot contain one.
        const size_t hash = rawLine.find('#');
        std::istringstream words(rawLine.substr(0, hash));
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // Blank and comment lines still count in lineNumber, so messages match the file.
        if (w.empty()) continue;
        // Returns false so that a check can report and leave in one statement.
        auto fail = [&](const std::string& problem) {
            *error = fileName + ":" + std::to_string(lineNumber) + ": " + problem;
            return false;
        };
        uint64_t ms = 0;
        if (!parseMillis(w[0], &ms))
            return fail("expected a time in milliseconds, found " + quotedWord(w[0]));
        if (ms > MAX_SCRIPT_MILLIS)
            return fail("time " + w[0] + " lies beyond the run's horizon of " +
                        std::to_string(MAX_SCRIPT_MILLIS) + " ms");
        // Equal times are allowed. The comparison uses the times as written, so a line may fall
        // between a press and its release.
        if (ms < lastMs) return fail("time " + w[0] + " is earlier than the line before");
        lastMs = ms;
        if (w.size() < 2) return fail("expected an action after the time");
        ScriptAction a;
        a.atMicros = ms * 1000;
        a.line = lineNumber;
        const std::string& verb = w[1];
        // The number of words the action takes, counting the time and the verb; a verb with
        // arguments raises it. It is also the index of the first word too many.
        size_t wanted = 2;
        if (verb == "down" || verb == "up" || verb == "press") {
            wanted = 3;
            if (w.size() < 3) return fail(verb + " needs a key name");
            a.scanCode = keyNamed(w[2].c_str());
            if (a.scanCode == 0) return fail("unknown key " + quotedWord(w[2]));
            // A press is stored as Down here; its Up is added once the line has passed all checks.
            a.verb = verb == "up" ? ScriptVerb::Up : ScriptVerb::Down;
        } else if (verb == "pad") {
            // pad down BUTTON, pad up BUTTON, pad axis AXIS VALUE
            const std::string how = w.size() > 2 ? w[2] : std::string();
            if (how == "down" || how == "up") {
                wanted = 4;
                // The word count is tested first, since w[3] must not be read on a short line.
                if (w.size() < 4 || !padButtonNamed(w[3], &a.button))
                    return fail("pad " + how +
                                " needs a button: a b x y back start "
                                "leftshoulder rightshoulder dpup dpdown dpleft dpright");
                a.verb = how == "up" ? ScriptVerb::PadUp : ScriptVerb::PadDown;
            } else if (how == "axis") {
                wanted = 5;
                if (w.size() < 4 || !padAxisNamed(w[3], &a.axis))
                    return fail("pad axis needs an axis: leftx lefty triggerright");
                if (w.size() < 5 || !parseAxisValue(w[4], &a.axisValue))
                    return fail("pad axis needs a value in -32768..32767");
                a.verb = ScriptVerb::PadAxis;
            } else {
                return fail("pad needs down, up or axis");
            }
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
        } else if (verb == "tap") {
            wanted = 4;
            uint64_t x = 0, y = 0;
            // The limits are tested after both numbers have parsed; 0 and 4096 themselves are
            // accepted.
            if (w.size() < 4 || !parseMillis(w[2], &x) || !parseMillis(w[3], &y) || x > 4096 ||
                y > 4096)
                return fail("tap needs a point: x and y in the picture's pixels");
            a.tapX = static_cast<int>(x);
            a.tapY = static_cast<int>(y);
            a.verb = ScriptVerb::Tap;
        } else if (verb == "modeswitch") {
            a.verb = ScriptVerb::ModeSwitch;
        } else if (verb == "close") {
            a.verb = ScriptVerb::Close;
        } else if (verb == "quit") {
            a.verb = ScriptVerb::Quit;
            hasQuit = true;
        } else {
            return fail("unknown action " + quotedWord(verb));
        }
        // For "500 close now" wanted is 2, so w[2], "now", is named in the message.
        if (w.size() > wanted)
            return fail("unexpected " + quotedWord(w[wanted]) + " after the action");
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
    // Must follow the sort, as back() is then the latest action: after a last release at 600000
    // the quit comes at 1600000. An empty script quits at 1000000. A script with its own quit gets
    // no second one, wherever that quit stands.
    if (!hasQuit) {
        ScriptAction quit;
        quit.atMicros = (actions->empty() ? 0 : actions->back().atMicros) + 1000000;
        quit.verb = ScriptVerb::Quit;
        actions->push_back(quit);
    }
    return true;
}
