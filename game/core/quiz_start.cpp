#include "game/core/quiz_start.h"

#include "game/core/data_folder.h"
#include "levelfile/level_list_text.h"
#include "platform/file_read.h"
#include "quiz/quiz_pack.h"

#include <cstdio>
#include <filesystem>

namespace {

// The file's name without its extension and a hash of its content: a changed file is a
// new pack, an unchanged one keeps its table.
std::string packNameFor(const std::string& path, const std::string& content) {
    std::string name = std::filesystem::path(path).stem().string();
    if (name.empty() || name[0] == '.') name = "quiz";
    return nameWithHash(name, content);
}

} // namespace

std::string packForQuiz(const std::string& path, std::string* problem) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return path;
    std::string bytes;
    if (!readFileBounded(path, MAX_QUIZ_BYTES, &bytes, problem)) {
        *problem = path + ": " + *problem;
        return {};
    }
    const Quiz quiz = readQuiz(bytes, path);
    if (!quiz.errors.empty()) {
        *problem = quiz.errors.front();
        return {};
    }
    if (!packFitsTheGame(quiz.questions.size(), problem)) {
        *problem = path + ": " + *problem;
        return {};
    }
    const std::string packs = userPacksFolder();
    if (packs.empty()) {
        *problem = "no folder for the quiz's pack (HOME is not set or not an absolute path)";
        return {};
    }
    const std::string folder = packs + "/" + packNameFor(path, bytes);
    if (std::filesystem::exists(folder + "/" + LEVEL_LIST_FILE, ec)) return folder; // made before
    for (const std::string& note : quiz.notes) std::fprintf(stderr, "tobralux: %s\n", note.c_str());
    // The defaults of tobralux-quiz: the same file gives the same pack.
    const std::vector<LevelData> levels = generatePack(quiz.questions, Difficulty::Normal, 1);
    for (size_t i = 0; i < levels.size(); ++i)
        if (!levels[i].usable) {
            *problem = path + ":" + std::to_string(quiz.questions[i].line) +
                       ": no fair maze found for '" + quiz.questions[i].answer + "'";
            return {};
        }
    if (!writePack(levels, folder, problem)) return {};
    return folder;
}
