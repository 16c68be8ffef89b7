// The shipped level pack can be finished: levelcheck's routes, played from the menu,
// solve every level; the first three are fair with the monsters walking.
#include "support/e2e_runner.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace e2e;

class LevelPack : public GameRun {
  protected:
    void SetUp() override {
        linkGameData();
        for (const auto& entry : fs::directory_iterator(TOBRALUX_DATA)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".lev" || name == "tobralux.ini" ||
                name == "highscr.txt")
                fs::copy_file(entry.path(), file(name));
        }
        const std::string command = "'" TOBRALUX_LEVELCHECK "' --script-out '" +
                                    path("routes.txt") + "' '" + path("tobralux.ini") + "' > '" +
                                    path("levelcheck.txt") + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << readFile(file("levelcheck.txt"));
        routes = readFile(file("routes.txt"));
    }
    // The time of the last key line of the routes (or of level k's last line).
    int lastKeyTime(int levels = 0) const {
        size_t end = routes.size();
        if (levels > 0) {
            size_t at = 0;
            for (int k = 0; k <= levels; ++k) {
                at = routes.find("\n# ", at + 1);
                if (at == std::string::npos) break;
            }
            end = at == std::string::npos ? routes.size() : at;
        }
        const size_t lineStart = routes.rfind('\n', end - 2) + 1;
        return std::stoi(routes.substr(lineStart));
    }
    int count(const std::string& call) const {
        return countSoundCalls(readFile(file("sound.log")), call);
    }
    // The script's action lines in time order (lines of one time keep their order).
    static std::string inTimeOrder(const std::string& script) {
        std::vector<std::pair<long, std::string>> lines;
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') lines.push_back({std::stol(line), line});
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string out;
        for (const auto& l : lines) out += l.second + "\n";
        return out;
    }
    int play(const std::string& script) {
        return runScript(inTimeOrder(script), dir_.path().string(),
                         "--sound-log '" + path("sound.log") + "'")
            .exitCode;
    }
    std::string routes;
};

// The routes as levelcheck writes them: the monsters stopped by 'm' after the first
// question, as a player may.
TEST_F(LevelPack, EveryLevelIsSolvedOnItsRouteAndTheScoreEntersTheTable) {
    const int end = lastKeyTime();
    const std::string script =
        routes + at(end + 6000, "state " + path("won.json")) + at(end + 6500, "press enter") +
        at(end + 7500, "state " + path("menu.json")) + at(end + 7600, "quit");
    ASSERT_EQ(play(script), 0) << output();
    EXPECT_EQ(count("play 4"), 19) << output(); // "Richtig!" after levels 1 to 19
    EXPECT_EQ(count("play 5"), 1);              // "Spiel gewonnen"
    EXPECT_EQ(count("play 3"), 0);              // no monster
    EXPECT_EQ(count("play 2"), 0);              // no time-out
    const std::string won = readFile(file("won.json"));
    EXPECT_EQ(field(won, "levelNumber"), 20);
    EXPECT_EQ(field(won, "enteringHighscore"), 1);
    const double score = field(won, "pendingScore");
    EXPECT_GT(score, 20 * 25); // every level leaves more than 25 s on the clock
    const std::string table = readFile(file("highscr.txt"));
    EXPECT_EQ(table.substr(0, 5), "A..\r\n") << table;
    EXPECT_EQ(std::stoi(table.substr(5)), static_cast<int>(score));
}

// The early levels must be fair without tricks: the monsters walk.
TEST_F(LevelPack, TheFirstThreeLevelsAreSolvedWithTheMonstersWalking) {
    const int end = lastKeyTime(3);
    const size_t stop = routes.find(" press m\n");
    ASSERT_NE(stop, std::string::npos) << routes;
    const size_t lineStart = routes.rfind('\n', stop) + 1;
    std::string walking = routes;
    walking.erase(lineStart, stop + 9 - lineStart);
    // 6 s after the last key: the message is over and level 4 asks its question.
    ASSERT_EQ(
        play(walking + at(end + 6000, "state " + path("after.json")) + at(end + 6100, "quit")), 0)
        << output();
    EXPECT_EQ(count("play 4"), 3) << output();
    EXPECT_EQ(count("play 3"), 0);
    EXPECT_EQ(field(readFile(file("after.json")), "levelNumber"), 4);
}

