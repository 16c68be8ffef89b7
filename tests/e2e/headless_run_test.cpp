// The real program run headless from scripts: state files, screenshots, exit codes.
#include "support/e2e_runner.h"

#include <string>

namespace {

using namespace e2e;

class Headless : public GameRun {
  protected:
    RunResult runScript(const std::string& script) const {
        return GameRun::runScript(script, TOBRALUX_DATA, "--mode 640x480");
    }
};

TEST_F(Headless, StateFileHoldsEveryFieldAndTheRunEndsWithZero) {
    // The title sequence takes about 13 s of virtual time; then the menu is up.
    const RunResult r = runScript("14000 state " + file("a.json").string() + "\n14100 quit\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string json = readFile(file("a.json"));
    for (const char* key : {"levelNumber",       "levelCount",        "score",
                            "timeLeft",          "playerX",           "playerY",
                            "viewAngle",         "eatenWord",         "answer",
                            "levelSize",         "levelFileName",     "menuActive",
                            "openMenuAfterDraw", "pendingScore",      "menuSelection",
                            "showingHighscores", "enteringHighscore", "monstersMove",
                            "altMonsterModel",   "virtualMicros",     "objects"})
        EXPECT_NE(json.find("\"" + std::string(key) + "\":"), std::string::npos) << key;
    EXPECT_NE(json.find("\"virtualMicros\": 14000000"), std::string::npos);
    EXPECT_NE(json.find("\"pendingScore\": -1"), std::string::npos);
    EXPECT_NE(json.find("\"menuActive\": 1"), std::string::npos);
    EXPECT_NE(json.find("\"levelNumber\": 1"), std::string::npos);
}

TEST_F(Headless, TwoRunsOfOneScriptGiveIdenticalFiles) {
    const std::string script = "14000 press m\n14250 state STATE\n14300 shot SHOT\n14400 quit\n";
    std::string states[2], shots[2];
    for (int i = 0; i < 2; ++i) {
        std::string s = script;
        s.replace(s.find("STATE"), 5, file("s" + std::to_string(i) + ".json").string());
        s.replace(s.find("SHOT"), 4, file("s" + std::to_string(i) + ".png").string());
        ASSERT_EQ(runScript(s).exitCode, 0);
        states[i] = readFile(file("s" + std::to_string(i) + ".json"));
        shots[i] = readFile(file("s" + std::to_string(i) + ".png"));
    }
    EXPECT_FALSE(states[0].empty());
    EXPECT_EQ(states[0], states[1]);
    EXPECT_EQ(shots[0], shots[1]);
    EXPECT_NE(states[0].find("\"monstersMove\": 0"), std::string::npos); // 'm' reached the game
    EXPECT_NE(states[0].find("\"virtualMicros\": 14250000"), std::string::npos);
    // An 8-bit indexed PNG: colour type 3 at byte 25, bit depth 8 at byte 24.
    ASSERT_GT(shots[0].size(), 26u);
    EXPECT_EQ(shots[0].substr(1, 3), "PNG");
    EXPECT_EQ(shots[0][24], 8);
    EXPECT_EQ(shots[0][25], 3);
}

TEST_F(Headless, EscapeEndsTheRunAndAScriptWithoutQuitEndsASecondLater) {
    const RunResult escape =
        runScript("14000 press esc\n20000 state " + file("late.json").string() + "\n");
    EXPECT_EQ(escape.exitCode, 0);
    EXPECT_FALSE(fs::exists(file("late.json"))); // the run ended at 14 s
    const RunResult noQuit = runScript("0 press m\n");
    EXPECT_EQ(noQuit.exitCode, 0);
}

TEST_F(Headless, MalformedScriptNamesFileAndLineWithExitCode2) {
    const RunResult r = runScript("0 press m\n10 dance\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("script.txt:2:"), std::string::npos) << r.output;
}

TEST_F(Headless, CommandLineErrorsAndInformation) {
    const RunResult unknown = run("--headless --frobnicate");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("--frobnicate"), std::string::npos);
    EXPECT_NE(unknown.output.find("usage:"), std::string::npos);
    const RunResult badMode = run("--headless --mode 5x5");
    EXPECT_EQ(badMode.exitCode, 2);
    const RunResult missingScript = run("--headless --script " + file("none.txt").string());
    EXPECT_EQ(missingScript.exitCode, 2);
    EXPECT_NE(missingScript.output.find("none.txt"), std::string::npos);
    const RunResult help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    const RunResult gameWords =
        run("--headless -NoVGA -whatever --script /dev/null --data '" TOBRALUX_DATA "'");
    EXPECT_EQ(gameWords.exitCode, 0); // unknown game words are ignored
}

TEST_F(Headless, WithoutADisplayTheWindowedGameSaysSoAndNamesHeadless) {
    const RunResult r = run("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("MGL Fatal Error!"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

} // namespace
