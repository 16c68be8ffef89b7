/*
 * Makes, writes and reads back quiz packs, which are folders of level files with a list, mark
 * files and a manifest. generatePack makes a level for each question, packFiles turns the levels
 * into named bytes, and writePack fills a temporary folder and renames it into place, so that the
 * pack's name appears only when its files are written. packComplete and readPackIdentity work from
 * the manifest that packFiles composed, so its line format must change in all three together.
 * packContentKey hashes the list and the levels it names.
 */
#include "quiz/quiz_pack.h"

#include "levelfile/highscore_text.h"
#include "levelfile/level_limits.h"
#include "levelfile/level_list_text.h"
#include "levelfile/level_write.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "quiz/sha256.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// Counts from one for the reader: index 0 gives frage001.lev. Three digits are a minimum, so index
// 999 gives the longer frage1000.lev.
std::string packLevelName(size_t i) {
    char name[32];
    std::snprintf(name, sizeof name, "frage%03zu.lev", i + 1);
    return name;
}

// Adds up the level names, each with two bytes more, until the list would pass its size limit. The
// first name takes 12 + 2 = 14 bytes. The sum is done once, on the first call.
size_t maxPackLevels() {
    static const size_t most = [] {
        size_t bytes = 0, n = 0;
        while ((bytes += packLevelName(n).size() + 2) <= MAX_LEVEL_LIST_BYTES) ++n;
        return n;
    }();
    return most;
}

bool packFitsTheGame(size_t questions, std::string* problem, MessageLanguage language) {
    if (questions <= maxPackLevels()) return true;
    const std::string count = std::to_string(questions), most = std::to_string(maxPackLevels());
    *problem = message(language, MessageId::TooManyQuestions, {count, most});
    return false;
}

std::vector<LevelData> generatePack(const std::vector<QuizQuestion>& questions,
                                    Difficulty difficulty, uint64_t seed,
                                    const PackProgress& progress) {
    std::vector<LevelData> levels;
    for (size_t i = 0; i < questions.size(); ++i) {
        const LevelPlan plan = planFor(questions[i].answer, i, questions.size(), difficulty);
        // The seed depends on the pack's seed and the index alone, not on the levels made before.
        levels.push_back(generateLevel(plan, questions[i].lines, packLevelSeed(seed, i)));
        // Stopping throws away the levels already made; makePack takes the empty result as
        // cancelled.
        if (progress && !progress(i + 1, questions.size())) return {};
    }
    return levels;
}

