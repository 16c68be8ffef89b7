/*
 * Reads the platform's own options from the command line and leaves the rest for the game.
 * Arguments that start with "--" are handled and removed; others, such as the single-dash game
 * options, are moved forward in argv in their old order. Values are taken from the following
 * argument and checked where a number or a mode is expected. The first mistake stops the parse
 * with a message, so argc is shortened only on success.
 */
#include "platform/options.h"

#include <cstdlib>
#include <cstring>

namespace {

bool parseWhole(const std::string& text, long low, long high, long* value) {
    // Nine digits at most fit a 32-bit long, so strtol cannot overflow. Signs, blanks and an empty
    // text are refused.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    *value = std::strtol(text.c_str(), nullptr, 10);
    // The number is stored even when it is out of range; callers must go by the result.
    return *value >= low && *value <= high;
}

} // namespace

bool parseModeText(const std::string& text, ModeInfo* mode) {
    std::string parts[3];
    int count = 0;
    size_t start = 0;
    // Splits at each 'x': "640x480x16" gives "640", "480" and "16". A trailing 'x' gives an empty
    // last part, which parseWhole refuses.
    for (;;) {
        // Tested before the store below, which would otherwise write past parts[2].
        if (count == 3) return false; // more than three parts
        const size_t x = text.find('x', start);
        parts[count++] = text.substr(start, x == std::string::npos ? std::string::npos : x - start);
        if (x == std::string::npos) break;
        start = x + 1;
    }
    if (count < 2) return false;
    // The depth stays 8 when the text names none.
    long w = 0, h = 0, bpp = 8;
    // The height may equal the width but not exceed it: 800x800 passes, 600x800 does not.
    if (!parseWhole(parts[0], 320, 4096, &w) || !parseWhole(parts[1], 200, 1000, &h) || h > w)
        return false;
    if (count == 3 && !parseWhole(parts[2], 8, 32, &bpp)) return false;
    // The range 8 to 32 still lets through depths such as 12; this keeps the five that are
    // accepted.
    if (bpp != 8 && bpp != 15 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    // The mode is written after all checks, so a refused text leaves the caller's mode as it was.
    mode->modeNumber = 0;
    mode->xResolution = static_cast<int32_t>(w);
    mode->yResolution = static_cast<int32_t>(h);
    mode->bitsPerPixel = static_cast<int32_t>(bpp);
    return true;
}

bool parsePlatformOptions(int& argc, char** argv, PlatformOptions* o, std::string* error) {
    // Starts at 1 because argv[0], the program's name, stays in place.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a prefix test.
        if (arg.rfind("--", 0) != 0) {
            // kept is never ahead of i, so this overwrites no argument still to be read.
            argv[kept++] = argv[i];
            continue;
        }
        // Takes the next argument and moves the loop's i past it, so that it is not read as an
        // option itself. It is taken whatever it looks like: after "--data", even "--help" becomes
        // the directory.
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            *out = argv[++i];
            return true;
        };
        std::string v;
        // The option's whole-number value, low to high.
        auto whole = [&](long low, long high, const char* what, int* out) {
            long n = 0;
            // A missing value has already set its own message, so the range message below must not
            // replace it.
            if (!value(&v)) return false;
            if (!parseWhole(v, low, high, &n)) {
                *error = arg + " " + v + ": expected " + what + " " + std::to_string(low) + " to " +
                         std::to_string(high);
                return false;
            }
            *out = static_cast<int>(n);
            return true;
        };
        if (arg == "--headless") {
            o->headless = true;
        } else if (arg == "--window") {
            // The last of --window and --fullscreen wins, as does the last of a repeated option
            // with a value.
            o->fullscreen = false;
        } else if (arg == "--fullscreen") {
            o->fullscreen = true;
        } else if (arg == "--help") {
            // Parsing goes on after --help and --version, so a mistake later in the line still
            // fails.
            o->help = true;
        } else if (arg == "--version") {
            o->version = true;
        } else if (arg == "--mode") {
            if (!value(&v)) return false;
            if (!parseModeText(v, &o->mode)) {
                *error = "--mode " + v +
                         ": expected WxH or WxHxBPP (width 320-4096, height 200-1000 and not "
                         "above the width, depth 8, 15, 16, 24 or 32)";
                return false;
            }
            // Tells a mode that was asked for from the one the options start with.
            o->modeGiven = true;
        } else if (arg == "--level-from") {
            if (!whole(1, 9999, "a level number", &o->levelFrom)) return false;
        } else if (arg == "--scale") {
            if (!whole(1, 8, "a whole number", &o->scale)) return false;
        } else if (arg == "--data") {
            if (!value(&o->dataDir)) return false;
        } else if (arg == "--pack") {
            if (!value(&o->packDir)) return false;
        } else if (arg == "--level") {
            if (!value(&o->levelFile)) return false;
        } else if (arg == "--quiz") {
            if (!value(&o->quizPath)) return false;
        } else if (arg == "--list-packs") {
            o->listPacks = true;
        } else if (arg == "--how-to") {
            o->howTo = true;
        } else if (arg == "--name") {
            if (!value(&o->pupilName)) return false;
            // The flag records that the option was there, even if its value is an empty text.
            o->nameGiven = true;
        } else if (arg == "--ask-name") {
            o->askName = true;
        } else if (arg == "--progress") {
            o->progress = true;
        } else if (arg == "--script") {
            if (!value(&o->scriptPath)) return false;
        } else if (arg == "--sound-log") {
            if (!value(&o->soundLogPath)) return false;
        } else {
            *error = "unknown option " + arg;
            return false;
        }
    }
    // From "tobralux --scale 2 -novga" argc becomes 2 and argv[1] is "-novga".
    argc = kept;
    // Keeps argv ended by a null pointer. The slot exists even when nothing was removed, as kept
    // is then the old argc.
    argv[kept] = nullptr;
    return true;
}

