// A quit from outside (SIGTERM, SIGINT, SIGHUP) ends the game after the current pass
// with exit code 0, in both back ends, windowed and full screen, and never leaves the
// highscore table half-written.
#include "support/e2e_runner.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace e2e;

class QuitSignal : public GameRun {};

TEST_F(QuitSignal, EachQuitSignalEndsTheGameWithinASecond) {
    // A script that would play for more than a day of virtual time.
    writeFile(file("long.txt"), at(MENU_MS + 500, "press enter") + at(99999000, "quit"));
    const std::vector<std::string> headless = {"--headless", "--data", TOBRALUX_DATA, "--script",
                                               path("long.txt")};
    const std::vector<std::string> window = {"--mode", "640x480", "--data", TOBRALUX_DATA};
    std::vector<std::string> fullscreen = window;
    fullscreen.push_back("--fullscreen");
    const std::vector<std::string> dummy = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    const struct {
        const char* name;
        std::vector<std::string> args, env;
        int signal, afterMs;
    } cases[] = {
        {"headless, SIGTERM in play", headless, {}, SIGTERM, 1500},
        {"headless, SIGINT", headless, {}, SIGINT, 300},
        {"headless, SIGHUP", headless, {}, SIGHUP, 300},
        {"window, SIGTERM in the title", window, dummy, SIGTERM, 800},
        {"full screen, SIGTERM", fullscreen, dummy, SIGTERM, 800},
        {"window, SIGINT", window, dummy, SIGINT, 400},
    };
    for (const auto& c : cases) {
        const pid_t pid = start(c.args, c.env);
        ASSERT_TRUE(waitUntilCatching(pid, c.signal)) << c.name;
        usleep(c.afterMs * 1000);
        const auto sent = std::chrono::steady_clock::now();
        kill(pid, c.signal);
        const int code = waitFor(pid, 1000);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - sent);
        EXPECT_EQ(code, 0) << c.name << " (" << took.count() << " ms)\n" << output();
    }
}

// SIGTERM at many moments around a highscore save: the table is always the old one or
// the new one, whole, and no temporary file is left.
TEST_F(QuitSignal, ASaveIsNeverCutShort) {
    linkGameData();
    std::string level = "Frage\r\n;\r\nA\r\n11\r\no 1, 2.5, 3.5,  0,A";
    for (int k = 0; k <= 10; ++k)
        for (auto [x, y] : {std::pair{k, 0}, {k, 10}, {0, k}, {10, k}}) {
            char wall[8];
            std::snprintf(wall, sizeof wall, "%2d,%2d", x, y);
            level += std::string("\r\n") + wall;
        }
    writeFile(file("l1.lev"), level);
    writeFile(file("tobralux.ini"), "l1.lev\r\n");
    const std::string old = readFile(std::string(TOBRALUX_DATA) + "/highscr.txt");
    const int begin = MENU_MS + 500, playFrom = begin + 5100;
    // Solve and enter a name: the table is saved; the run would go on for long after.
    writeFile(file("save.txt"), at(begin, "press enter") + at(playFrom, "down up") +
                                    at(playFrom + 700, "up up") +
                                    at(playFrom + 6500, "press enter") + at(99999000, "quit"));
    // SIGTERM raised at each step of the save (the game's test hook): the save still ends
    // whole, the program ends with 0, no temporary file is left.
    for (const char* step : {"1", "2", "3", "4", "5"}) {
        writeFile(file("highscr.txt"), old);
        const pid_t pid =
            start({"--headless", "--data", dir_.path().string(), "--script", path("save.txt")},
                  {std::string("TOBRALUX_SIGNAL_DURING_SAVE=") + step});
        EXPECT_EQ(waitFor(pid, 5000), 0) << "step " << step << "\n" << output();
        const std::string table = readFile(file("highscr.txt"));
        EXPECT_EQ(table.substr(0, 6), "A..\r\n1") << "step " << step << ":\n" << table;
        EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 20) << "step " << step;
        for (const auto& entry : fs::directory_iterator(dir_.path()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);
    }
}

} // namespace
