/*
 * Builds Run values and puts one of them in force. packRun derives a run from the files it finds
 * in the pack's folder, while useRun hands the folder, table and results to the modules that work
 * with them and recounts the levels. runCanStart tries a run by switching to it and back, so the
 * run in use and the world's level count change for the length of the check.
 */
#include "game/core/run.h"

#include "game/core/data_folder.h"
#include "game/core/world_state.h"
#include "game/levels/level_list.h"
#include "game/levels/level_loader.h"
#include "game/screens/highscores.h"
#include "game/screens/quiz_results.h"
#include "levelfile/level_list_text.h"
#include "quiz/quiz_pack.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

Run inUse;

} // namespace

Run ownLevelsRun(const std::string& table) {
    Run run;
    run.table = table;
    return run;
}

bool packRun(const std::string& folder, const PackIdentity& quiz, Run* run, std::string* problem) {
    if (::access((folder + "/" + LEVEL_LIST_FILE).c_str(), R_OK) != 0) {
        if (errno == EACCES)
            *problem = folder +
                       ": Zugriff verweigert (permission denied): the pack's folder or "
                       "its " +
                       std::string(LEVEL_LIST_FILE) +
                       " may not be read by you; whoever copied it can allow reading (chmod -R "
                       "a+rX)";
        else
            *problem = folder + ": no " + std::string(LEVEL_LIST_FILE) + " there: not a level pack";
        return false;
    }
    // *run is assigned only at the end, so a refused pack leaves the caller's run as it was.
    Run made;
    made.levelFolder = folder;
    if (::access((folder + "/" + LEARNING_MODE_FILE).c_str(), F_OK) == 0)
        made.rules.missesBeforeTheAnswer = LEARNING_MISSES;
    made.table = folder + "/" + HIGHSCORE_FILE;
    if (::access(folder.c_str(), W_OK) != 0) {
        std::string tableProblem;
        made.table = userPackHighscoreFile(folder, made.table, &tableProblem);
        if (made.table.empty())
            std::fprintf(stderr, "tobralux: %s; highscores are not kept\n", tableProblem.c_str());
    }
    made.results = userResultsFile(quiz);
    made.quiz = quiz;
    made.rules.writeResults = !made.results.empty();
    const auto holds = [&](const char* mark) {
        return ::access((folder + "/" + mark).c_str(), F_OK) == 0;
    };
    if (made.rules.writeResults) {
        // Three cases for a quiz: learning mode keeps its 2 misses, a game rules file alone keeps
        // 0, and neither gives 1. Without a results file this block is skipped, so the monster
        // keys stay on.
        if (made.rules.missesBeforeTheAnswer == 0 && !holds(GAME_RULES_FILE))
            made.rules.missesBeforeTheAnswer = 1;
        made.rules.monsterKeys = holds(MONSTER_KEYS_FILE);
    }
    *run = made;
    return true;
}

bool runCanStart(const Run& run, std::string* problem) {
    // The list is counted and read where the run keeps it; the run in use comes back.
    const Run before = inUse;
    const int count = world.levelCount;
    useRun(run);
    const bool playable = nextPlayableLevel(1) != 0;
    // The message is built before switching back, since the list's path follows the run in use.
    if (!playable) *problem = levelListPath() + ": no level of the list can be played";
    useRun(before);
    // useRun has just recounted from the file; the saved count is put back so that the check
    // leaves no trace in it.
    world.levelCount = count;
    return playable;
}

void useRun(const Run& run) {
    // Needs the old inUse, so it comes before the assignment.
    if (run.levelFolder != inUse.levelFolder) forgetReportedLevels(); // another list
    inUse = run;
    setLevelFolder(run.levelFolder);
    setHighscoreFile(run.table);
    setResultsFile(run.rules.writeResults ? run.results : std::string());
    setResultsQuiz(run.quiz.name, run.quiz.key);
    world.levelCount = countLevels(levelListPath().c_str());
}

const Run& currentRun() {
    return inUse;
}
