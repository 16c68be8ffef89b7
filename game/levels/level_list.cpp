#include "game/levels/level_list.h"

#include <cstdio>

int countLevels(const char* path) {
    FILE* f = std::fopen(path, "r");
    if (f == nullptr) {
        std::fprintf(stderr, "tobralux: %s: the level list cannot be opened\n", path);
        return 0;
    }
    char piece[LEVEL_LIST_PIECE];
    int count = 0;
    while (std::fgets(piece, sizeof piece, f) != nullptr) ++count;
    std::fclose(f);
    return count;
}
