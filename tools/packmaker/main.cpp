// packmaker: the game's own level pack from its question file, repeatable for a seed.
//   packmaker QUESTIONS OUTDIR --seed N
// Writes OUTDIR/levelNN.lev and OUTDIR/tobralux.ini (the highscore table is hand-made).
#include "levelfile/level_list_text.h"
#include "levelfile/level_write.h"
#include "mazes/pack_plan.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "quiz/quiz_text.h"
#include "tools/tool_options/standard_options.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* USAGE = "usage: packmaker QUESTIONS OUTDIR --seed N\n"
                              "Makes the game's level pack from its question file into OUTDIR\n"
                              "(levelNN.lev and tobralux.ini), the same bytes for the same seed.\n";

// Reports its own failure with the path, so callers only have to turn false into exit code 1.
bool write(const std::string& path, const std::string& bytes) {
    std::string problem;
    if (writeFileAtomically(path, bytes, &problem)) return true;
    std::fprintf(stderr, "packmaker: %s: %s\n", path.c_str(), problem.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    unsigned long long seed = 0;
    bool seeded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (answerStandardOption(a, USAGE, "packmaker")) return 0;
        if (a == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            seed = std::strtoull(argv[++i], &end, 10);
            // strtoull leaves end at the first character it did not use: "12" ends at the
            // terminator and counts, "12x" stops at the x and leads to the usage text. A trailing
            // --seed without a value lands in args instead and fails the check below.
            seeded = *end == '\0';
        } else
            args.push_back(a);
    }
    if (args.size() != 2 || !seeded) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    std::string bytes, problem;
    if (!readFileBounded(args[0], MAX_QUIZ_BYTES, &bytes, &problem)) {
        std::fprintf(stderr, "packmaker: %s: %s\n", args[0].c_str(), problem.c_str());
        return 1;
    }
    const Quiz quiz = readQuiz(bytes, args[0]);
    // Every error of the question file is printed before stopping, and nothing has been written to
    // OUTDIR yet.
    for (const std::string& e : quiz.errors) std::fprintf(stderr, "packmaker: %s\n", e.c_str());
    if (!quiz.errors.empty()) return 1;
    std::vector<std::string> names;
    for (size_t i = 0; i < quiz.questions.size(); ++i) {
        const QuizQuestion& q = quiz.questions[i];
        // The question's position goes into both the plan and the level's seed, so reordering the
        // questions can change their mazes even with the same N.
        const LevelData level =
            generateLevel(planFor(q.answer, i, quiz.questions.size(), Difficulty::Shipped), q.lines,
                          packLevelSeed(seed, i));
        if (!level.usable) {
            std::fprintf(stderr, "packmaker: no fair maze for %s\n", q.answer.c_str());
            return 1;
        }
        char name[32];
        // Numbers start at 1 and have at least two digits: i = 0 gives level01.lev, i = 99 gives
        // level100.lev. The list gets the bare name, without OUTDIR.
        std::snprintf(name, sizeof name, "level%02zu.lev", i + 1);
        names.push_back(name);
        if (!write(args[1] + "/" + name, levelFileText(level))) return 1;
    }
    // Written last, so a run that stops at an earlier level writes no list naming levels it did
    // not make.
    return write(args[1] + "/" + LEVEL_LIST_FILE, levelListText(names)) ? 0 : 1;
}
