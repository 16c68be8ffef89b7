/*
 * Reads and writes the list of level files and picks one level's name from it. readLevelList cuts
 * the text into pieces once; levelNameAt then takes piece k and checks its first word by the text
 * alone, without looking for the file.
 */
#include "levelfile/level_list_text.h"

#include "platform/file_read.h"

namespace {

// Names inside the list's folder only: no absolute path, no ".." step.
bool staysInside(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.size() > 1 && name[1] == ':') return false; // a Windows drive
    size_t start = 0;
    // Whole steps are compared: "a/../b" is refused, "a..b" passes. A closing slash leaves an
    // empty step at start == size, which compare still allows; then start is size + 1 and the loop
    // ends.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

} // namespace

bool levelNameAt(const std::vector<Piece>& pieces, int k, const char* path, std::string* name,
                 std::string* problem) {
    const std::string where = std::string(path) + ":" + std::to_string(k) + ": ";
    // k counts pieces, not lines: blank lines count too, and a line cut in two moves the names
    // after it by one.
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

std::string levelListText(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\r\n";
    return text;
}

bool readLevelList(const std::string& path, std::vector<Piece>* pieces, std::string* problem) {
    std::string text, why;
    if (!readFileBounded(path, MAX_LEVEL_LIST_BYTES, &text, &why)) {
        *problem = path + ": the level list " + why;
        return false;
    }
    *pieces = splitPieces(text);
    return true;
}
