// What the page asks the game: the user's folders, so that it never spells out their
// layout itself; the screen shown, so that it offers the controls that screen needs; and
// what the formats' owners do with results and tables, so that the page parses neither.
#include "game/core/data_folder.h"
#include "game/core/game_screens.h"
#include "game/core/quiz_start.h"
#include "game/core/sound.h"
#include "game/screens/quiz_results.h"
#include "levelfile/highscore_text.h"
#include "quiz/quiz_page.h"
#include "quiz/results_file.h"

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
        return 1;
    case Screen::Name:
        return 4;
    case Screen::Question:
    case Screen::Play:
    case Screen::Message:
        return 2;
    default:
        return 3;
    }
}

// The page's tabs merge what another tab stored into their files through the formats'
// own code: a results file's rows, a highscore table's entries.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tobralux_merged_results(const char* stored,
                                                                    const char* here) {
    static std::string answer;
    answer = mergedResultsText(stored != nullptr ? stored : "", here != nullptr ? here : "");
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tobralux_merged_table(const char* stored,
                                                                  const char* here) {
    static std::string answer;
    answer = mergedHighscoreText(stored != nullptr ? stored : "", here != nullptr ? here : "");
    return answer.c_str();
}

// The last run of a results file as JSON, for the page's "Ergebnis speichern" and
// "Drucken": {"name", "date", "time", "solved", "points", "rows": [{"question",
// "answer", "solved", "tries", "seconds", "wrong"}], "csv": the pupil's rows as a results
// file}; "null" when the file holds no row.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tobralux_last_run(const char* csv) {
    static std::string answer;
    LastRun last;
    if (csv == nullptr || !lastRunOf(csv, &last)) {
        answer = "null";
        return answer.c_str();
    }
    const ResultRow& end = last.run.back();
    int solved = 0, points = 0;
    std::string rows;
    for (const ResultRow& r : last.run) {
        solved += r.solved ? 1 : 0;
        points += r.points;
        rows +=
            std::string(rows.empty() ? "" : ",") + "{\"question\":" + jsonString(r.question) +
            ",\"answer\":" + jsonString(r.answer) + ",\"solved\":" + (r.solved ? "true" : "false") +
            ",\"tries\":" + std::to_string(r.tries) + ",\"seconds\":" + std::to_string(r.seconds) +
            ",\"wrong\":" + std::to_string(r.wrongLetters) + "}";
    }
    answer = "{\"name\":" + jsonString(end.name) + ",\"date\":" + jsonString(end.date) +
             ",\"time\":" + jsonString(end.time) + ",\"solved\":" + std::to_string(solved) +
             ",\"points\":" + std::to_string(points) + ",\"rows\":[" + rows +
             "],\"csv\":" + jsonString(resultsWithRows("", last.pupilRows)) + "}";
    return answer.c_str();
}

namespace {

// Each finished results row goes to the page at once (a class page sends it on to the
// class server, through its outbox).
void rowToPage(const std::string& id, const std::string& line) {
    EM_ASM(
        {
            if (Module["onResultRow"]) Module["onResultRow"](UTF8ToString($0), UTF8ToString($1));
        },
        id.c_str(), line.c_str());
}

const bool rowsToPage = (setRowFinishedHook(rowToPage), true);

} // namespace

// The sound as the player set it: the percent, plus 1000 when muted (the page's volume
// control follows the game's + - and 0 keys).
extern "C" EMSCRIPTEN_KEEPALIVE int tobralux_sound_level() {
    return soundPercent() + (soundMuted() ? 1000 : 0);
}

// The page's volume control: percent 0..100 and mute, kept in the settings as the keys
// keep them.
extern "C" EMSCRIPTEN_KEEPALIVE void tobralux_set_sound(int percent, int muted) {
    if (percent == soundPercent() && (muted != 0) == soundMuted()) return;
    keepSoundLevel(percent, muted != 0);
}
