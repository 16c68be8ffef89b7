// "Eigenes Quiz" in the page: the question text becomes a pack among the user's packs,
// made by the same generator as tobralux-quiz's. Called from the page's script.
#include "game/core/data_folder.h"
#include "game/core/quiz_start.h"
#include "quiz/make_pack.h"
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
// the refusals in German, each with its line. The text comes as bytes and a length in
// the program's heap (the page puts it there): any length the heap takes, a NUL in it
// read as the text's own byte, not its end.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tobralux_make_quiz(const char* text, int textBytes,
                                                               const char* name,
                                                               const char* difficulty,
                                                               int learning) {
    static std::string answer;
    ::umask(022); // called before main, which sets this too: Emscripten starts with 0777
    // The page's choices over the text's own settings lines: a difficulty chosen (not
    // "wie in der Datei") and the learning box ticked.
    PackOptions options;
    options.language = MessageLanguage::German;
    options.learning = learning != 0;
    Difficulty chosen = Difficulty::Normal;
    if (parseDifficulty(difficulty, &chosen)) options.difficulty = chosen;
    const std::string bytes(text != nullptr ? text : "",
                            text != nullptr && textBytes > 0 ? static_cast<size_t>(textBytes) : 0);
    options.quizName = name != nullptr ? name : "quiz";
    const MadePack pack = makePack(bytes, "Eingabe", options);
    if (!pack.made()) return (answer = "{\"errors\":" + jsonList(pack.problems) + "}").c_str();
    const std::vector<PackFile>& files = pack.files;
    std::string problem;
    const std::string folder = userPacksFolder() + "/" + packFolderName(name, files);
    std::error_code ec;
    if (!std::filesystem::exists(folder + "/tobralux.ini", ec) &&
        !writePack(files, folder, &problem))
        return (answer = "{\"errors\":" + jsonList({problem}) + "}").c_str();
    return (answer = "{\"folder\":" + jsonString(folder) +
                     ",\"notes\":" + jsonList(pack.quiz.notes) + "}")
        .c_str();
}

// The user's folders as the game names them, so that the page never spells them out:
// what "packs" gives the packs folder, "results" the results file of the quiz whose pack
// is the packs folder's "name".
extern "C" EMSCRIPTEN_KEEPALIVE const char* tobralux_user_folder(const char* what,
                                                                 const char* name) {
    static std::string answer;
    const std::string kind = what != nullptr ? what : "";
    answer = kind == "packs"     ? userPacksFolder()
             : kind == "results"
                 ? userResultsFile(quizIdentityOf("", userPacksFolder() + "/" + (name ? name : "")))
                                 : std::string();
    return answer.c_str();
}
