#include "game/levels/level_list.h"

#include "game/levels/level_file.h"
#include "platform/file_read.h"

#include <cstdio>
#include <vector>

namespace {

// The list's reads, or false with the problem named.
bool readList(const char* path, std::vector<Piece>* pieces, std::string* problem) {
    std::string text, why;
    if (!readFileBounded(path, MAX_LEVEL_LIST_BYTES, &text, &why)) {
        *problem = std::string(path) + ": the level list " + why;
        return false;
    }
    *pieces = splitPieces(text);
    return true;
}

// Names inside the data folder only: no absolute path, no ".." step.
bool staysInside(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string levelFolder;
std::string singleLevelPath;

} // namespace

void setSingleLevel(const std::string& path) {
    singleLevelPath = path;
}

bool singleLevel() {
    return !singleLevelPath.empty();
}

void setLevelFolder(const std::string& folder) {
    levelFolder = folder;
}

std::string levelListPath() {
    if (singleLevel()) return singleLevelPath;
    return levelFilePath(LEVEL_LIST_FILE);
}

std::string levelFilePath(const std::string& name) {
    if (singleLevel()) return name;
    return levelFolder.empty() ? name : levelFolder + "/" + name;
}

int countLevels(const char* path) {
    if (singleLevel()) return 1;
    std::vector<Piece> pieces;
    std::string problem;
    if (!readList(path, &pieces, &problem)) {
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
    if (!readList(path, &pieces, problem)) return false;
    return levelNameAt(pieces, k, path, name, problem);
}

bool levelNameAt(const std::vector<Piece>& pieces, int k, const char* path, std::string* name,
                 std::string* problem) {
    const std::string where = std::string(path) + ":" + std::to_string(k) + ": ";
    if (k < 1 || k > static_cast<int>(pieces.size())) {
        *problem = where + "there is no such line";
        return false;
    }
    *name = firstWord(pieces[static_cast<size_t>(k - 1)].text);
    if (name->empty())
        *problem = where + "the line names no level file";
    else if (name->size() > MAX_FILE_NAME)
        *problem = where + "the file name is longer than 31 characters";
    else if (!staysInside(*name))
        *problem = where + "'" + *name + "' leaves the data folder";
    else
        return true;
    return false;
}
