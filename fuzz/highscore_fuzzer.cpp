// The highscore reader on arbitrary files.
#include "game/screens/highscores.h"

#include "fuzz_file.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

// Writes the input to a file and loads it as a highscore table with a negative, a zero, an
// ordinary and the largest 32-bit score, then removes it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = writeFuzzFile("highscr.txt", data, size);
    if (file.empty()) return 0;
    const char* path = file.c_str();
    for (int score : {-5, 0, 100, 2147483647}) loadHighscoresFor(score, path);
    std::remove(path);
    return 0;
}
