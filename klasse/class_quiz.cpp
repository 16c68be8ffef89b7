/*
 * Turns a path into a quiz for a class: its files, its questions with their answers, a name and a
 * key. A folder is read as a finished pack, while any other path is read as quiz text from which
 * makePack builds the pack in memory. Either way the same fields are filled and the key is cut to
 * 16 characters, the length setResultsQuiz keeps too. After a false return the quiz may be partly
 * filled and only the problem text counts.
 */
#include "klasse/class_quiz.h"

#include "levelfile/level_limits.h"
#include "levelfile/level_list_text.h"
#include "levelfile/text_encoding.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "quiz/make_pack.h"
#include "quiz/quiz_text.h"

#include <filesystem>

namespace {

constexpr size_t MAX_PACK_FILE_BYTES = 1 << 20;

// The question as a row names it: its lines' text joined by blanks, as UTF-8.
std::pair<std::string, std::string> questionOf(const LevelData& level) {
    std::string text;
    for (const std::string& line : level.questionLines) {
        const std::string shown = questionLineText(line);
        // Lines with no text to show add no blank: "Wie", "" and "weit" become "Wie weit".
        if (!shown.empty()) text += (text.empty() ? "" : " ") + shown;
    }
    return {utf8Of(fromWindows1252(text)), level.answer};
}

bool packFolder(const std::string& folder, ClassQuiz* quiz, std::string* problem) {
    std::vector<Piece> pieces;
    if (!readLevelList(folder + "/" + LEVEL_LIST_FILE, &pieces, problem)) return false;
    std::string list;
    // The list is read a second time for its raw bytes, which go into the files unchanged; the
    // pieces serve only to find the level names.
    if (!readFileBounded(folder + "/" + LEVEL_LIST_FILE, MAX_LEVEL_LIST_BYTES, &list, problem))
        return false;
    quiz->files.push_back({LEVEL_LIST_FILE, list});
    for (int k = 1; k <= static_cast<int>(pieces.size()); ++k) {
        std::string name, bytes;
        if (!levelNameAt(pieces, k, LEVEL_LIST_FILE, &name, problem)) continue;
        if (!readFileBounded(folder + "/" + name, MAX_PACK_FILE_BYTES, &bytes, problem)) {
            *problem = folder + "/" + name + ": " + *problem;
            return false;
        }
        const LevelData level = parseLevel(bytes, name);
        // A level that is not usable gives no question, but its file still goes with the pack.
        if (level.usable) quiz->questions.push_back(questionOf(level));
        quiz->files.push_back({name, bytes});
    }
    // The rules' marks and the manifest go with the levels; the table stays the pack's.
    for (const char* mark :
         {LEARNING_MODE_FILE, GAME_RULES_FILE, MONSTER_KEYS_FILE, PACK_MANIFEST_FILE}) {
        std::string bytes, unread;
        // These files are optional: one that cannot be read is left out, and its message goes to a
        // string of its own so that the caller's problem stays untouched.
        if (readFileBounded(folder + "/" + mark, MAX_PACK_FILE_BYTES, &bytes, &unread))
            quiz->files.push_back({mark, bytes});
    }
    const PackIdentity identity = readPackIdentity(folder);
    std::filesystem::path path = pathOfUtf8(folder).lexically_normal();
    // A path ending in a slash has no last name: "packs/tiere/" is first brought to "packs/tiere",
    // so that the name can be "tiere".
    if (!path.has_filename()) path = path.parent_path();
    quiz->name = identity.name.empty() ? utf8OfPath(path.filename()) : identity.name;
    quiz->key = (identity.key.empty() ? packContentKey(folder) : identity.key).substr(0, 16);
    if (quiz->questions.empty()) {
        *problem = folder + ": the pack holds no playable level";
        return false;
    }
    return true;
}

} // namespace

bool classQuizOf(const std::string& path, ClassQuiz* quiz, std::string* problem) {
    *quiz = {};
    std::error_code ec;
    // With ec a path that does not exist raises no exception; it counts as no folder, and the read
    // below reports it.
    if (std::filesystem::is_directory(pathOfUtf8(path), ec)) return packFolder(path, quiz, problem);
    std::string bytes;
    if (!readFileBounded(path, MAX_QUIZ_BYTES, &bytes, problem)) {
        *problem = path + ": " + *problem;
        return false;
    }
    PackOptions options;
    options.language = MessageLanguage::German;
    const MadePack made = makePack(bytes, path, options);
    if (!made.made()) {
        problem->clear();
        for (const std::string& p : made.problems) *problem += (problem->empty() ? "" : "\n") + p;
        return false;
    }
    quiz->name = made.identity.name;
    quiz->key = made.identity.key.substr(0, 16);
    quiz->files = made.files;
    for (const LevelData& level : made.levels) quiz->questions.push_back(questionOf(level));
    return true;
}
