// levelcheck: validates level files, or the levels of a level list, against the
// game's rules. Exit code 1 on any finding.
//   levelcheck tobralux.ini | levelcheck level01.lev level02.lev ...
#include "level_check.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* USAGE =
    "usage: levelcheck <level list .ini | level files...>\n"
    "Checks level files against the game's rules and proves each level solvable.\n"
    "Exit code 0 without findings, 1 with findings, 2 for a wrong command line.\n"
    "  --help     this text\n"
    "  --version  the version\n";

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const std::string first = argv[1];
    if (first == "--help") {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (first == "--version") {
        std::puts("levelcheck 0.1.0");
        return 0;
    }
    int findings = 0, files = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        const bool list = path.size() > 4 && path.substr(path.size() - 4) == ".ini";
        for (const std::string& f : list ? checkLevelList(path) : checkLevel(path)) {
            std::printf("%s\n", f.c_str());
            ++findings;
        }
        ++files;
    }
    if (findings == 0) std::printf("levelcheck: %d file(s) checked, no findings\n", files);
    return findings == 0 ? 0 : 1;
}
