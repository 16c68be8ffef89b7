// Pause, the game pad and keys of the player's own, played headless from scripts.
#include "support/e2e_runner.h"

#include <string>

namespace {

using namespace e2e;

// Play of level 1 starts after the menu's Enter and the question's five seconds.
constexpr int PLAY_MS = 19500;

class PlayerComforts : public GameRun {
  protected:
    // The state file's objects array: positions, angles, activity.
    static std::string objects(const std::string& json) {
        return json.substr(json.find("\"objects\""));
    }
    // Runs a script with the user's settings folder given; the state file "end.json".
    std::string stateAfter(const std::string& script, const std::string& config) {
        writeFile(file("script.txt"), script + at(PLAY_MS + 3000, "state " + path("end.json")) +
                                          at(PLAY_MS + 3100, "quit"));
        fs::remove(file("end.json"));
        const RunResult r =
            run("--headless --data '" TOBRALUX_DATA "' --script '" + path("script.txt") + "'",
                "XDG_CONFIG_HOME='" + path(config) + "'");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        lastOutput = r.output;
        return readFile(file("end.json"));
    }
    std::string lastOutput;
};

// P stops the clock, the monsters and the letters' spin for as long as it lasts, and P
// again goes on; Escape still ends the game while paused.
TEST_F(PlayerComforts, PauseKeepsTheLevelStillAndPGoesOn) {
    const int p = PLAY_MS + 1500;
    const std::string script =
        at(MENU_MS, "press enter") + at(PLAY_MS, "down up") + at(PLAY_MS + 400, "up up") +
        at(p, "press p") + at(p + 200, "state " + path("a.json")) +
        at(p + 30200, "state " + path("b.json")) + at(p + 30250, "shot " + path("paused.png")) +
        at(p + 30300, "press p") + at(p + 32300, "state " + path("c.json")) + at(p + 32400, "quit");
    ASSERT_EQ(runScript(script).exitCode, 0) << output();
    const std::string a = readFile(file("a.json")), b = readFile(file("b.json")),
                      c = readFile(file("c.json"));
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(field(a, "menuActive"), 0);
    EXPECT_EQ(field(a, "monstersMove"), 1);
    for (const char* key : {"timeLeft", "playerX", "playerY", "viewAngle", "score"})
        EXPECT_EQ(field(a, key), field(b, key)) << key;
    EXPECT_EQ(objects(a), objects(b)); // monsters and letters stood still
    EXPECT_EQ(field(b, "virtualMicros") - field(a, "virtualMicros"), 30e6);
    // Going on: about two seconds of the clock and the monsters moving again.
    EXPECT_NEAR(field(b, "timeLeft") - field(c, "timeLeft"), 2.0, 0.15);
    EXPECT_NE(objects(b), objects(c));
    // "PAUSE" in the message colour over the darkened view.
    const Shot shot(path("paused.png"));
    EXPECT_GT(shot.count(240, 160, 200, 640, 260), 50);
    // Escape while paused ends the run at once.
    const RunResult escape =
        runScript(at(MENU_MS, "press enter") + at(p, "press p") + at(p + 1000, "press esc") +
                  at(p + 5000, "state " + path("late.json")));
    EXPECT_EQ(escape.exitCode, 0);
    EXPECT_FALSE(fs::exists(file("late.json")));
}

// The pad's controls go through the same keys: a pad script walks, strafes, runs and
// starts a game exactly as the same key script does.
TEST_F(PlayerComforts, APadScriptPlaysLikeTheSameKeyScript) {
    const std::string keys = at(MENU_MS, "down enter") + at(MENU_MS + 100, "up enter") +
                             at(PLAY_MS, "down up") + at(PLAY_MS + 500, "up up") +
                             at(PLAY_MS + 600, "down alt") + at(PLAY_MS + 600, "down right") +
                             at(PLAY_MS + 900, "up right") + at(PLAY_MS + 900, "up alt") +
                             at(PLAY_MS + 1000, "down lshift") + at(PLAY_MS + 1000, "down up") +
                             at(PLAY_MS + 1300, "up up") + at(PLAY_MS + 1300, "up lshift") +
                             at(PLAY_MS + 1400, "down m") + at(PLAY_MS + 1500, "up m") +
                             at(PLAY_MS + 1600, "down left") + at(PLAY_MS + 1700, "up left");
    const std::string pad =
        at(MENU_MS, "pad down a") + at(MENU_MS + 100, "pad up a") + at(PLAY_MS, "pad down dpup") +
        at(PLAY_MS + 500, "pad up dpup") + at(PLAY_MS + 600, "pad down rightshoulder") +
        at(PLAY_MS + 900, "pad up rightshoulder") +
        at(PLAY_MS + 1000, "pad axis triggerright 32767") +
        at(PLAY_MS + 1000, "pad axis lefty -20000") + at(PLAY_MS + 1300, "pad axis lefty 0") +
        at(PLAY_MS + 1300, "pad axis triggerright 0") + at(PLAY_MS + 1400, "pad down y") +
        at(PLAY_MS + 1500, "pad up y") + at(PLAY_MS + 1600, "pad axis leftx -32768") +
        at(PLAY_MS + 1700, "pad axis leftx -5000") + // inside the dead zone: let go
        at(PLAY_MS + 1800, "pad axis leftx 0");
    const std::string byKeys = stateAfter(keys, "config");
    const std::string byPad = stateAfter(pad, "config");
    ASSERT_FALSE(byKeys.empty());
    EXPECT_EQ(field(byKeys, "menuActive"), 0);
    EXPECT_EQ(field(byKeys, "monstersMove"), 0);
    EXPECT_NE(field(byKeys, "playerY"), 2.0);
    EXPECT_NE(field(byKeys, "playerX"), 2.0);
    EXPECT_EQ(byPad, byKeys);
    // A line with an unknown button names file and line.
    writeFile(file("bad.txt"), at(0, "pad down turbo"));
    const RunResult bad = run("--headless --script '" + path("bad.txt") + "'");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("bad.txt:1:"), std::string::npos) << bad.output;
}

