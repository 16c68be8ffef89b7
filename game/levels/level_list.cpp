#include "game/levels/level_list.h"

#include "game/levels/level_file.h"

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

bool levelFileNameFor(const char* path, int k, std::string* name) {
    FILE* f = std::fopen(path, "r");
    if (f == nullptr) {
        std::fprintf(stderr, "tobralux: %s: the level list cannot be opened\n", path);
        return false;
    }
    char piece[LEVEL_LIST_PIECE];
    int count = 0;
    bool found = false;
    while (std::fgets(piece, sizeof piece, f) != nullptr) {
        if (++count == k) {
            *name = firstWord(piece);
            found = true;
            break;
        }
    }
    std::fclose(f);
    if (!found) {
        std::fprintf(stderr, "tobralux: %s:%d: there is no such line\n", path, k);
        return false;
    }
    if (name->empty()) {
        std::fprintf(stderr, "tobralux: %s:%d: the line names no level file\n", path, k);
        return false;
    }
    if (name->size() > MAX_FILE_NAME) {
        std::fprintf(stderr, "tobralux: %s:%d: the file name is longer than 31 characters\n", path, k);
        return false;
    }
    return true;
}
