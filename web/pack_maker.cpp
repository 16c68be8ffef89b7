// "Eigenes Quiz" in the page: the question text becomes a pack's files in a worker of its
// own (tobralux-maker.js), made by the same maker as the desktop's, so that the page and
// its game go on while the mazes are made, and "Abbrechen" can end the worker at once.
#include "quiz/make_pack.h"
#include "quiz/quiz_page.h"

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

namespace {

std::string jsonList(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",") + jsonString(item);
    return "[" + out + "]";
}

} // namespace

// Told to the page after each maze.
EM_JS(void, tellProgress, (int done, int total), { postMessage({progress : [ done, total ]}); });

// The pack as JSON: {"folder" (its folder among the user's packs), "notes", "files":
// {name: base64}}, or {"errors"} with the refusals in German, each with its line. The
// text comes as bytes and a length in the heap: any length, a NUL in it a byte like any
// other. name is the quiz's name; difficulty "datei" (or anything else not a difficulty)
// keeps the text's own settings line; learning set asks for learning mode.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tobralux_make_pack(const char* text, int textBytes,
                                                               const char* name,
                                                               const char* difficulty,
                                                               int learning) {
    static std::string answer;
    PackOptions options;
    options.language = MessageLanguage::German;
    options.learning = learning != 0;
    options.quizName = name != nullptr && *name != '\0' ? name : "quiz";
    Difficulty chosen = Difficulty::Normal;
    if (difficulty != nullptr && parseDifficulty(difficulty, &chosen)) options.difficulty = chosen;
    const std::string bytes(text != nullptr ? text : "",
                            text != nullptr && textBytes > 0 ? static_cast<size_t>(textBytes) : 0);
    const MadePack pack = makePack(bytes, "Eingabe", options, [](size_t done, size_t total) {
        tellProgress(static_cast<int>(done), static_cast<int>(total));
        return true;
    });
    if (!pack.made()) return (answer = "{\"errors\":" + jsonList(pack.problems) + "}").c_str();
    std::string files;
    for (const PackFile& file : pack.files)
        files += (files.empty() ? "" : ",") + jsonString(file.name) + ":" +
                 jsonString(base64Of(file.bytes));
    answer = "{\"folder\":" + jsonString(packFolderName(*options.quizName, pack.files)) +
             ",\"notes\":" + jsonList(pack.quiz.notes) + ",\"files\":{" + files + "}}";
    return answer.c_str();
}
