// The real program run headless from scripts: state files, screenshots, exit codes.
#include "support/e2e_runner.h"

#include <sys/stat.h>

#include <string>

namespace {

using namespace e2e;

// Fixture for the tests that start the program. Its one-argument runScript fixes the data folder
// and the screen mode, so most tests give only the script text; tests that need other arguments,
// another data folder or a changed environment call run, start or GameRun::runScript themselves.
class Headless : public GameRun {
  protected:
    RunResult runScript(const std::string& script) const {
        // The qualified name is needed: this one-argument function hides the inherited one, so a
        // plain three-argument call would not compile. Tests that pass their own data folder write
        // GameRun::runScript for the same reason.
        return GameRun::runScript(script, TOBRALUX_DATA, "--mode 640x480");
    }
};

TEST_F(Headless, StateFileHoldsEveryFieldAndTheRunEndsWithZero) {
    // The title sequence takes about 13 s of virtual time; then the menu is up.
    const RunResult r = runScript("14000 state " + file("a.json").string() + "\n14100 quit\n");
    // Stops the test on a failed run, since the checks below only mean something once the state
    // file has been written.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string json = readFile(file("a.json"));
    // Each key is searched with its quotes and colon, so "score" cannot be satisfied by the tail
    // of "pendingScore".
    for (const char* key : {"levelNumber",       "levelCount",        "score",
                            "timeLeft",          "playerX",           "playerY",
                            "viewAngle",         "eatenWord",         "answer",
                            "levelSize",         "levelFileName",     "menuActive",
                            "openMenuAfterDraw", "pendingScore",      "menuSelection",
                            "showingHighscores", "enteringHighscore", "monstersMove",
                            "altMonsterModel",   "virtualMicros",     "objects"})
        EXPECT_NE(json.find("\"" + std::string(key) + "\":"), std::string::npos) << key;
    // Script times are milliseconds and the state file counts microseconds: 14000 * 1000 =
    // 14000000. The snapshot must carry exactly the scheduled time.
    EXPECT_NE(json.find("\"virtualMicros\": 14000000"), std::string::npos);
    EXPECT_NE(json.find("\"pendingScore\": -1"), std::string::npos);
    EXPECT_NE(json.find("\"menuActive\": 1"), std::string::npos);
    EXPECT_NE(json.find("\"levelNumber\": 1"), std::string::npos);
}

TEST_F(Headless, TwoRunsOfOneScriptGiveIdenticalFiles) {
    // STATE and SHOT are placeholders for paths. The search is case-sensitive, so the lower-case
    // commands "state" and "shot" stay untouched.
    const std::string script = "14000 press m\n14250 state STATE\n14300 shot SHOT\n14400 quit\n";
    std::string states[2], shots[2];
    for (int i = 0; i < 2; ++i) {
        std::string s = script;
        // Each run gets its own pair of files, s0 and s1, so the second run cannot overwrite what
        // the first one wrote. The counts 5 and 4 are the lengths of the placeholders.
        s.replace(s.find("STATE"), 5, file("s" + std::to_string(i) + ".json").string());
        s.replace(s.find("SHOT"), 4, file("s" + std::to_string(i) + ".png").string());
        ASSERT_EQ(runScript(s).exitCode, 0);
        states[i] = readFile(file("s" + std::to_string(i) + ".json"));
        shots[i] = readFile(file("s" + std::to_string(i) + ".png"));
    }
    // Two empty strings would also compare equal, so the equality checks prove something only
    // together with this one.
    EXPECT_FALSE(states[0].empty());
    EXPECT_EQ(states[0], states[1]);
    EXPECT_EQ(shots[0], shots[1]);
    EXPECT_NE(states[0].find("\"monstersMove\": 0"), std::string::npos); // 'm' reached the game
    EXPECT_NE(states[0].find("\"virtualMicros\": 14250000"), std::string::npos);
    // An 8-bit indexed PNG: colour type 3 at byte 25, bit depth 8 at byte 24.
    ASSERT_GT(shots[0].size(), 26u);
    // Skips byte 0 of the PNG signature, which is not a letter. The header offsets add up as 8
    // signature bytes, 4 length, 4 chunk type, 4 width and 4 height, which puts the bit depth at
    // 24.
    EXPECT_EQ(shots[0].substr(1, 3), "PNG");
    EXPECT_EQ(shots[0][24], 8);
    EXPECT_EQ(shots[0][25], 3);
}

TEST_F(Headless, EscapeEndsTheRunAndAScriptWithoutQuitEndsASecondLater) {
    // The state command lies six seconds after the key press, so its file can exist only if Escape
    // failed to end the run.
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
    writeFile(file("empty.txt"), "");
    // TOBRALUX_DATA is a string literal joined to its neighbours by the compiler. The single
    // quotes keep a path with spaces together as one argument.
    const RunResult gameWords = run("--headless -NoVGA -whatever --script '" + path("empty.txt") +
                                    "' --data '" TOBRALUX_DATA "'");
    EXPECT_EQ(gameWords.exitCode, 0); // unknown game words are ignored
    // A mode the screens are not laid out for still runs, with one line that says so.
    const std::string script = " --script '" + path("empty.txt") + "' --data '" TOBRALUX_DATA "'";
    const RunResult wide = run("--headless --mode 800x600" + script);
    EXPECT_EQ(wide.exitCode, 0);
    EXPECT_NE(wide.output.find("--mode 800x600: the screens are laid out for 640x480"),
              std::string::npos)
        << wide.output;
    // The third part of the mode must not trigger the layout message, because width and height
    // still match 640x480.
    const RunResult usual = run("--headless --mode 640x480x8" + script);
    EXPECT_EQ(usual.exitCode, 0);
    EXPECT_EQ(usual.output.find("laid out"), std::string::npos) << usual.output;
}

TEST_F(Headless, WithoutADisplayTheWindowedGameSaysSoAndNamesHeadless) {
    // The second argument runs the game through env with these variables removed, so the result is
    // the same on a desktop machine. SDL_VIDEODRIVER goes too, as it could select a driver that
    // needs no display.
    const RunResult r = run("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.exitCode, 1);
    // Exit code 1 marks a failed start here, while the command line and script errors above give
    // 2.
    EXPECT_NE(r.output.find("MGL Fatal Error!"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

// Outputs that cannot be written: a FIFO (nobody reading) as the sound log, the state
// file or the screenshot, and a state file in a missing folder. Each ends the run at
// once with exit code 2 and names the file; none waits for a reader.
TEST_F(Headless, OutputsThatCannotBeWrittenFailTheRunWithoutWaiting) {
    // Opening a FIFO for writing normally blocks until a reader opens it, so a game that skipped
    // the file type check would hang here.
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    writeFile(file("state.txt"), "100 state " + path("fifo") + "\n200 quit\n");
    writeFile(file("shot.txt"), "100 shot " + path("fifo") + "\n200 quit\n");
    writeFile(file("missing.txt"), "100 state " + path("no/such/folder.json") + "\n200 quit\n");
    writeFile(file("quit.txt"), "200 quit\n");
    // A null soundLog means the run gets no --sound-log argument; the bad output is then named
    // inside the script itself.
    const struct {
        const char* script;
        const char* soundLog;
        const char* named;
    } cases[] = {{"quit.txt", "fifo", "fifo: is not a regular file"},
                 {"state.txt", nullptr, "fifo: is not a regular file"},
                 {"shot.txt", nullptr, "fifo: is not a regular file"},
                 {"missing.txt", nullptr, "folder.json: No such file or directory"}};
    for (const auto& c : cases) {
        std::vector<std::string> args{"--headless", "--data", TOBRALUX_DATA, "--script",
                                      path(c.script)};
        if (c.soundLog != nullptr) args.insert(args.end(), {"--sound-log", path(c.soundLog)});
        // Settings are looked up under the test's own folder instead of the user's configuration.
        const pid_t pid = start(args, {"XDG_CONFIG_HOME=" + path("config")});
        EXPECT_EQ(waitFor(pid, 60000), 2) << c.script;
        // The output is read after the wait, when the run has had its chance to write the message.
        EXPECT_NE(output().find(c.named), std::string::npos) << c.script << "\n" << output();
    }
}

// Outside files that are not what they claim: each is refused with its name and
// reason, quickly, and the game goes on where it can.
TEST_F(Headless, HostileFilesAreRefusedWithTheirReason) {
    // The test's own folder serves as the data folder, so the files made below are the ones the
    // game loads.
    linkGameData();
    const std::string level = "Frage\r\n;\r\nA\r\n11\r\no 1, 2.5, 3.5,  0,A";
    writeFile(file("good.lev"), level);
    fs::create_directory(file("folder.lev"));
    // Reading /dev/zero never reaches an end, so the file type has to be checked before the
    // content is read.
    fs::create_symlink("/dev/zero", file("zero.lev"));
    // Begins with the same text as the good level, which leaves its size as the reason for
    // refusal.
    writeFile(file("big.lev"), level + std::string(100000, '\n'));
    // The order matters: five bad entries come first and good.lev is sixth, which is where the
    // expected levelNumber of 6 comes from.
    writeFile(file("tobralux.ini"),
              "zero.lev\r\nfolder.lev\r\nbig.lev\r\n../../../../etc/passwd\r\n"
              "/etc/passwd\r\ngood.lev\r\n");
    const RunResult r =
        GameRun::runScript(at(MENU_MS, "state " + path("menu.json")) + at(MENU_MS + 100, "quit"),
                           dir_.path().string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    for (const char* said :
         {"zero.lev: the level file is not a regular file",
          "folder.lev: the level file is a directory", "big.lev: the level file is too large",
          "'../../../../etc/passwd' leaves the data folder",
          "'/etc/passwd' leaves the data folder"})
        EXPECT_NE(r.output.find(said), std::string::npos) << said << "\n" << r.output;
    EXPECT_EQ(field(readFile(file("menu.json")), "levelNumber"), 6); // the good level
    // A script that is no regular file, and a level list that is a folder.
    for (const char* script : {"/dev/zero", "/tmp"}) {
        const RunResult s = run(std::string("--headless --script ") + script);
        EXPECT_EQ(s.exitCode, 2) << script;
        EXPECT_NE(s.output.find(script), std::string::npos) << s.output;
    }
    // The list file has to go first, because a directory cannot be created under a name that a
    // file still holds.
    fs::remove(file("tobralux.ini"));
    fs::create_directory(file("tobralux.ini"));
    const RunResult list = GameRun::runScript("100 quit\n", dir_.path().string());
    // A bad level is skipped, but without a readable level list the game does not go on: it ends
    // with 1, not with the 0 that a scripted quit gives.
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_NE(list.output.find("tobralux.ini: the level list is a directory"), std::string::npos)
        << list.output;
}

} // namespace
