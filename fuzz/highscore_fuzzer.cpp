// The highscore reader on arbitrary files.
#include "game/screens/highscores.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char path[64];
    std::snprintf(path, sizeof path, "/tmp/tobralux-fuzz-hs-%d.txt", static_cast<int>(getpid()));
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    for (int score : {-5, 0, 100, 2147483647}) loadHighscoresFor(score, path);
    std::remove(path);
    return 0;
}
