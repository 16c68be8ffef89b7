/*
 * Picks the folder the game data is read from and works out where the user's own files go. The
 * data folder is the first candidate that holds a readable level list. Highscore tables for
 * installed data and for packs both end in tableIn, which creates the folder and seeds a missing
 * table from an existing one. Functions that return a path return an empty string when there is no
 * user data folder.
 */
#include "game/core/data_folder.h"

#include "game/levels/level_list.h"
#include "game/screens/highscores.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/user_folders.h"
#include "quiz/quiz_pack.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

// "<name>-<8 hex digits>": a name and a short hash (FNV-1a) of text; a folder's path told
// apart from another's of the same name.
std::string nameWithHash(const std::string& name, const std::string& text) {
    // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended, so a UTF-8 path
    // hashes the same whether char is signed or not.
    uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%08x", static_cast<unsigned>(hash));
    return name + suffix;
}

// A list that exists but cannot be read does not count, so the search goes on to the next place.
bool holdsLevelList(const std::string& folder) {
    return ::access((folder + "/" + LEVEL_LIST_FILE).c_str(), R_OK) == 0;
}

// Stops at one character, so the root "/" stays as it is, while "/opt/game//" becomes "/opt/game".
std::string withoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

} // namespace

bool findDataFolder(const std::string& programFolder, const std::string& fromProgram,
                    DataFolder* found, std::string* message) {
    if (holdsLevelList(".")) {
        *found = {".", DataSource::WorkingDirectory};
        return true;
    }
    const std::string program = withoutSlash(programFolder);
    const std::string build = program + "/data", installed = program + "/" + fromProgram;
#ifndef _WIN32 // on Windows the data beside the program is the installed game's
    if (!program.empty() && holdsLevelList(build)) {
        *found = {build, DataSource::BuildTree};
        return true;
    }
#endif
    if (!program.empty() && holdsLevelList(installed)) {
        *found = {installed, DataSource::Installed};
        return true;
    }
    *message = std::string("no game data found: looked for ") + LEVEL_LIST_FILE +
               " in the working directory, in " + build + " and in " + installed +
               "; use --data DIR";
    return false;
}

namespace {

// "<folder>/highscr.txt", made from the given table when it does not exist yet.
std::string tableIn(const std::string& folder, const std::string& from, std::string* problem) {
    if (!makeFolders(folder, problem)) return std::string();
    const std::string table = folder + "/" + HIGHSCORE_FILE;
    // An existing table is returned untouched; seeding it again would wipe the user's scores.
    if (::access(table.c_str(), F_OK) == 0) return table;
    std::string text, why;
    // Only a failed write is an error. When from is missing or cannot be read within the size
    // limit, the path is still returned, with no file there yet.
    if (readFileBounded(from, MAX_HIGHSCORE_BYTES, &text, &why) &&
        !writeFileAtomically(table, text, &why)) {
        *problem = table + ": " + why;
        return std::string();
    }
    return table;
}

} // namespace

std::string userPacksFolder() {
    const std::string folder = userDataFolder();
    return folder.empty() ? folder : folder + "/packs";
}

std::string userResultsFile(const PackIdentity& quiz) {
    const std::string folder = userDataFolder();
    if (folder.empty()) return folder;
    // substr gives an empty string for an empty key, and the next line then uses the quiz's name
    // without a dash.
    const std::string key = quiz.key.substr(0, 16);
    const std::string name = portableFileName(key.empty() ? quiz.name : quiz.name + "-" + key);
    // The name comes from the quiz, so one that is empty, starts with a dot or holds a separator
    // is replaced by "quiz" and the file stays directly in results.
    const bool plain =
        !name.empty() && name[0] != '.' && name.find_first_of("/\\") == std::string::npos;
    return folder + "/results/" + (plain ? name : std::string("quiz")) + ".csv";
}

std::string packTableKey(const std::string& packFolder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(fs::absolute(pathOfUtf8(packFolder), ec), ec);
    // When links cannot be resolved, the path is only tidied as text, so "/p/x/../quiz" still
    // becomes "/p/quiz".
    if (ec) resolved = fs::absolute(pathOfUtf8(packFolder), ec).lexically_normal();
    // A path with a trailing slash has an empty file name: "/p/quiz/" steps up to "/p/quiz". The
    // root is its own parent, which ends the loop there.
    while (!resolved.has_filename() && resolved.has_parent_path() &&
           resolved != resolved.parent_path())
        resolved = resolved.parent_path();
    std::string name = utf8OfPath(resolved.filename());
    // The root has no name of its own; the hash of the whole path still tells its key apart.
    if (name.empty() || name == "." || name == "..") name = "pack";
    return nameWithHash(name, utf8OfPath(resolved));
}

std::string userPackHighscoreFile(const std::string& packFolder, const std::string& packTable,
                                  std::string* problem) {
    const std::string packs = userPacksFolder();
    if (packs.empty()) {
        *problem =
            "no folder for the pack's highscore table (HOME is not set or not an absolute path)";
        return packs;
    }
    const std::string key = packTableKey(packFolder);
    // An older version kept the table under the folder's bare name: its scores go on.
    const std::string own = packs + "/" + key;
    // The suffix of nameWithHash is 9 characters, a dash and 8 digits, so "quiz-1a2b3c4d" is cut
    // back to "quiz". Both must change together.
    const std::string old = packs + "/" + key.substr(0, key.size() - 9) + "/" + HIGHSCORE_FILE;
    // The old table counts only while the new one does not exist, so later runs never go back to
    // it. It is copied, not moved.
    const bool fromOld = ::access((own + "/" + HIGHSCORE_FILE).c_str(), F_OK) != 0 &&
                         ::access(old.c_str(), R_OK) == 0;
    return tableIn(own, fromOld ? old : packTable, problem);
}

std::string userHighscoreFile(const std::string& shippedTable, const std::string& installedFolder,
                              std::string* problem) {
    std::string folder = userDataFolder();
    if (folder.empty()) {
        *problem = "no folder for the highscore table (HOME is not set or not an absolute path)";
        return folder;
    }
    std::error_code ec;
    // With ec given, a folder that does not exist yet yields false instead of throwing, and the
    // plain data folder is used.
    if (std::filesystem::equivalent(pathOfUtf8(folder), pathOfUtf8(installedFolder), ec))
        folder += "/user"; // a folder no install writes
    return tableIn(folder, shippedTable, problem);
}
