// The time to make a level pack of 50 questions at each difficulty (0 leicht, 1 normal,
// 2 schwer; the goal: under 2 s on the 2-core development machine), generation and
// files both.
#include "quiz/quiz_pack.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<QuizQuestion> fiftyQuestions() {
    static const char* const ANSWERS[] = {
        "HUND",   "KATZE",     "MAUS",   "PFERD",   "ELEFANT", "BERLIN",    "PARIS",  "ROM",
        "WIEN",   "MADRID",    "SONNE",  "MOND",    "STERNE",  "REGEN",     "SCHNEE", "APFEL",
        "BIRNE",  "KIRSCHE",   "BANANE", "ZITRONE", "ROT",     "GRUEN",     "BLAU",   "GELB",
        "LILA",   "EINS",      "ZWEI",   "DREI",    "VIER",    "FUENF",     "RHEIN",  "DONAU",
        "ELBE",   "MAIN",      "WESER",  "KLAVIER", "GEIGE",   "TROMMEL",   "FLOETE", "GITARRE",
        "MERKUR", "VENUS",     "ERDE",   "MARS",    "JUPITER", "FRUEHLING", "SOMMER", "HERBST",
        "WINTER", "SCHALTJAHR"};
    std::vector<QuizQuestion> questions;
    for (const char* answer : ANSWERS) {
        QuizQuestion q;
        q.lines = {"Eine Frage mit der Antwort", answer};
        q.answer = answer;
        questions.push_back(q);
    }
    return questions;
}

void BM_PackOfFiftyQuestions(benchmark::State& state) {
    const std::vector<QuizQuestion> questions = fiftyQuestions();
    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("tobralux-bench-pack-" + std::to_string(getpid()));
    uint64_t seed = 1;
    for (auto _ : state) {
        std::filesystem::remove_all(out);
        const std::vector<LevelData> levels =
            generatePack(questions, static_cast<Difficulty>(state.range(0)), seed++);
        std::string problem;
        if (!writePack(packFiles(levels, {}), out.string(), &problem))
            state.SkipWithError(problem.c_str());
    }
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_PackOfFiftyQuestions)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
