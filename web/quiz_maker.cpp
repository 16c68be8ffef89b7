// "Eigenes Quiz" in the page: the question text becomes a pack among the user's packs,
// made by the same generator as tobralux-quiz's. Called from the page's script.
#include "game/core/data_folder.h"
#include "quiz/quiz_pack.h"
#include "quiz/quiz_page.h"

#include <emscripten/emscripten.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string jsonList(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",") + jsonString(item);
    return "[" + out + "]";
}

} // namespace

// The pack's folder and the notes as JSON ({"folder", "notes"}), or {"errors"} with
// the refusals in German, each with its line.
extern "C" EMSCRIPTEN_KEEPALIVE const char*
tobralux_make_quiz(const char* text, const char* name, const char* difficulty, int learning) {
    static std::string answer;
    ::umask(022); // called before main, which sets this too: Emscripten starts with 0777
    const Quiz quiz = readQuiz(text, "Eingabe", MessageLanguage::German);
    std::vector<std::string> errors = quiz.errors;
    std::string problem;
    if (errors.empty() && quiz.questions.empty())
        errors.push_back("Eingabe: keine Frage gefunden (eine Frage, dann eine Zeile „= ANTWORT“)");
    if (errors.empty() &&
        !packFitsTheGame(quiz.questions.size(), &problem, MessageLanguage::German))
        errors.push_back("Eingabe: " + problem);
    if (!errors.empty()) return (answer = "{\"errors\":" + jsonList(errors) + "}").c_str();
    Difficulty level = Difficulty::Normal;
    parseDifficulty(difficulty, &level);
    const std::vector<LevelData> levels = generatePack(quiz.questions, level, 1);
    for (size_t i = 0; i < levels.size(); ++i)
        if (!levels[i].usable)
            errors.push_back("Eingabe, Zeile " + std::to_string(quiz.questions[i].line) +
                             ": kein faires Labyrinth für „" + quiz.questions[i].answer + "“");
    if (!errors.empty()) return (answer = "{\"errors\":" + jsonList(errors) + "}").c_str();
    const std::vector<PackFile> files = packFiles(levels, learning != 0);
    const std::string folder = userPacksFolder() + "/" + packFolderName(name, files);
    std::error_code ec;
    if (!std::filesystem::exists(folder + "/tobralux.ini", ec) &&
        !writePack(levels, folder, &problem, learning != 0))
        return (answer = "{\"errors\":" + jsonList({problem}) + "}").c_str();
    return (answer =
                "{\"folder\":" + jsonString(folder) + ",\"notes\":" + jsonList(quiz.notes) + "}")
        .c_str();
}
