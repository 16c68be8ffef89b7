#include "mazes/pack_plan.h"

#include "levelfile/level_limits.h"

#include <algorithm>
#include <cmath>

namespace {

// The levels of a pack whose first view shows only the answer's first letter.
constexpr size_t FIRST_VIEW_LEVELS = 5;

struct Range {
    int smallest, largest;   // cells per side
    double fastest, slowest; // route seconds at a person's pace
    int fewestMonsters, mostMonsters;
};

Range rangeOf(Difficulty d) {
    switch (d) {
    case Difficulty::Leicht:
        return {10, 16, 20, 45, 1, 2};
    case Difficulty::Schwer:
        return {14, 27, 35, 62, 2, 6};
    case Difficulty::Shipped:
        return {10, 27, 25, 60, 1, 5};
    case Difficulty::Normal:
        break;
    }
    return {10, 22, 25, 58, 1, 4};
}

// The plan at a point 0..1 of a pack's range; early says whether monsters wait behind
// a decoy (the first levels).
LevelPlan planAt(const std::string& answer, double step, const Range& r, bool early) {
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
    plan.trappedMonsters = early;
    plan.straightness = 0.6 - 0.3 * step;
    return plan;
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

LevelPlan planFor(const std::string& answer, size_t i, size_t count, Difficulty difficulty) {
    const double step = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
    LevelPlan plan = planAt(answer, step, rangeOf(difficulty), i < 3);
    // A quiz for a class tests knowledge: at leicht and normal no monster comes near the
    // route by its first walk, and the first levels show no letter out of order at once.
    plan.monstersClearOfRoute =
        difficulty == Difficulty::Leicht || difficulty == Difficulty::Normal;
    plan.clearFirstView = i < FIRST_VIEW_LEVELS;
    return plan;
}

LevelPlan planForSize(const std::string& answer, int n) {
    const Range r = rangeOf(Difficulty::Shipped);
    const double step =
        std::clamp(static_cast<double>(n - r.smallest) / (r.largest - r.smallest), 0.0, 1.0);
    LevelPlan plan = planAt(answer, step, r, n <= 12);
    plan.n = n;
    return plan;
}

uint64_t packLevelSeed(uint64_t seed, size_t i) {
    return seed * 7919 + i;
}
