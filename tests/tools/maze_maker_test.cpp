// The route search and the maze maker: the search finds the routes a plain breadth-first
// search over (cell, objects eaten) finds, and the maker gives every answer a fair maze.
#include "levelfile/level_limits.h"
#include "levelfile/level_read.h"
#include "mazes/level_check.h"
#include "mazes/pack_plan.h"
#include "mazes/route.h"
#include "mazes/sight_lines.h"
#include "quiz/quiz_pack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <queue>
#include <set>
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

// What in a level tests luck rather than knowledge, or empty: a monster whose start or
// first straight walk comes within a cell of the route (when clear is asked; onto it
// always), a letter other than the answer's first in the first view (when view is asked).
std::string luck(const LevelData& level, bool clear, bool view) {
    const Route route = findRoute(level);
    if (!route.found) return "no route";
    const std::set<std::pair<int, int>> onRoute(route.cells.begin(), route.cells.end());
    for (size_t i = 0; i < level.objects.size(); ++i) {
        const LevelObject& o = level.objects[i];
        if (o.kind != 'm') continue;
        for (const auto& [x, y] : monsterFirstWalk(level, i))
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if ((clear || (dx == 0 && dy == 0)) && onRoute.count({x + dx, y + dy}))
                        return "a monster from (" + std::to_string(levelCellOf(o.x)) + ", " +
                               std::to_string(levelCellOf(o.y)) + ") comes to (" +
                               std::to_string(x) + ", " + std::to_string(y) + ")";
    }
    if (!view) return "";
    const CellFlags seen = firstViewCells(wallsOf(level));
    for (const LevelObject& o : level.objects) {
        const int x = levelCellOf(o.x), y = levelCellOf(o.y);
        if (o.kind == 'o' && o.letter != level.answer[0] && seen[x * LEVEL_GRID_CELLS + y])
            return std::string("the letter ") + o.letter + " in the first view at (" +
                   std::to_string(x) + ", " + std::to_string(y) + ")";
    }
    return "";
}

std::string problemsOf(const LevelData& level) {
    std::string text;
    for (const LevelFinding& f : findLevelProblems(level)) text += f.text + "; ";
    return text;
}

// 200 answers of every length 3 to 11 at each difficulty and three seeds: every level
// made, passing every check of levelcheck, its monsters clear of the route at leicht and
// normal, the first five levels' first view holding no letter out of order.
TEST(MazeMaker, EveryAnswerOfEveryLengthGetsAFairMazeThatTestsNoLuck) {
    const std::vector<QuizQuestion> questions = questionsOf(randomAnswers(200, 11));
    for (Difficulty d : {Difficulty::Leicht, Difficulty::Normal, Difficulty::Schwer})
        for (uint64_t seed : {1u, 2u, 3u}) {
            const std::vector<LevelData> levels = generatePack(questions, d, seed);
            ASSERT_EQ(levels.size(), questions.size());
            const bool clear = d != Difficulty::Schwer;
            for (size_t i = 0; i < levels.size(); ++i) {
                const LevelData& level = levels[i];
                const std::string where = questions[i].answer + " (question " +
                                          std::to_string(i + 1) + ", seed " + std::to_string(seed) +
                                          ")";
                ASSERT_TRUE(level.usable) << where;
                EXPECT_EQ(problemsOf(level), "") << where;
                EXPECT_EQ(luck(level, clear, i < 5), "") << where;
            }
        }
}

// Answers once refused at the end of a run, where the pack put them, at seeds 1 to 5.
TEST(MazeMaker, AnswersOnceRefusedGetAFairMazeAtEverySeed) {
    const struct {
        const char* answer;
        size_t at, of;
        Difficulty difficulty;
    } cases[] = {
        {"RMTBPHMNWF", 9, 10, Difficulty::Normal},
        {"DWMBAEHRP", 756, 800, Difficulty::Schwer},
        {"SCHALTJAHRE", 19, 20, Difficulty::Schwer},
        {"XYLOPHONQUZ", 0, 1, Difficulty::Leicht},
    };
    for (const auto& c : cases)
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            const LevelData level = generateLevel(planFor(c.answer, c.at, c.of, c.difficulty),
                                                  {"Frage"}, packLevelSeed(seed, c.at));
            ASSERT_TRUE(level.usable) << c.answer << " seed " << seed;
            EXPECT_EQ(problemsOf(level), "") << c.answer << " seed " << seed;
            EXPECT_EQ(level.answer, c.answer);
        }
}

// The last resort holds every answer of 3 to 11 letters fairly, repeated letters and an
// answer of one letter throughout among them.
TEST(MazeMaker, TheCorridorLevelIsFairForEveryLength) {
    for (const std::string answer :
         {"ABC", "OTTO", "ANNA", "AAAAAAAAAAA", "SCHALTJAHRE", "QWERTZUIOPL", "MISSISSIPPI"})
        for (int n : {8, 12, 20, 40}) {
            const LevelData level = corridorLevel(answer, n);
            ASSERT_TRUE(level.usable) << answer << " " << n;
            EXPECT_EQ(problemsOf(level), "") << answer << " " << n;
            EXPECT_EQ(luck(level, true, true), "") << answer << " " << n;
            EXPECT_LE(level.size - 1, MAX_LEVEL_SIZE - 1);
        }
}

// The shipped pack's first five levels show no letter out of order at the start, and
// no monster of the pack walks onto its route.
TEST(MazeMaker, TheShippedLevelsTestNoLuck) {
    for (int k = 1; k <= 20; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "level%02d.lev", k);
        const LevelData level = readLevelFile(std::string(TOBRALUX_DATA) + "/" + name);
        ASSERT_TRUE(level.usable) << name;
        EXPECT_EQ(luck(level, false, k <= 5), "") << name;
    }
}

// A monster walking straight onto the route is named with its cell and line; facing away
// from it, the same monster is fine.
TEST(LevelCheck, AMonsterWhoseFirstWalkReachesTheRouteIsNamed) {
    // An open 10 x 10 square; the answer's A at (2, 6), the route up the column x = 2.
    const std::string head = "Frage\r\n;\r\nA\r\n11\r\no 1, 2.5, 6.5,  0,A";
    std::string walls;
    for (int k = 0; k <= 10; ++k)
        for (auto [x, y] : {std::pair{k, 0}, {k, 10}, {0, k}, {10, k}}) {
            char wall[16];
            std::snprintf(wall, sizeof wall, "\r\n%2d,%2d", x, y);
            walls += wall;
        }
    // Heading 90 walks -x, onto the route; heading 0 walks +y, beside it.
    const LevelData towards = parseLevel(head + "\r\nm 0, 6.5, 4.5, 90" + walls, "towards.lev");
    const LevelData along = parseLevel(head + "\r\nm 0, 6.5, 4.5,  0" + walls, "along.lev");
    ASSERT_TRUE(towards.usable && along.usable);
    const std::vector<LevelFinding> found = findLevelProblems(towards);
    ASSERT_EQ(found.size(), 1u) << problemsOf(towards);
    EXPECT_EQ(found[0].kind, LevelFinding::Kind::MonsterWalksOnto);
    EXPECT_EQ(found[0].x, 6);
    EXPECT_EQ(found[0].y, 4);
    EXPECT_EQ(found[0].line, 6);
    EXPECT_EQ(problemsOf(along), "");
}

} // namespace
