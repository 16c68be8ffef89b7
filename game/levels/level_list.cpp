/*
 * Finds the file of level k, either through a list in the level folder or as one fixed file. A
 * non-empty singleLevelPath overrides the folder and the list in all the lookups here. The list is
 * read afresh on each call, so a changed folder takes effect at once.
 */
#include "game/levels/level_list.h"

#include <cstdio>
#include <vector>

namespace {

std::string levelFolder;
std::string singleLevelPath;

} // namespace

// An empty path switches back to the list.
void setSingleLevel(const std::string& path) {
    singleLevelPath = path;
}

bool singleLevel() {
    return !singleLevelPath.empty();
}

void setLevelFolder(const std::string& folder) {
    levelFolder = folder;
}

std::string levelFolderInUse() {
    return levelFolder;
}

std::string levelListPath() {
    if (singleLevel()) return singleLevelPath;
    return levelFilePath(LEVEL_LIST_FILE);
}

std::string levelFilePath(const std::string& name) {
    if (singleLevel()) return name;
    // An empty folder leaves the name relative to the working directory.
    return levelFolder.empty() ? name : levelFolder + "/" + name;
}

int countLevels(const char* path) {
    if (singleLevel()) return 1;
    std::vector<Piece> pieces;
    std::string problem;
    if (!readLevelList(path, &pieces, &problem)) {
        std::fprintf(stderr, "tobralux: %s\n", problem.c_str());
        return 0;
    }
    return static_cast<int>(pieces.size());
}

bool levelFileNameFor(const char* path, int k, std::string* name, std::string* problem) {
    if (singleLevel()) {
        *name = singleLevelPath;
        if (k == 1) return true;
        *problem = singleLevelPath + ": there is only this level";
        return false;
    }
    std::vector<Piece> pieces;
    if (!readLevelList(path, &pieces, problem)) return false;
    return levelNameAt(pieces, k, path, name, problem);
}
