#include "quiz_pack.h"

#include "game/screens/highscores.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

struct Range {
    int smallest, largest;   // cells per side
    double fastest, slowest; // route seconds
    int fewestMonsters, mostMonsters;
};

Range rangeOf(Difficulty d) {
    switch (d) {
    case Difficulty::Leicht:
        return {10, 16, 15, 35, 1, 2};
    case Difficulty::Schwer:
        return {14, 27, 30, 70, 2, 6};
    case Difficulty::Normal:
        break;
    }
    return {10, 22, 20, 55, 1, 4};
}

bool writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

} // namespace

bool parseDifficulty(const std::string& word, Difficulty* difficulty) {
    if (word == "leicht")
        *difficulty = Difficulty::Leicht;
    else if (word == "normal")
        *difficulty = Difficulty::Normal;
    else if (word == "schwer")
        *difficulty = Difficulty::Schwer;
    else
        return false;
    return true;
}

std::string packLevelName(size_t i) {
    char name[32];
    std::snprintf(name, sizeof name, "frage%03zu.lev", i + 1);
    return name;
}

LevelPlan planFor(const std::string& answer, size_t i, size_t count, Difficulty difficulty) {
    const Range r = rangeOf(difficulty);
    const double step = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
    LevelPlan plan;
    plan.answer = answer;
    plan.n = r.smallest + static_cast<int>(std::lround((r.largest - r.smallest) * step));
    // Long answers need room: about two letters per row of cells.
    plan.n = std::max(plan.n, 8 + static_cast<int>(answer.size()));
    plan.n = std::min(plan.n, 27);
    plan.targetSeconds = r.fastest + (r.slowest - r.fastest) * step;
    plan.monsters = r.fewestMonsters +
                    static_cast<int>(std::lround((r.mostMonsters - r.fewestMonsters) * step));
    const int room = MAX_LEVEL_OBJECTS - static_cast<int>(answer.size()) - plan.monsters;
    plan.decoys = std::max(0, std::min(2 + static_cast<int>(3 * step), room));
    plan.trappedMonsters = i < 3;
    plan.straightness = 0.6 - 0.3 * step;
    return plan;
}

std::vector<LevelData> generatePack(const std::vector<QuizQuestion>& questions,
                                    Difficulty difficulty, uint64_t seed) {
    std::vector<LevelData> levels;
    for (size_t i = 0; i < questions.size(); ++i) {
        const LevelPlan plan = planFor(questions[i].answer, i, questions.size(), difficulty);
        levels.push_back(generateLevel(plan, questions[i].lines, seed * 7919 + i));
    }
    return levels;
}

bool writePack(const std::vector<LevelData>& levels, const std::string& outDir,
               std::string* problem) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path out = fs::absolute(outDir, ec);
    if (fs::exists(out) && !(fs::is_directory(out) && fs::is_empty(out))) {
        *problem = outDir + " exists already; choose a new folder";
        return false;
    }
    fs::create_directories(out.parent_path(), ec);
    std::string pattern =
        (out.parent_path() / ("." + out.filename().string() + ".tmp-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        *problem = out.parent_path().string() + ": " + std::strerror(errno);
        return false;
    }
    const fs::path temporary = pattern;
    std::string list, table;
    bool ok = true;
    for (size_t i = 0; i < levels.size() && ok; ++i) {
        ok = writeBytes(temporary / packLevelName(i), levelFileText(levels[i]));
        list += packLevelName(i) + "\r\n";
    }
    for (int r = 0; r < HIGHSCORE_SAVED; ++r) table += "...\r\n0\r\n";
    ok = ok && writeBytes(temporary / "tobralux.ini", list) &&
         writeBytes(temporary / HIGHSCORE_FILE, table);
    if (ok && fs::exists(out)) fs::remove(out, ec);
    if (!ok || (fs::rename(temporary, out, ec), ec)) {
        *problem = outDir + ": the pack cannot be written" + (ec ? " (" + ec.message() + ")" : "");
        fs::remove_all(temporary, ec);
        return false;
    }
    return true;
}
