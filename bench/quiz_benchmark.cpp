// The time to make a level pack at each difficulty (0 leicht, 1 normal, 2 schwer), of
// 50 real German answers or of random answers of every length 3 to 11, 50 or 800 of
// them (the goals on the 2-core development machine: 50 questions at normal under
// 0.5 s, 800 at schwer under 60 s), generation and files both; and the editor's route
// overlay (it follows every edit: the goal is 12 ms in the worst case).
#include "mazes/route_overlay.h"
#include "quiz/quiz_pack.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Random answers of every length from 3 to 11 letters, the same for every run.
std::vector<QuizQuestion> randomQuestions(size_t count) {
    LevelRandom rng(2026);
    std::vector<QuizQuestion> questions;
    for (size_t i = 0; i < count; ++i) {
        QuizQuestion q;
        for (size_t k = 0; k < 3 + i % 9; ++k) q.answer += static_cast<char>('A' + rng.below(26));
        q.lines = {"Eine Frage mit der Antwort", q.answer};
        questions.push_back(q);
    }
    return questions;
}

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

// Arguments: the difficulty, then 0 for the German answers or the count of random ones.
void BM_Pack(benchmark::State& state) {
    const std::vector<QuizQuestion> questions =
        state.range(1) == 0 ? fiftyQuestions()
                            : randomQuestions(static_cast<size_t>(state.range(1)));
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
void BM_RouteOverlayOfTheLargestLevel(benchmark::State& state) {
    const std::vector<LevelData> levels = generatePack(fiftyQuestions(), Difficulty::Schwer, 3);
    const LevelData& largest =
        *std::max_element(levels.begin(), levels.end(),
                          [](const LevelData& a, const LevelData& b) { return a.size < b.size; });
    state.SetLabel("size " + std::to_string(largest.size) + ", " + largest.answer);
    for (auto _ : state) benchmark::DoNotOptimize(routeOverlay(largest));
}
BENCHMARK(BM_RouteOverlayOfTheLargestLevel)->Unit(benchmark::kMillisecond);

// The editor's largest level, 34 cells a side with no wall inside (the widest search),
// an answer of eleven letters spread over it.
void BM_RouteOverlayOfAnOpen34(benchmark::State& state) {
    const std::string answer = "SCHALTJAHRE";
    std::string text = "Frage\r\n;\r\n" + answer + "\r\n34";
    for (size_t i = 0; i < answer.size(); ++i) {
        char line[40];
        std::snprintf(line, sizeof line, "\r\no%2d,%4.1f,%4.1f,  0,%c", answer[i] - 'A' + 1,
                      4.5 + 2.0 * i, i % 2 == 0 ? 30.5 : 3.5, answer[i]);
        text += line;
    }
    for (int k = 0; k <= 33; ++k)
        for (auto [x, y] : {std::pair{k, 0}, {k, 33}, {0, k}, {33, k}}) {
            char wall[16];
            std::snprintf(wall, sizeof wall, "\r\n%2d,%2d", x, y);
            text += wall;
        }
    const LevelData level = parseLevel(text, "open34.lev");
    if (!level.usable) state.SkipWithError("the level does not read");
    state.SetLabel(routeOverlay(level).route.found ? "route found" : "no route");
    for (auto _ : state) benchmark::DoNotOptimize(routeOverlay(level));
}
BENCHMARK(BM_RouteOverlayOfAnOpen34)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Pack)
    ->ArgNames({"difficulty", "random"})
    ->ArgsProduct({{0, 1, 2}, {0, 50}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_Pack)
    ->ArgNames({"difficulty", "random"})
    ->ArgsProduct({{0, 1, 2}, {800}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