// Keys of the player's own from the settings: the same play with the new keys as with
// the defaults; an unknown key name is said once and the default kept.
TEST_F(PlayerComforts, RemappedKeysPlayLikeTheDefaults) {
    fs::create_directories(file("own/tobralux"));
    writeFile(file("own/tobralux/settings.ini"),
              "[display]\nwidth = 640\n[keys]\nforward = w\nturn_left = a, left\n"
              "monsters = x\nback = kaputt\n[game]\npause_on_focus_loss = 0\n");
    const std::string play = at(MENU_MS, "press enter") + at(PLAY_MS, "down FORWARD") +
                             at(PLAY_MS + 500, "up FORWARD") + at(PLAY_MS + 600, "down TURN") +
                             at(PLAY_MS + 900, "up TURN") + at(PLAY_MS + 1000, "press MONSTERS") +
                             at(PLAY_MS + 1200, "down down") + at(PLAY_MS + 1400, "up down");
    auto with = [&](std::string s, const char* forward, const char* turn, const char* monsters) {
        for (auto [word, key] :
             {std::pair{"FORWARD", forward}, {"TURN", turn}, {"MONSTERS", monsters}})
            for (size_t i; (i = s.find(word)) != std::string::npos;)
                s.replace(i, std::string(word).size(), key);
        return s;
    };
    const std::string defaults = stateAfter(with(play, "up", "left", "m"), "none");
    const std::string own = stateAfter(with(play, "w", "a", "x"), "own");
    EXPECT_EQ(lastOutput.find("kaputt"), lastOutput.rfind("kaputt")); // said once
    EXPECT_NE(lastOutput.find("settings.ini:7: unknown key name 'kaputt' for back"),
              std::string::npos)
        << lastOutput;
    ASSERT_FALSE(defaults.empty());
    EXPECT_EQ(field(defaults, "monstersMove"), 0);
    EXPECT_EQ(own, defaults);
    // The default keys keep their actions beside the new ones (a key loses its own
    // action only when it is given to another).
    const std::string oldKeys = stateAfter(with(play, "up", "left", "m"), "own");
    EXPECT_EQ(oldKeys, defaults);
}

} // namespace

