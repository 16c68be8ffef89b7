#include "game/core/quiz_start.h"

#include "game/core/data_folder.h"
#include "game/core/world_state.h"
#include "game/levels/level_list.h"
#include "game/screens/highscores.h"
#include "game/screens/menu.h"
#include "game/screens/quiz_results.h"
#include "levelfile/level_list_text.h"
#include "levelfile/text_encoding.h"
#include "platform/file_lock.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "quiz/make_pack.h"
#include "quiz/quiz_pack.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// How long a launch waits for another that makes the same pack (thousands of questions
// take a minute).
constexpr int PACK_LOCK_WAIT_MS = 180000;

// The run the game was started with (its own levels, --pack or --quiz): START plays it.
Run startingRun;
std::vector<std::string> installedPacks; // folders, in the order the menu shows them

// The quiz's name in the font's code page (a character it lacks as '?').
std::string shownPackName(const std::string& name) {
    std::u32string text;
    if (!decodeUtf8(name, &text)) return name; // a folder named in another code page
    std::string shown;
    for (const char32_t c : text) {
        std::string byte;
        char32_t missing = 0;
        shown += toWindows1252(std::u32string(1, c), &byte, &missing) ? byte : "?";
    }
    return shown;
}

} // namespace

PackIdentity quizIdentityOf(const std::string& quizPath, const std::string& pack) {
    std::error_code ec;
    const bool fromFile = !quizPath.empty() && !fs::is_directory(pathOfUtf8(quizPath), ec);
    fs::path path = pathOfUtf8(fromFile ? quizPath : pack).lexically_normal();
    if (!path.has_filename()) path = path.parent_path();
    PackIdentity identity = readPackIdentity(pack);
    // The manifest's name where the folder is named after it (as the game and the page
    // name the packs they make), else the name the user gave the file or folder.
    const std::string folderName = utf8OfPath(path.filename());
    const bool namedByTheGame =
        !identity.name.empty() && folderName.size() == identity.name.size() + 33 &&
        folderName.rfind(identity.name + "-", 0) == 0 &&
        folderName.find_first_not_of("0123456789abcdef", identity.name.size() + 1) ==
            std::string::npos;
    if (fromFile)
        identity.name = utf8OfPath(path.stem());
    else if (!namedByTheGame)
        identity.name = folderName;
    if (identity.key.empty()) identity.key = packContentKey(pack);
    return identity;
}

std::vector<std::string> userPackFolders() {
    std::vector<std::string> folders;
    const std::string packs = userPacksFolder();
    std::error_code ec;
    if (!packs.empty())
        for (fs::directory_iterator it(pathOfUtf8(packs), ec), end; !ec && it != end;
             it.increment(ec))
            if (utf8OfPath(it->path().filename())[0] != '.' &&
                ::access(utf8OfPath(it->path() / LEVEL_LIST_FILE).c_str(), R_OK) == 0)
                folders.push_back(utf8OfPath(it->path()));
    std::sort(folders.begin(), folders.end());
    return folders;
}

void offerInstalledPacks() {
    installedPacks = userPackFolders();
    std::vector<std::string> names;
    for (const std::string& folder : installedPacks)
        names.push_back(shownPackName(quizIdentityOf("", folder).name));
    setMenuPacks(names);
}

bool installedPackRun(int index, Run* run, std::string* problem) {
    if (index < 0 || index >= static_cast<int>(installedPacks.size())) {
        *problem = "no such pack in the menu";
        return false;
    }
    const std::string& folder = installedPacks[static_cast<size_t>(index)];
    return packRun(folder, quizIdentityOf("", folder), run, problem);
}

void setStartingRun(const Run& run) {
    startingRun = run;
}

const Run& theStartingRun() {
    return startingRun;
}

namespace {

// The question file's bytes and the user's packs folder; false with the problem when the
// file cannot be read, has mistakes, or there is no folder for its pack.
bool readQuizFile(const std::string& path, std::string* bytes, std::string* packs,
                  std::string* problem) {
    if (!readFileBounded(path, MAX_QUIZ_BYTES, bytes, problem)) {
        *problem = path + ": " + *problem;
        return false;
    }
    *packs = userPacksFolder();
    if (packs->empty()) {
        *problem = "no folder for the quiz's pack (HOME is not set or not an absolute path)";
        return false;
    }
    // A file with mistakes is refused before anything is written.
    const Quiz checked = readQuiz(*bytes, path);
    if (!checked.errors.empty()) {
        *problem = checked.errors.front();
        return false;
    }
    return true;
}

} // namespace

bool quizCanBeMade(const std::string& path, std::string* problem) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return true;
    std::string bytes, packs;
    return readQuizFile(path, &bytes, &packs, problem);
}

std::string packForQuiz(const std::string& path, std::string* problem,
                        const PackProgress& progress) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return path;
    std::string bytes, packs;
    if (!readQuizFile(path, &bytes, &packs, problem)) return {};
    // Named by its content: a changed file is a new pack, an unchanged one keeps its table.
    const PackIdentity identity = quizIdentity(bytes, path);
    const std::string name = packFolderOf(identity);
    const std::string folder = packs + "/" + name;
    // One program at a time makes or checks a pack (a file double-clicked twice starts
    // two): the second waits and then finds the pack whole.
    std::error_code made;
    fs::create_directories(pathOfUtf8(packs), made);
    FileLock lock;
    if (!lock.acquire(packs + "/." + name + ".lock", PACK_LOCK_WAIT_MS, problem)) return {};
    std::string missing;
    if (fs::exists(pathOfUtf8(folder), ec)) {
        if (packComplete(folder, &missing)) {
            if (readPackIdentity(folder).key == identity.key) return folder; // made before
            *problem = folder + " holds another quiz's pack; it is left as it is";
            return {};
        }
        // A pack a killed program left half-written: made again (nobody plays it now).
        std::fprintf(stderr, "tobralux: %s lacks %s; it is made again\n", folder.c_str(),
                     missing.c_str());
        fs::remove_all(pathOfUtf8(folder), ec);
    }
    // As tobralux-quiz makes it without options: the same file gives the same pack.
    const MadePack pack = makePack(bytes, path, {}, progress);
    for (const std::string& note : pack.quiz.notes)
        std::fprintf(stderr, "tobralux: %s\n", note.c_str());
    if (!pack.made()) {
        *problem = pack.problems.empty() ? "making the pack was stopped" : pack.problems.front();
        return {};
    }
    if (!writePack(pack.files, folder, problem)) return {};
    return folder;
}
