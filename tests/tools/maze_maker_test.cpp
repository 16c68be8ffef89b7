// The route search and the maze maker: the search finds the routes a plain breadth-first
// search over (cell, objects eaten) finds, and the maker gives every answer a fair maze.
#include "levelfile/level_limits.h"
#include "levelfile/level_read.h"
#include "mazes/level_check.h"
#include "mazes/pack_plan.h"
#include "mazes/route.h"
#include "quiz/quiz_pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <queue>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The search written the plain way, with node-based stores, as the oracle: same order of
// steps, the first state met wins.
std::vector<std::pair<int, int>> plainRoute(const LevelData& level, RouteRule rule) {
    bool wall[LEVEL_GRID_CELLS][LEVEL_GRID_CELLS] = {};
    int object[LEVEL_GRID_CELLS][LEVEL_GRID_CELLS] = {};
    for (const LevelWall& w : level.walls) wall[w.x][w.y] = true;
    for (size_t i = 0; i < level.objects.size(); ++i) {
        const int x = levelCellOf(level.objects[i].x), y = levelCellOf(level.objects[i].y);
        if (levelCellInGrid(x, y)) object[x][y] = static_cast<int>(i) + 1;
    }
    using State = std::tuple<int, int, int, unsigned>;
    const int length = static_cast<int>(level.answer.size());
    if (wall[START_CELL][START_CELL] || length == 0) return {};
    std::map<State, State> parent;
    std::queue<State> todo;
    const State start{START_CELL, START_CELL, 0, 0u};
    parent[start] = start;
    todo.push(start);
    constexpr int DIRECTIONS[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    while (!todo.empty()) {
        const auto [x, y, k, eaten] = todo.front();
        todo.pop();
        for (const auto& d : DIRECTIONS) {
            const int nx = x + d[0], ny = y + d[1];
            if (!levelCellInGrid(nx, ny) || wall[nx][ny]) continue;
            int nk = k;
            unsigned nEaten = eaten;
            const int here = object[nx][ny];
            if (here != 0 && !(eaten & (1u << (here - 1)))) {
                const LevelObject& o = level.objects[static_cast<size_t>(here - 1)];
                if (o.kind == 'm') {
                    if (rule == RouteRule::Clean) continue;
                } else if (o.letter == level.answer[static_cast<size_t>(k)]) {
                    ++nk;
                    nEaten |= 1u << (here - 1);
                } else if (rule != RouteRule::AnyLetter) {
                    continue;
                }
            }
            const State next{nx, ny, nk, nEaten};
            if (parent.count(next)) continue;
            parent[next] = State{x, y, k, eaten};
            if (nk == length) {
                std::vector<std::pair<int, int>> cells;
                for (State s = next;; s = parent[s]) {
                    cells.insert(cells.begin(), {std::get<0>(s), std::get<1>(s)});
                    if (s == start) return cells;
                }
            }
            todo.push(next);
        }
    }
    return {};
}

std::vector<QuizQuestion> questionsOf(const std::vector<std::string>& answers) {
    std::vector<QuizQuestion> questions;
    for (const std::string& a : answers) {
        QuizQuestion q;
        q.lines = {"Eine Frage?"};
        q.answer = a;
        questions.push_back(q);
    }
    return questions;
}

// Answers of every length from 3 to 11, of random letters of the game's alphabet.
std::vector<std::string> randomAnswers(size_t count, uint64_t seed) {
    LevelRandom rng(seed);
    std::vector<std::string> answers;
    for (size_t i = 0; i < count; ++i) {
        std::string a;
        const int length = MIN_MADE_ANSWER_LETTERS + static_cast<int>(i % 9);
        for (int k = 0; k < length; ++k) a += static_cast<char>('A' + rng.below(26));
        answers.push_back(a);
    }
    return answers;
}

TEST(RouteSearch, FindsThePlainSearchsRoutesOnShippedAndMadeLevels) {
    std::vector<LevelData> levels;
    for (const auto& entry : std::filesystem::directory_iterator(TOBRALUX_DATA))
        if (entry.path().extension() == ".lev") levels.push_back(readLevelFile(entry.path()));
    ASSERT_GE(levels.size(), 20u);
    // Made levels, and the same with their monsters on the way and letters given twice
    // (ANNA-like answers: which copy was eaten matters).
    for (const LevelData& made :
         generatePack(questionsOf({"ANNA", "HUND", "SCHALTJAHRE", "OTTO", "KIRSCHE"}),
                      Difficulty::Schwer, 5))
        levels.push_back(made);
    size_t compared = 0, found = 0;
    for (const LevelData& level : levels) {
        ASSERT_TRUE(level.usable) << level.answer;
        for (RouteRule rule :
             {RouteRule::Clean, RouteRule::MonsterCellsOpen, RouteRule::AnyLetter}) {
            const Route route = findRoute(level, rule);
            EXPECT_EQ(route.cells, plainRoute(level, rule)) << level.answer;
            ++compared;
            found += route.found;
        }
    }
    EXPECT_GE(found, levels.size()); // every level's clean route at least
    EXPECT_EQ(compared, 3 * levels.size());
}

} // namespace
