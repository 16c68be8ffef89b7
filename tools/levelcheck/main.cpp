// levelcheck: validates level files, or the levels of a level list, against the
// game's rules. Exit code 1 on any finding.
//   levelcheck [--report] [--script-out FILE] tobralux.ini | level01.lev ...
#include "mazes/level_check.h"
#include "tools/tool_options/standard_options.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* USAGE =
    "usage: levelcheck [--report] [--script-out FILE] <level list .ini | level files...>\n"
    "Checks level files against the game's rules and proves each level solvable and fair:\n"
    "a route through the answer's letters that eats no wrong letter, crosses no monster's\n"
    "start cell and takes at most 70 % of the level's 101 s at a person's pace (the game's\n"
    "speeds and 0.7 s more at each quarter turn).\n"
    "Exit code 0 without findings, 1 with findings, 2 for a wrong command line.\n"
    "  --report           a Markdown table of the levels and a map of each\n"
    "  --script-out FILE  a headless script that plays the levels from the menu on their\n"
    "                     routes (START at 14500 ms, then each level after its question);\n"
    "                     it stops the monsters with 'm' when the first level starts, as\n"
    "                     the routes know only where the monsters start, not where they roam\n"
    "  --help             this text\n"
    "  --version          the version\n";

// The menu is up after the title (about 13.1 s); START at this time.
constexpr int START_MS = 14500;
// From pressing START to play: the question's 5 s and a little.
constexpr int QUESTION_MS = 5300;
// From the last letter to the next level's play: the message and the question.
constexpr int BETWEEN_LEVELS_MS = 10500;
// 'm' in the first level's play, just before the route's first key.
constexpr int STOP_MONSTERS_MS = START_MS + QUESTION_MS - 50;

bool writeScript(const std::string& file, const std::vector<LevelReport>& reports) {
    // One comment line before the first level's: scripts count the "# " lines.
    std::string script = "# The levels' routes, played from the menu, the monsters stopped by "
                         "'m' (a route avoids only their start cells).\n" +
                         std::to_string(START_MS) + " press enter\n" +
                         std::to_string(STOP_MONSTERS_MS) + " press m\n";
    int t = START_MS + QUESTION_MS;
    for (const LevelReport& r : reports) {
        if (!r.route.found) continue;
        script += "# " + r.path + ": " + r.level.answer + "\n";
        int end = 0;
        script += routeScript(r.route, t, &end);
        t = end + BETWEEN_LEVELS_MS;
    }
    std::ofstream out(file, std::ios::binary);
    out << script;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    bool report = false;
    std::string scriptOut;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (answerStandardOption(a, USAGE, "levelcheck")) return 0;
        if (a == "--report")
            report = true;
        else if (a == "--script-out" && i + 1 < argc)
            scriptOut = argv[++i];
        else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "levelcheck: unknown option %s\n%s", a.c_str(), USAGE);
            return 2;
        } else
            inputs.push_back(a);
    }
    if (inputs.empty()) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    int findings = 0;
    std::vector<LevelReport> reports;
    for (const std::string& path : inputs) {
        const bool list = path.size() > 4 && path.substr(path.size() - 4) == ".ini";
        for (const std::string& f : list ? checkLevelList(path) : checkLevel(path)) {
            std::fprintf(report ? stderr : stdout, "%s\n", f.c_str());
            ++findings;
        }
        for (const std::string& level : list ? levelsOfList(path) : std::vector{path})
            reports.push_back(reportLevel(level));
    }
    if (report) std::fputs(reportText(reports, true).c_str(), stdout);
    if (!scriptOut.empty() && !writeScript(scriptOut, reports)) {
        std::fprintf(stderr, "levelcheck: %s cannot be written\n", scriptOut.c_str());
        return 2;
    }
    if (findings == 0 && !report)
        std::printf("levelcheck: %zu level(s) checked, no findings\n", reports.size());
    return findings == 0 ? 0 : 1;
}