namespace {

// The manifest's lines of the quiz's identity; its other lines are "<file> <size>".
constexpr const char* MANIFEST_NAME = "# Quiz: ";
// The '#' at the start of both makes packComplete pass over these lines when it looks for files.
constexpr const char* MANIFEST_KEY = "# Kennung: ";

// The lines of a pack's manifest (CR LF ends each); false when it cannot be read.
bool manifestLines(const std::filesystem::path& dir, std::vector<std::string>* lines) {
    std::string text, problem;
    if (!readFileBounded(utf8OfPath(dir / PACK_MANIFEST_FILE), 1 << 20, &text, &problem))
        return false;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find("\r\n", at);
        // A last line without CR LF runs to the end of the text; at then lies past the end and the
        // loop stops.
        if (end == std::string::npos) end = text.size();
        lines->push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return true;
}

// Folders ".<name>.tmp-XXXXXX" beside the pack that an interrupted run left.
constexpr int STALE_TEMPORARY_MINUTES = 10;

// Works with error codes, so a folder that cannot be listed or removed does not stop the pack from
// being written.
void removeStaleTemporaryFolders(const std::filesystem::path& parent, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string prefix = "." + name + ".tmp-";
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = utf8OfPath(it->path().filename());
        // Only one that no writer can still own: a pack is written in seconds, so one
        // left for ten minutes belongs to a program that ended.
        const auto age = fs::file_time_type::clock::now() - it->last_write_time(ec);
        // The name must have exactly six characters after the prefix, as many as the X's in
        // writePack's pattern: for a pack "a" that is 7 + 6 = 13. A symbolic link is left alone.
        if (entry.size() == prefix.size() + 6 && entry.compare(0, prefix.size(), prefix) == 0 &&
            it->is_directory(ec) && !it->is_symlink(ec) && !ec &&
            age > std::chrono::minutes(STALE_TEMPORARY_MINUTES)) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

// Makes the folders of path that are missing, from the outermost in; the ones this call
// made itself (another program may make some of them at the same time), outermost first.
std::vector<std::filesystem::path> makeFolders(const std::filesystem::path& path,
                                               std::error_code* ec) {
    std::vector<std::filesystem::path> missing, made;
    std::error_code ignored;
    for (std::filesystem::path p = path; !p.empty() && !std::filesystem::exists(p, ignored);
         p = p.parent_path()) {
        missing.insert(missing.begin(), p);
        // The parent of the root is the root itself, so without this the climb would not end.
        if (p == p.parent_path()) break;
    }
    for (const std::filesystem::path& p : missing) {
        // create_directory returns false without an error when the folder is already there. Such a
        // folder was made by someone else in the meantime and is not recorded, so a later clean-up
        // does not count it as ours.
        if (std::filesystem::create_directory(p, *ec))
            made.push_back(p);
        else if (*ec)
            return made;
    }
    return made;
}

// Removes the folders a call made, innermost first, each only while it is empty: what
// another program put there meanwhile stays.
void removeMadeFolders(const std::vector<std::filesystem::path>& made) {
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        std::error_code ec;
        // remove refuses a folder that is not empty. The folders further out contain this one, so
        // they cannot be empty either and the loop ends.
        if (!std::filesystem::remove(*it, ec)) break;
    }
}

// The new name of a renamed pack is stored in its parent folder, so that folder must be synced for
// the rename to outlast a power cut. A folder that cannot be opened is passed over, as the pack is
// in place by then.
void syncFolder(const std::filesystem::path& folder) {
#ifndef _WIN32
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

} // namespace

std::vector<PackFile> packFiles(const std::vector<LevelData>& levels, const QuizSettings& settings,
                                const PackIdentity& identity) {
    std::vector<PackFile> files;
    std::vector<std::string> names;
    for (size_t i = 0; i < levels.size(); ++i) {
        names.push_back(packLevelName(i));
        files.push_back({names.back(), levelFileText(levels[i])});
    }
    files.push_back({LEVEL_LIST_FILE, levelListText(names)});
    files.push_back({HIGHSCORE_FILE, emptyHighscoreText()});
    // A setting that is on is recorded by its file being there; one that is off leaves no file.
    if (settings.learning)
        files.push_back({LEARNING_MODE_FILE,
                         "Lernmodus: ein Fehler beginnt das Level neu, nach dem zweiten zeigt das "
                         "Spiel die Antwort.\r\n"});
    if (settings.gameRules)
        files.push_back({GAME_RULES_FILE, "Spielregeln: ein Fehler beendet das Spiel (GAME OVER), "
                                          "wie in den Leveln des Spiels.\r\n"});
    if (settings.monsterKeys)
        files.push_back(
            {MONSTER_KEYS_FILE,
             "Monster anhalten: m hält die Monster an, s zeigt ihr anderes Aussehen.\r\n"});
    // The quiz's identity first, as comment lines (a name's line breaks would end them).
    std::string manifest;
    std::string name = identity.name;
    // The cast matters for UTF-8 names: where char is signed, bytes above 0x7F are negative and
    // would be blanked as control characters.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    if (!name.empty()) manifest += std::string(MANIFEST_NAME) + name + "\r\n";
    if (!identity.key.empty()) manifest += std::string(MANIFEST_KEY) + identity.key + "\r\n";
    // packComplete compares sizes, and a highscore table would stop matching once new scores
    // change its length, so it is left out. The manifest does not list itself, as it is added
    // after this loop.
    for (const PackFile& f : files)
        if (f.name != HIGHSCORE_FILE)
            manifest += f.name + " " + std::to_string(f.bytes.size()) + "\r\n";
    files.push_back({PACK_MANIFEST_FILE, manifest});
    return files;
}

bool packComplete(const std::string& folder, std::string* missing) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = pathOfUtf8(folder);
    // A file that is missing or cannot be measured gives -1, which matches no size packFiles
    // writes.
    const auto sizeOf = [&](const std::string& name) -> long long {
        const auto n = fs::file_size(dir / pathOfUtf8(name), ec);
        return ec ? -1 : static_cast<long long>(n);
    };
    std::vector<std::string> lines;
    std::string problem;
    if (manifestLines(dir, &lines)) {
        size_t files = 0;
        for (const std::string& line : lines) {
            // Splits at the last blank, so a name may hold blanks: "my level.lev 120" is the file
            // "my level.lev" of 120 bytes. A line in which a blank was found is not empty, so
            // line[0] exists.
            const size_t blank = line.rfind(' ');
            if (blank == std::string::npos || line[0] == '#') continue;
            const std::string name = line.substr(0, blank);
            ++files;
            if (sizeOf(name) != std::atoll(line.c_str() + blank + 1)) {
                *missing = name;
                return false;
            }
        }
        // A manifest that names no file proves nothing, so the check falls back to the level list.
        if (files > 0) return true;
    }
    // A pack of an older version: its list and what the list names.
    std::string list;
    if (!readFileBounded(utf8OfPath(dir / LEVEL_LIST_FILE), 1 << 20, &list, &problem)) {
        *missing = LEVEL_LIST_FILE;
        return false;
    }
    const std::vector<Piece> pieces = splitPieces(list);
    for (int k = 1; k <= static_cast<int>(pieces.size()); ++k) {
        std::string name;
        // Positions that give no level name are skipped. On this path a level only has to exist,
        // because the list holds no sizes.
        if (!levelNameAt(pieces, k, LEVEL_LIST_FILE, &name, &problem)) continue;
        if (sizeOf(name) < 0) {
            *missing = name;
            return false;
        }
    }
    return true;
}