namespace {

// 0 mutes (also while paused, where other keys rest) and is kept in settings.ini; the
// next start plays silent from the first call; 0 again unmutes at the volume kept.
TEST_F(PlayerComforts, ZeroMutesAndTheNextStartKeepsIt) {
    const std::string config = path("config");
    const auto play = [&](const std::string& script) {
        writeFile(file("script.txt"), script);
        fs::remove(file("sound.log"));
        const RunResult r =
            run("--headless --data '" TOBRALUX_DATA "' --script '" + path("script.txt") +
                    "' --sound-log '" + path("sound.log") + "'",
                "XDG_CONFIG_HOME='" + config + "'");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return readFile(file("sound.log"));
    };
    fs::create_directories(file("config/tobralux"));
    writeFile(file("config/tobralux/settings.ini"), "[sound]\nvolume = 50\n");
    const std::string first = play(at(MENU_MS, "press enter") + at(PLAY_MS + 500, "press p") +
                                   at(PLAY_MS + 700, "press 0") + at(PLAY_MS + 900, "quit"));
    EXPECT_NE(first.find(" volume 0 32\n"), std::string::npos) << first; // 50 % at the start
    EXPECT_NE(first.find(" volume 19 0\n"), std::string::npos) << first; // muted while paused
    const std::string kept = readFile(file("config/tobralux/settings.ini"));
    EXPECT_NE(kept.find("volume = 50\nmute = 1\n"), std::string::npos) << kept;
    const std::string second = play(at(MENU_MS, "press 0") + at(MENU_MS + 200, "quit"));
    EXPECT_EQ(second.find(" volume 0 32\n"), second.rfind(" volume 0 32\n")) << second;
    EXPECT_LT(second.find(" volume 0 0\n"), second.find(" volume 0 32\n")) << second;
    EXPECT_NE(readFile(file("config/tobralux/settings.ini")).find("mute = 0\n"), std::string::npos);
}

} // namespace

namespace {

// The state file names the screen and whether play stands: the title, the menu, the
// question, play, paused, the table.
TEST_F(PlayerComforts, TheStateFileNamesTheScreenAndThePause) {
    const struct {
        int ms;
        const char* action; // before the state at ms (or none)
        const char* screen;
        int paused;
    } steps[] = {
        {1000, nullptr, "title", 0},
        {MENU_MS, nullptr, "menu", 0},
        {MENU_MS + 1000, "press enter", "question", 0},
        {PLAY_MS + 500, nullptr, "play", 0},
        {PLAY_MS + 1000, "press p", "play", 1},
        {PLAY_MS + 1500, "tap 400 240", "play", 0},
        {PLAY_MS + 2000, "press f1", "play", 1},
        {PLAY_MS + 2500, "tap 400 240", "play", 0},
    };
    std::string script;
    for (const auto& s : steps) {
        if (s.action != nullptr) script += at(s.ms - 300, s.action);
        script += at(s.ms, "state " + path(std::to_string(s.ms) + ".json"));
    }
    ASSERT_EQ(runScript(script + at(PLAY_MS + 2600, "quit")).exitCode, 0) << output();
    for (const auto& s : steps) {
        const std::string json = readFile(file(std::to_string(s.ms) + ".json"));
        EXPECT_EQ(textField(json, "screen"), s.screen) << s.ms;
        EXPECT_EQ(field(json, "paused"), s.paused) << s.ms;
    }
    // The highscore table from the menu.
    ASSERT_EQ(runScript(at(MENU_MS, "press down") + at(MENU_MS + 400, "press enter") +
                        at(MENU_MS + 1000, "state " + path("table.json")) +
                        at(MENU_MS + 1100, "quit"))
                  .exitCode,
              0);
    EXPECT_EQ(textField(readFile(file("table.json")), "screen"), "table");
}

} // namespace

namespace {

// Quarter turns ([game] quarter_turns = 1): a short tap of a turn key turns by exactly 90
// degrees, left or right; a key held longer turns as long as it is held, as without the
// setting (which a keyboard player gets by default).
TEST_F(PlayerComforts, AShortTapTurnsByExactlyAQuarter) {
    const auto heading = [&](bool quarter, const char* key, int holdMs) {
        fs::create_directories(file("quarter/tobralux"));
        writeFile(file("quarter/tobralux/settings.ini"),
                  quarter ? "[game]\nquarter_turns = 1\n" : "[game]\nquarter_turns = 0\n");
        const std::string json =
            stateAfter(at(MENU_MS, "press enter") + at(PLAY_MS + 500, std::string("down ") + key) +
                           at(PLAY_MS + 500 + holdMs, std::string("up ") + key),
                       "quarter");
        return field(json, "viewAngle");
    };
    const struct {
        bool quarter;
        const char* key;
        int holdMs;
        double expected; // -1: as the same hold without the setting
    } cases[] = {
        {true, "left", 100, 90},  {true, "right", 100, 270}, {true, "left", 200, 90},
        {true, "left", 1000, -1}, {false, "left", 100, -1},
    };
    for (const auto& c : cases) {
        const double got = heading(c.quarter, c.key, c.holdMs);
        const double expected = c.expected >= 0 ? c.expected : heading(false, c.key, c.holdMs);
        EXPECT_EQ(got, expected) << (c.quarter ? "quarter turns, " : "") << c.key << " " << c.holdMs
                                 << " ms";
        if (!c.quarter) {
            EXPECT_GT(got, 0);
            EXPECT_LT(got, 45); // a tap alone turns a little
        }
    }
}

} // namespace
