// What the page asks the game about the user's files, so that it never spells out their
// layout itself.
#include "game/core/data_folder.h"
#include "game/core/quiz_start.h"

#include <emscripten/emscripten.h>

#include <string>

// The user's folders as the game names them: "packs" the packs folder, "results" the
// results file of the quiz whose pack is the packs folder's "name".
extern "C" EMSCRIPTEN_KEEPALIVE const char* tobralux_user_folder(const char* what,
                                                                 const char* name) {
    static std::string answer;
    const std::string kind = what != nullptr ? what : "";
    answer = kind == "packs" ? userPacksFolder()
             : kind == "results"
                 ? userResultsFile(quizIdentityOf("", userPacksFolder() + "/" + (name ? name : "")))
                 : std::string();
    return answer.c_str();
}
