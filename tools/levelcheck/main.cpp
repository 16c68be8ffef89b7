// levelcheck: validates level files, or the levels of a level list, against the
// game's rules. Exit code 1 on any finding.
//   levelcheck tobralux.ini | levelcheck level01.lev level02.lev ...
#include "level_check.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: levelcheck <level list .ini | level files...>\n");
        return 2;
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
