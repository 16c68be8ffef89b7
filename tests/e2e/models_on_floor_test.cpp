// Letters and monsters stand on the floor the walls draw: a letter 2.5 cells ahead
// ends within two rows of the bottom of a wall at the same distance.
#include "support/e2e_runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace e2e;

class ModelsOnFloor : public GameRun {
  protected:
    // An 11-cell level: a wall across at y = 4 with a gap at x = 2, the object standing
    // in the gap (2.5, 4.0) or far away out of sight.
    void writeLevel(const std::string& name, char kind, float x, float y, int angle = 0) {
        std::string text =
            std::string(35, ' ') + std::string(50, ' ') + "\r\n\r\n\r\n;\r\nA\r\n11\r\n";
        char line[64];
        std::snprintf(line, sizeof line, "o%2d,%4.1f,%4.1f,%3d,A\r\n", 1, 8.5, 8.5, 0);
        if (kind == 'o')
            std::snprintf(line, sizeof line, "o%2d,%4.1f,%4.1f,%3d,A\r\n", 1, x, y, angle);
        text += line;
        if (kind == 'm') {
            std::snprintf(line, sizeof line, "m%2d,%4.1f,%4.1f,%3d\r\n", 0, x, y, 0);
            text += line;
        }
        for (int x = 0; x <= 10; ++x)
            for (int y = 0; y <= 10; ++y)
                if (x == 0 || y == 0 || x == 10 || y == 10 || (y == 4 && x != 2)) {
                    std::snprintf(line, sizeof line, "%2d,%2d\r\n", x, y);
                    text += line;
                }
        writeFile(file(name), text);
    }
    // Plays the level with the monsters held: back half a cell and right half a cell,
    // so that the eye stands at (2.5, 1.5) facing +y, 2.5 cells before the wall; then a
    // shot and the state (the letter's angle then).
    int shoot(const std::string& level, const std::string& png) {
        std::string script = "200 press m\n";
        const int frames[] = {318, 328, 330, 340};
        auto t = [](int frame) { return std::to_string(std::lround(frame * 1000.0 / 60) + 8); };
        script += t(frames[0]) + " down down\n" + t(frames[1]) + " up down\n";
        script += t(frames[2]) + " down alt\n" + t(frames[2]) + " down right\n";
        script += t(frames[3]) + " up right\n" + t(frames[3]) + " up alt\n";
        script += t(frames[3] + 2) + " shot " + path(png) + "\n";
        script += t(frames[3] + 2) + " state " + path("state.json") + "\n";
        writeFile(file("script.txt"), script);
        const RunResult r = run("--headless --data '" TOBRALUX_DATA "' --level '" + path(level) +
                                "' --script '" + path("script.txt") + "'");
        EXPECT_EQ(r.exitCode, 3) << r.output; // the run ends before the level is solved
        const std::string state = readFile(file("state.json"));
        const size_t at = state.find("\"angle\": ");
        return at == std::string::npos ? 0 : std::atoi(state.c_str() + at + 9);
    }
};

TEST_F(ModelsOnFloor, ALetterAndAMonsterStandWhereTheWallsMeetTheFloor) {
    writeLevel("empty.lev", ' ', 0, 0);
    shoot("empty.lev", "empty.png");
    const Shot empty(path("empty.png"));
    ASSERT_NE(empty.s, nullptr);
    // The wall 2.5 cells ahead at x = 3.5: its lowest row.
    int wallBottom = -1;
    for (int y = 0; y < 480; ++y)
        if (empty.at(500, y) != 0) wallBottom = y;
    EXPECT_NEAR(wallBottom, 240 + 80, 1);
    for (char kind : {'o', 'm'}) {
        const std::string name = std::string(1, kind) + ".lev";
        // The letter spins: started at the angle that faces the eye at the shot.
        writeLevel(name, kind, 2.5f, 4.0f);
        const int spun = kind == 'o' ? shoot(name, "spin.png") : 0;
        writeLevel(name, kind, 2.5f, 4.0f, (360 - spun) % 360);
        const int angle = shoot(name, std::string(1, kind) + ".png");
        if (kind == 'o') {
            EXPECT_EQ(angle % 360, 0);
        }
        const Shot with(path(std::string(1, kind) + ".png"));
        ASSERT_NE(with.s, nullptr);
        int lowest = -1, top = 480;
        for (int y = 0; y < 480; ++y)
            for (int x = 160; x < 640; ++x)
                if (with.at(x, y) != empty.at(x, y)) {
                    lowest = y;
                    top = std::min(top, y);
                }
        // The near face stands a little before the wall (a letter's 0.06 cells, the
        // monster's 0.15), so that it may end a row or a few lower.
        EXPECT_GE(lowest, wallBottom) << kind;
        EXPECT_LE(lowest, wallBottom + (kind == 'o' ? 2 : 5)) << kind;
        // About as tall as the eye: the top near the horizon (row 240).
        EXPECT_NEAR(top, 240, 30) << kind;
    }
}

} // namespace
