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

// The file's name without its extension and a hash of its content: a changed file is a
// new pack, an unchanged one keeps its table.
std::string packNameFor(const std::string& path, const std::string& content) {
    std::string name = utf8OfPath(pathOfUtf8(path).stem());
    if (name.empty() || name[0] == '.') name = "quiz";
    return nameWithHash(name, content);
}

// The run the game was started with (its own levels, --pack or --quiz): START plays it.
Run startingRun;
std::vector<std::string> installedPacks; // folders, in the order the menu shows them

// "tiere-1a2b3c4d" (a pack made for a question file or a page) is the quiz "tiere".
std::string withoutHash(const std::string& folderName) {
    const size_t dash = folderName.size() >= 10 ? folderName.size() - 9 : std::string::npos;
    if (dash != std::string::npos && folderName[dash] == '-' &&
        folderName.find_first_not_of("0123456789abcdef", dash + 1) == std::string::npos)
        return folderName.substr(0, dash);
    return folderName;
}

// The quiz's name in the font's code page (a character it lacks as '?').
std::string shownPackName(const std::string& folderName) {
    const std::string name = withoutHash(folderName);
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

// The name a quiz's results go by: its question file's, else its pack folder's.
std::string quizNameOf(const std::string& quizPath, const std::string& pack) {
    std::error_code ec;
    const bool fromFile = !quizPath.empty() && !fs::is_directory(pathOfUtf8(quizPath), ec);
    fs::path path = pathOfUtf8(fromFile ? quizPath : pack).lexically_normal();
    if (!path.has_filename()) path = path.parent_path();
    return fromFile ? utf8OfPath(path.stem()) : withoutHash(utf8OfPath(path.filename()));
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
        names.push_back(shownPackName(utf8OfPath(pathOfUtf8(folder).filename())));
    setMenuPacks(names);
}

bool installedPackRun(int index, Run* run, std::string* problem) {
    if (index < 0 || index >= static_cast<int>(installedPacks.size())) {
        *problem = "no such pack in the menu";
        return false;
    }
    const std::string& folder = installedPacks[static_cast<size_t>(index)];
    return packRun(folder, quizNameOf("", folder), run, problem);
}

void setStartingRun(const Run& run) {
    startingRun = run;
}

const Run& theStartingRun() {
    return startingRun;
}

std::string packForQuiz(const std::string& path, std::string* problem) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return path;
    std::string bytes;
    if (!readFileBounded(path, MAX_QUIZ_BYTES, &bytes, problem)) {
        *problem = path + ": " + *problem;
        return {};
    }
    const std::string packs = userPacksFolder();
    if (packs.empty()) {
        *problem = "no folder for the quiz's pack (HOME is not set or not an absolute path)";
        return {};
    }
    // A file with mistakes is refused before anything is written.
    const Quiz checked = readQuiz(bytes, path);
    if (!checked.errors.empty()) {
        *problem = checked.errors.front();
        return {};
    }
    const std::string name = packNameFor(path, bytes);
    const std::string folder = packs + "/" + name;
    // One program at a time makes or checks a pack (a file double-clicked twice starts
    // two): the second waits and then finds the pack whole.
    std::error_code made;
    fs::create_directories(pathOfUtf8(packs), made);
    FileLock lock;
    if (!lock.acquire(packs + "/." + name + ".lock", PACK_LOCK_WAIT_MS, problem)) return {};
    std::string missing;
    if (fs::exists(pathOfUtf8(folder), ec)) {
        if (packComplete(folder, &missing)) return folder; // made before
        // A pack a killed program left half-written: made again (nobody plays it now).
        std::fprintf(stderr, "tobralux: %s lacks %s; it is made again\n", folder.c_str(),
                     missing.c_str());
        fs::remove_all(pathOfUtf8(folder), ec);
    }
    // As tobralux-quiz makes it without options: the same file gives the same pack.
    const MadePack pack = makePack(bytes, path, {});
    for (const std::string& note : pack.quiz.notes)
        std::fprintf(stderr, "tobralux: %s\n", note.c_str());
    if (!pack.made()) {
        *problem = pack.problems.empty() ? "making the pack was stopped" : pack.problems.front();
        return {};
    }
    if (!writePack(pack.levels, folder, problem, pack.used)) return {};
    return folder;
}