// The level reached is kept beside the table: the next start's menu has WEITER (Level 3)
// under START, which starts a game there with score 0. Without the file, with a broken
// one (said, and ignored) and in a headless run not asked to keep it, the menu is the
// game's three lines, so Down and Enter open the highscore table.
TEST_F(LevelPack, TheLevelReachedIsOfferedAsWeiterOnTheNextStart) {
    const int end = lastKeyTime(2);
    ASSERT_EQ(runScript(inTimeOrder(routes + at(end + 6000, "state " + path("reached.json")) +
                                    at(end + 6100, "quit")),
                        dir_.path().string(), "--progress")
                  .exitCode,
              0)
        << output();
    ASSERT_EQ(field(readFile(file("reached.json")), "levelNumber"), 3);
    EXPECT_EQ(readFile(file("fortschritt.txt")), "level 3\n");
    const std::string weiter = at(14000, "shot " + path("menu.png")) + at(14500, "press down") +
                               at(15000, "press enter") + at(15500, "state " + path("after.json")) +
                               at(15600, "quit");
    const struct {
        const char* name;
        const char* progress; // the file's text; null: left as the run above wrote it
        const char* options;
        int levelNumber;  // after Down and Enter: the level's question, or
        int showingTable; // the highscore table
        const char* said; // on stderr
    } cases[] = {
        {"kept", nullptr, "--progress", 3, 0, ""},
        {"not asked", nullptr, "", 0, 1, ""},
        {"broken", "level drei\n", "--progress", 0, 1, "fortschritt.txt: not a progress file"},
        {"past the list", "level 25\n", "--progress", 0, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.progress != nullptr) writeFile(file("fortschritt.txt"), c.progress);
        const RunResult r = runScript(weiter, dir_.path().string(), c.options);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::string after = readFile(file("after.json"));
        EXPECT_EQ(field(after, "showingHighscores"), c.showingTable) << after;
        if (c.levelNumber > 0) {
            EXPECT_EQ(field(after, "levelNumber"), c.levelNumber) << after;
            EXPECT_EQ(field(after, "score"), 0) << after;
        }
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
    }
}

// --pack DIR --level-from N: straight to level N's question (no title, no menu), its
// play, and the game on from there; a level past the list is refused, naming the list.
TEST_F(LevelPack, LevelFromStartsAtOnceWithThatLevel) {
    writeFile(file("script.txt"), at(500, "state " + path("first.json")) +
                                      at(6000, "state " + path("play.json")) + at(6100, "quit"));
    const RunResult from =
        run("--headless --data '" TOBRALUX_DATA "' --pack '" + dir_.path().string() +
            "' --level-from 3 --script '" + path("script.txt") + "'");
    ASSERT_EQ(from.exitCode, 0) << from.output;
    const std::string first = readFile(file("first.json")), play = readFile(file("play.json"));
    EXPECT_EQ(textField(first, "screen"), "question") << first;
    EXPECT_EQ(field(first, "levelNumber"), 3);
    EXPECT_EQ(textField(play, "screen"), "play") << play;
    EXPECT_EQ(field(play, "levelNumber"), 3);
    const RunResult past =
        run("--headless --data '" TOBRALUX_DATA "' --pack '" + dir_.path().string() +
            "' --level-from 21 --script '" + path("script.txt") + "'");
    EXPECT_NE(past.exitCode, 0);
    EXPECT_NE(past.output.find("--level-from 21: " + path("tobralux.ini") + " has 20 levels"),
              std::string::npos)
        << past.output;
}

// --level FILE: the level alone, its question, then play; exit code 0 when solved,
// 3 when not. The first level's route, shifted to the start without title and menu.
TEST_F(LevelPack, ALevelAloneEndsWithZeroWhenSolvedAndThreeWhenNot) {
    ASSERT_EQ(std::system(("'" TOBRALUX_LEVELCHECK "' --script-out '" + path("one.txt") + "' '" +
                           path("level01.lev") + "' > /dev/null")
                              .c_str()),
              0);
    std::string solving; // with the script's own 'm'
    std::istringstream in(readFile(file("one.txt")));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line.find("press enter") != std::string::npos)
            continue;
        const long t = std::stol(line) - 14500; // no title, no menu
        solving += std::to_string(t) + line.substr(line.find(' ')) + "\n";
    }
    const struct {
        std::string script;
        int exitCode;
    } cases[] = {
        {solving, 0}, {at(200, "press m") + at(200000, "quit"), 3}, // the clock runs out
    };
    for (const auto& c : cases) {
        writeFile(file("script.txt"), inTimeOrder(c.script));
        const RunResult r =
            run("--headless --data '" TOBRALUX_DATA "' --level '" + path("level01.lev") +
                "' --script '" + path("script.txt") + "' --sound-log '" + path("sound.log") + "'");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_EQ(count("play 1"), 0); // no title tune
    }
}

} // namespace
