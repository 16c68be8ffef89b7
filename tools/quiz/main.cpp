// tobralux-quiz: a level pack from a list of questions.
//   tobralux-quiz QUESTIONS.txt OUTDIR [--difficulty leicht|normal|schwer] [--seed N]
#include "mazes/level_check.h"
#include "platform/file_read.h"
#include "quiz/quiz_pack.h"
#include "tools/tool_options/standard_options.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* USAGE =
    "usage: tobralux-quiz QUESTIONS.txt OUTDIR [--difficulty leicht|normal|schwer] [--seed N]\n"
    "                     [--learning]\n"
    "Makes a level pack: one maze per question, in the order of the file. The file is\n"
    "UTF-8 text, one block per question separated by an empty line: the question's text,\n"
    "then a line '= ANSWER'. Play the pack with: tobralux --pack OUTDIR\n"
    "  --difficulty  sizes and route times over the pack (default normal)\n"
    "  --seed N      the same seed makes the same pack, byte for byte (default 1)\n"
    "  --learning    learning mode: a miss starts the level again, the second miss shows\n"
    "                the answer and goes on to the next question; no GAME OVER\n"
    "  --help, --version\n";

} // namespace

int main(int argc, char** argv) {
    std::string in, out;
    Difficulty difficulty = Difficulty::Normal;
    unsigned long long seed = 1;
    bool learning = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (answerStandardOption(a, USAGE, "tobralux-quiz")) return 0;
        if (a == "--learning") {
            learning = true;
            continue;
        }
        if ((a == "--difficulty" || a == "--seed") && i + 1 >= argc) {
            std::fprintf(stderr, "tobralux-quiz: %s needs a value: %s\n", a.c_str(),
                         a == "--seed" ? "a whole number" : "leicht, normal or schwer");
            return 2;
        }
        if (a == "--difficulty") {
            if (!parseDifficulty(argv[++i], &difficulty)) {
                std::fprintf(stderr,
                             "tobralux-quiz: --difficulty takes leicht, normal or schwer\n");
                return 2;
            }
        } else if (a == "--seed") {
            char* end = nullptr;
            seed = std::strtoull(argv[++i], &end, 10);
            if (*end != '\0') {
                std::fprintf(stderr, "tobralux-quiz: --seed takes a whole number\n");
                return 2;
            }
        } else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "tobralux-quiz: unknown option %s\n%s", a.c_str(), USAGE);
            return 2;
        } else if (in.empty())
            in = a;
        else if (out.empty())
            out = a;
        else {
            std::fputs(USAGE, stderr);
            return 2;
        }
    }
    if (in.empty() || out.empty()) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    std::string bytes, problem;
    if (!readFileBounded(in, MAX_QUIZ_BYTES, &bytes, &problem)) {
        std::fprintf(stderr, "tobralux-quiz: %s: %s\n", in.c_str(), problem.c_str());
        return 1;
    }
    const Quiz quiz = readQuiz(bytes, in);
    for (const std::string& n : quiz.notes) std::fprintf(stderr, "tobralux-quiz: %s\n", n.c_str());
    for (const std::string& e : quiz.errors) std::fprintf(stderr, "tobralux-quiz: %s\n", e.c_str());
    if (!quiz.errors.empty()) return 1;
    if (!packFitsTheGame(quiz.questions.size(), &problem)) {
        std::fprintf(stderr, "tobralux-quiz: %s: %s\n", in.c_str(), problem.c_str());
        return 1;
    }
    // On a terminal, long runs say how far they are (at most ten times a second).
    const bool terminal = ::isatty(STDERR_FILENO) == 1 && quiz.questions.size() >= 20;
    auto lastShown = std::chrono::steady_clock::now();
    const std::vector<LevelData> levels =
        generatePack(quiz.questions, difficulty, seed, [&](size_t done, size_t total) {
            const auto now = std::chrono::steady_clock::now();
            if (terminal && (done == total || now - lastShown > std::chrono::milliseconds(100))) {
                std::fprintf(stderr, "\rtobralux-quiz: maze %zu of %zu%s", done, total,
                             done == total ? "\n" : "");
                lastShown = now;
            }
            return true;
        });
    std::vector<LevelReport> reports;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].usable) {
            std::fprintf(stderr, "tobralux-quiz: %s:%d: no fair maze found for '%s'\n", in.c_str(),
                         quiz.questions[i].line, quiz.questions[i].answer.c_str());
            return 1;
        }
        reports.push_back(reportOf(levels[i], packLevelName(i)));
    }
    if (!writePack(levels, out, &problem, learning)) {
        std::fprintf(stderr, "tobralux-quiz: %s\n", problem.c_str());
        return 1;
    }
    std::printf("%zu questions, pack written to %s\n\n%s", levels.size(), out.c_str(),
                reportText(reports, false).c_str());
    return 0;
}