const char* platformUsage() {
    // The adjacent literals join into one constant text with static storage, which the caller must
    // not free.
    return "usage: tobralux [platform options] [game options]\n"
           "\n"
           "platform options:\n"
           "  --headless           no window and no audio; a virtual clock (for scripts and "
           "tests)\n"
           "  --mode WxH[xBPP]     use this display mode and skip the mode dialog\n"
           "                       (headless default: 640x480x8; the screens are laid out\n"
           "                       for 640x480, a larger window comes from --scale)\n"
           "  --window             with --mode: in a window (default)\n"
           "  --fullscreen         with --mode: full screen\n"
           "  --scale N            window scale factor 1-8 (the dialog's \"2x2 stretch\" is 2)\n"
           "  --data DIR           change to DIR before anything is loaded\n"
           "  --pack DIR           play the level pack in DIR (its tobralux.ini and levels)\n"
           "  --level-from N       start at once with level N of the levels played (no title,\n"
           "                       no menu); the game goes on from there\n"
           "  --list-packs         the packs in the user's packs folder, then end\n"
           "  --quiz FILE          play a question file (made into a pack as tobralux-quiz\n"
           "                       makes it, kept in the user's packs folder) or a pack folder\n"
           "  --level FILE         play FILE alone: its question, then play; exit code 0\n"
           "                       when solved, 3 when not (the editor's test-play)\n"
           "  --script FILE        headless: the input script to play\n"
           "  --sound-log FILE     headless: append one line per audio call\n"
           "  --how-to             headless: the how-to page before the first game, as a\n"
           "                       window shows it\n"
           "  --name NAME          the pupil's name in a quiz run's results (1-20 letters,\n"
           "                       digits, blanks, hyphens); a window asks it otherwise\n"
           "  --ask-name           headless: ask the name before a quiz run, as a window does\n"
           "  --progress           headless: keep the level reached and offer WEITER, as a\n"
           "                       window does\n"
           "  --help, --version    this text, the version\n"
           "\n"
           "game options (letter case does not matter):\n"
           "  -nowindirect -nodirectdraw -novga -novgax -novbe -novbeaf -nolinear\n"
           "                       switch off display driver kinds (accepted as before; the mode\n"
           "                       dialog offers 640x480 only, so -novga and -novgax drop no\n"
           "                       mode)\n";
}
