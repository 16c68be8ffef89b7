// What the page asks the game: the user's folders, so that it never spells out their
// layout itself, and the screen shown, so that it offers the controls that screen needs.
#include "game/core/data_folder.h"
#include "game/core/game_screens.h"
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

// The screen shown: 0 none yet, 1 a name entry (the highscore's or the pupil's), 2 play (the
// question, play and its messages), 3 any other.
extern "C" EMSCRIPTEN_KEEPALIVE int tobralux_screen() {
    switch (currentScreen()) {
    case Screen::Entry:
    case Screen::Name:
        return 1;
    case Screen::Question:
    case Screen::Play:
    case Screen::Message:
        return 2;
    default:
        return 3;
    }
}