// Without a readable manifest, or without the matching line in it, a field stays empty.
PackIdentity readPackIdentity(const std::string& folder) {
    PackIdentity identity;
    std::vector<std::string> lines;
    if (!manifestLines(pathOfUtf8(folder), &lines)) return identity;
    const auto after = [](const std::string& line, const char* start, std::string* value) {
        // Searching backwards from position 0 can match only at the start of the line.
        if (line.rfind(start, 0) == 0) *value = line.substr(std::strlen(start));
    };
    for (const std::string& line : lines) {
        after(line, MANIFEST_NAME, &identity.name);
        after(line, MANIFEST_KEY, &identity.key);
    }
    return identity;
}

// Quizzes of the same name but different text get different folders. 32 hex digits are 128 bits of
// the hash, enough to tell them apart.
std::string packFolderOf(const PackIdentity& identity) {
    return identity.name + "-" + identity.key.substr(0, 32);
}

bool writePack(const std::vector<PackFile>& files, const std::string& outDir,
               std::string* problem) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // "newpack/" as tab completion types it names the folder newpack.
    fs::path out = fs::absolute(pathOfUtf8(outDir), ec).lexically_normal();
    while (!out.has_filename() && out.has_parent_path() && out != out.parent_path())
        out = out.parent_path();
    // symlink_status looks at the link itself. The is_directory test below follows links and would
    // accept one that leads to an empty folder.
    if (fs::is_symlink(fs::symlink_status(out, ec))) {
        *problem = outDir + " is a symbolic link; give the folder itself";
        return false;
    }
    // An empty folder may stay, as the final rename can take its place.
    if (fs::exists(out, ec) && !(fs::is_directory(out, ec) && fs::is_empty(out, ec))) {
        *problem = outDir + " exists already; choose a new folder";
        return false;
    }
    const fs::path parent = out.parent_path();
    const std::vector<fs::path> madeFolders = makeFolders(parent, &ec);
    // A failure leaves no folder that was not there before, and removes nothing this call
    // did not make.
    auto fail = [&](const std::string& why) {
        *problem = why;
        removeMadeFolders(madeFolders);
        return false;
    };
    if (ec) return fail(utf8OfPath(parent) + ": " + ec.message());
    // Runs before this call makes its own temporary folder.
    removeStaleTemporaryFolders(parent, utf8OfPath(out.filename()));
    // The temporary folder lies beside the target because a rename works only within one file
    // system.
    std::string pattern =
        utf8OfPath(parent / pathOfUtf8("." + utf8OfPath(out.filename()) + ".tmp-XXXXXX"));
    if (!makeTemporaryFolder(&pattern))
        return fail(utf8OfPath(parent) + ": " + std::strerror(errno));
    const fs::path temporary = pathOfUtf8(pattern);
#ifndef _WIN32
    // mkdtemp makes the folder private; a pack is handed to others (the umask decides).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temporary.c_str(), 0777 & ~mask);
#endif
    std::string why;
    // Each file written whole and synced, so that the renamed pack holds what it says.
    bool ok = true;
    for (const PackFile& file : files) {
        ok = writeFileAtomically(utf8OfPath(temporary / pathOfUtf8(file.name)), file.bytes, &why);
        if (!ok) {
            why = file.name + " " + why;
            break;
        }
    }
#ifdef _WIN32
    if (ok && fs::exists(out, ec)) fs::remove(out, ec); // its rename replaces no folder
#endif
    // The comma expression runs the rename and then tests ec. When a file failed, the rename is
    // not tried and why holds the reason.
    if (!ok || (fs::rename(temporary, out, ec), ec)) {
        const std::string reason = !why.empty() ? why : ec ? ec.message() : std::string();
        std::error_code ignored;
        // This must come before fail, which removes the parent folders made here only while they
        // are empty.
        fs::remove_all(temporary, ignored);
        return fail(outDir + ": the pack cannot be written" +
                    (reason.empty() ? std::string() : " (" + reason + ")"));
    }
    syncFolder(parent);
    return true;
}

std::string packContentKey(const std::string& folder) {
    std::string list, problem, all;
    // Without a readable list the hash of the folder's path stands in, so the caller still gets a
    // key of the usual form.
    if (!readFileBounded(folder + "/" + LEVEL_LIST_FILE, MAX_LEVEL_LIST_BYTES, &list, &problem))
        return sha256Hex(folder);
    all = list;
    const std::vector<Piece> pieces = splitPieces(list);
    for (int k = 1; k <= static_cast<int>(pieces.size()); ++k) {
        std::string name, level;
        if (!levelNameAt(pieces, k, LEVEL_LIST_FILE, &name, &problem)) continue;
        // The zero bytes mark where a name ends and its level begins; without them, name "ab" with
        // text "c" would hash like "a" with "bc". A level that cannot be read is left out. Marks,
        // manifest and highscores are not part of the key, so new scores do not change it.
        if (readFileBounded(folder + "/" + name, 1 << 20, &level, &problem))
            all += std::string(1, '\0') + name + '\0' + level;
    }
    return sha256Hex(all);
}
