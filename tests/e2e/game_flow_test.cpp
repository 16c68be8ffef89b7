// The whole game, headless, on small levels made for these tests: the backdrop
// behind the menu, START with the question screen, the clock with its music cues
// and time-out, and winning the last level.
#include "quiz/results_file.h"
#include "support/e2e_runner.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace e2e;

class GameFlow : public GameRun {
  protected:
    void SetUp() override { linkGameData(); }

    // A level of size 10 with the answer's first letter right above the start, and a
    // monster far away (or where the test puts it).
    void levels(int count, const std::string& answer,
                const std::string& monster = "m 0, 8.5, 8.5,  0") {
        std::string list;
        for (int i = 1; i <= count; ++i) {
            std::string text = "Frage " + std::to_string(i) + "\r\n;\r\n" + answer + "\r\n11";
            text += "\r\no" + std::string(answer[0] - 'A' + 1 < 10 ? " " : "") +
                    std::to_string(answer[0] - 'A' + 1) + ", 2.5, 3.5,  0," + answer[0];
            text += "\r\n" + monster;
            for (int k = 0; k <= 10; ++k)
                for (auto [x, y] : {std::pair{k, 0}, {k, 10}, {0, k}, {10, k}}) {
                    char wall[8];
                    std::snprintf(wall, sizeof wall, "%2d,%2d", x, y);
                    text += std::string("\r\n") + wall;
                }
            std::ofstream(dir_ / ("l" + std::to_string(i) + ".lev"), std::ios::binary) << text;
            list += "l" + std::to_string(i) + ".lev\r\n";
        }
        std::ofstream(dir_ / "tobralux.ini", std::ios::binary) << list;
    }

    // A headless run on the folder's own levels with a sound log.
    int run(const std::string& script) {
        return runScript(script, dir_.path().string(), "--sound-log '" + path("sound.log") + "'")
            .exitCode;
    }
    std::string state(const char* name) { return readFile(file(name)); }
    // Pixels that differ between two shots.
    int differentPixels(const char* a, const char* b) {
        const Shot one(path(a)), two(path(b));
        int n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) n += one.at(x, y) != two.at(x, y);
        return n;
    }
    // The rows the message colour (240) spans in the view.
    int messageHeight(const char* shot) {
        const Shot s(path(shot));
        int first = -1, last = -1;
        for (int y = 0; y < 480; ++y)
            if (s.count(240, 160, y, 640, y + 1) > 0) {
                if (first < 0) first = y;
                last = y;
            }
        return first < 0 ? 0 : last - first + 1;
    }
    // The length of one of the game's sounds (22050 Hz mono 16-bit, a 44-byte header).
    double soundSeconds(const char* name) {
        return static_cast<double>(fs::file_size(file(name)) - 44) / 2 / 22050;
    }

    // The lines of this folder's pack's results file (run with --pack on the folder).
    std::vector<std::string> resultsLines() {
        std::istringstream in(readFile(
            quizResultsFile(file("data-home/tobralux/results"), dir_.path().filename().string())));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Times (virtual us) of the sound log lines that match exactly.
    std::vector<long long> soundTimes(const std::string& call) {
        std::vector<long long> times;
        std::istringstream in(readFile(file("sound.log")));
        for (std::string line; std::getline(in, line);) {
            const size_t space = line.find(' ');
            if (line.substr(space + 1) == call) times.push_back(std::stoll(line.substr(0, space)));
        }
        return times;
    }
};

TEST_F(GameFlow, BackdropThenStartWithTheQuestionThenPlay) {
    levels(2, "AB");
    const int start = MENU_MS + 500;
    ASSERT_EQ(run(at(MENU_MS, "shot " + path("menu.png")) +
                  at(MENU_MS, "state " + path("menu.json")) + at(start, "press enter") +
                  at(start + 2500, "shot " + path("question.png")) +
                  at(start + 2500, "state " + path("question.json")) +
                  at(start + 6000, "state " + path("play.json")) + at(start + 6100, "quit")),
              0)
        << output();
    const std::string menu = state("menu.json");
    EXPECT_EQ(field(menu, "menuActive"), 1);
    EXPECT_EQ(field(menu, "levelNumber"), 1);
    // The backdrop: black lines on the odd rows over the view of level 1.
    const Shot shot(path("menu.png"));
    int litEven = 0;
    for (int x = 161; x < 639; x += 7) {
        EXPECT_EQ(shot.at(x, 301), 0) << x;
        litEven += shot.at(x, 300) != 0;
    }
    EXPECT_GT(litEven, 20);
    // The question screen: the text in colour 240, nothing else moving.
    const std::string question = state("question.json");
    EXPECT_EQ(field(question, "menuActive"), 0);
    EXPECT_GT(Shot(path("question.png")).count(240, 50, 50, 200, 80), 30);
    const std::string play = state("play.json");
    EXPECT_EQ(field(play, "menuActive"), 0);
    EXPECT_GT(field(play, "timeLeft"), 99.0);
    EXPECT_LT(field(play, "timeLeft"), 101.0);
}

// A tap (a finger on a tablet, a click) on the picture: through the title, on a menu
// line (that line is chosen), on the table (Enter); in play it does nothing.
TEST_F(GameFlow, TapsChooseMenuLinesAndStandForEnter) {
    levels(2, "AB");
    const int t = 3000; // the title skipped by a tap at 1 s
    const struct {
        int ms;
        const char* tap;
        int menuActive, showingHighscores, levelNumber;
    } steps[] = {
        {t, nullptr, 1, 0, 1},           // the menu, START chosen
        {t + 1000, "400 160", 1, 1, 1},  // HIGHSCORE's line: the table
        {t + 2000, "20 20", 1, 0, 1},    // a tap on the table closes it (START chosen)
        {t + 3000, "100 400", 0, 0, 1},  // beside the lines: Enter on START, the question
        {t + 10000, "300 300", 0, 0, 1}, // play: a tap changes nothing
    };
    std::string script = at(1000, "tap 320 240");
    for (const auto& s : steps) {
        if (s.tap != nullptr) script += at(s.ms - 800, std::string("tap ") + s.tap);
        script += at(s.ms, "state " + path(std::to_string(s.ms) + ".json"));
    }
    ASSERT_EQ(run(script + at(t + 10100, "quit")), 0) << output();
    for (const auto& s : steps) {
        const std::string json = state((std::to_string(s.ms) + ".json").c_str());
        EXPECT_EQ(field(json, "menuActive"), s.menuActive) << s.ms;
        EXPECT_EQ(field(json, "showingHighscores"), s.showingHighscores) << s.ms;
        EXPECT_EQ(field(json, "levelNumber"), s.levelNumber) << s.ms;
    }
    const double timeLeft = field(state((std::to_string(t + 10000) + ".json").c_str()), "timeLeft");
    EXPECT_TRUE(timeLeft > 95 && timeLeft < 101) << timeLeft; // the clock runs
}

TEST_F(GameFlow, TheClockRunsOutAfter101SecondsWithItsMusicCues) {
    levels(1, "AB");
    const int start = MENU_MS + 500;
    const int playFrom = start + 5050;
    // 'm' holds the monster, so that only the clock can end this game.
    ASSERT_EQ(run(at(start, "press enter") + at(start + 200, "press m") +
                  at(playFrom + 100500, "state " + path("before.json")) +
                  at(playFrom + 107000, "state " + path("after.json")) +
                  at(playFrom + 107100, "quit")),
              0)
        << output();
    const std::string before = state("before.json");
    EXPECT_EQ(field(before, "menuActive"), 0);
    EXPECT_LT(field(before, "timeLeft"), 1.0);
    const std::string after = state("after.json");
    EXPECT_EQ(field(after, "menuActive"), 1);
    EXPECT_EQ(field(after, "timeLeft"), 0);
    EXPECT_EQ(field(after, "pendingScore"), 0);
    EXPECT_EQ(soundTimes("play 2").size(), 1u); // the time-out sound
    // The music: at 100 s left, again at 90 and then every 9 s, once each (the latch).
    std::vector<long long> music = soundTimes("play 8");
    ASSERT_GE(music.size(), 12u);
    music.erase(music.begin()); // the backdrop's pass behind the menu
    ASSERT_EQ(music.size(), 11u);
    // The hurry-up cue once, at 15 s left: 86 s after the first cue, which rings as play
    // begins (the clock at 100 whole seconds).
    const std::vector<long long> hurry = soundTimes("play 10");
    ASSERT_EQ(hurry.size(), 1u);
    EXPECT_NEAR((hurry[0] - music[0]) / 1e6, 86.0, 0.1);
    EXPECT_NEAR((music[1] - music[0]) / 1e6, 10.0, 0.1);
    for (size_t i = 2; i < music.size(); ++i)
        EXPECT_NEAR((music[i] - music[i - 1]) / 1e6, 9.0, 0.1) << i;
    // The track lasts from each cue to the next and from the last to the time-out's
    // stop: play never falls silent, and the track is no longer than the longest gap.
    const std::vector<long long> stops = soundTimes("stop 8");
    const auto end = std::upper_bound(stops.begin(), stops.end(), music.back());
    ASSERT_NE(end, stops.end());
    music.push_back(*end);
    const double track = soundSeconds("Sounds/musik.wav");
    double longest = 0;
    for (size_t i = 1; i < music.size(); ++i) {
        const double gap = (music[i] - music[i - 1]) / 1e6;
        EXPECT_LE(gap, track + 1.0 / 60) << "silence before cue " << i;
        longest = std::max(longest, gap);
    }
    EXPECT_LT(track - longest, 0.1);
}

// The title tune lasts as long as the title: it starts with the first picture and ends
// with the last, when the backdrop's play pass behind the menu comes.
TEST_F(GameFlow, TheTitleTuneLastsAsLongAsTheTitle) {
    levels(1, "AB");
    ASSERT_EQ(run(at(MENU_MS + 500, "quit")), 0) << output();
    ASSERT_EQ(soundTimes("play 1"), std::vector<long long>{0});
    const std::vector<long long> backdrop = soundTimes("play 8");
    ASSERT_FALSE(backdrop.empty());
    EXPECT_NEAR(soundSeconds("Sounds/titel.wav"), backdrop[0] / 1e6, 0.1);
}

// The map shows the way the player faces: a mouth cut into the player's square, on the
// side of the heading (the map's rows run upwards: heading 0 is up).
TEST_F(GameFlow, TheMapShowsTheWayThePlayerFaces) {
    levels(1, "AB");
    const struct {
        const char* turn; // the key held, and how long
        int ms;
        int heading;
        int sideX, sideY; // the side of the square the mouth opens to
    } cases[] = {{"left", 0, 0, 0, -1},
                 {"left", 750, 90, -1, 0},
                 {"right", 1500, 180, 0, 1},
                 {"right", 750, 270, 1, 0}};
    const int start = MENU_MS + 500;
    const int playFrom = start + 5100;
    for (const auto& c : cases) {
        std::string script = at(start, "press enter") + at(start + 200, "press m");
        if (c.ms > 0)
            script += at(playFrom, std::string("down ") + c.turn) +
                      at(playFrom + c.ms, std::string("up ") + c.turn);
        script += at(playFrom + 2000, "state " + path("map.json")) +
                  at(playFrom + 2000, "shot " + path("map.png")) + at(playFrom + 2100, "quit");
        ASSERT_EQ(run(script), 0) << output();
        const std::string json = state("map.json");
        ASSERT_EQ(field(json, "viewAngle"), c.heading) << c.ms;
        // The player's square at the start cell (2, 2), as the map lays squares out.
        const int size = static_cast<int>(field(json, "levelSize")), cell = 150 / size;
        const int left = 5 + 2 * cell, top = 30 + (size - 2) * cell;
        const Shot shot(path("map.png"));
        int facing = 0, behind = 0;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                if (shot.at(left + x, top + y) != 0) continue;
                const int side = (2 * x - (cell - 1)) * c.sideX + (2 * y - (cell - 1)) * c.sideY;
                (side > 0 ? facing : behind) += 1;
            }
        EXPECT_GE(facing, cell / 2) << c.heading;
        EXPECT_EQ(behind, 0) << c.heading;
    }
}

// A letter that does not continue the answer plays the wrong-letter cue beside the
// swallow and shows in the word in red (palette 44); a right one neither.
TEST_F(GameFlow, AWrongLetterHasItsCueAndColour) {
    // A wrong C in the cell right of the start, the answer's A above it.
    levels(1, "AB", "m 0, 8.5, 8.5,  0\r\no 3, 3.5, 2.5,  0,C");
    const struct {
        const char* walk; // from the start into the letter's cell
        const char* word;
        size_t cues;
    } cases[] = {{"up", "A", 0}, {"right", "C", 1}};
    const int start = MENU_MS + 500;
    const int playFrom = start + 5100;
    for (const auto& c : cases) {
        fs::remove(file("sound.log")); // the log is appended to
        const bool sideways = std::string(c.walk) == "right";
        std::string script = at(start, "press enter") + at(start + 200, "press m");
        if (sideways) script += at(playFrom - 50, "down alt");
        script += at(playFrom, std::string("down ") + c.walk) +
                  at(playFrom + 450, std::string("up ") + c.walk) +
                  at(playFrom + 1000, "state " + path("ate.json")) +
                  at(playFrom + 1000, "shot " + path("ate.png")) + at(playFrom + 1100, "quit");
        ASSERT_EQ(run(script), 0) << output();
        EXPECT_NE(state("ate.json").find(std::string("\"eatenWord\": \"") + c.word + "\""),
                  std::string::npos)
            << c.walk;
        EXPECT_EQ(soundTimes("play 9").size(), c.cues) << c.walk;
        EXPECT_EQ(soundTimes("play 6").size(), 1u) << c.walk; // the swallow as ever
        // The word's line under the map: red letters only for the wrong one.
        const Shot shot(path("ate.png"));
        const int red = shot.count(44, 0, 330, 160, 380), yellow = shot.count(47, 0, 330, 160, 380);
        EXPECT_EQ(red > 0, c.cues > 0) << c.walk << " red " << red;
        EXPECT_EQ(yellow > 0, c.cues == 0) << c.walk << " yellow " << yellow;
    }
}

// F1 (or f) shows the question again at any time of play: the clock stands still until
// it is pressed again; F1 works as f does.
TEST_F(GameFlow, TheQuestionCanBeShownAgainWithTheClockStandingStill) {
    levels(1, "AB");
    const int start = MENU_MS + 500;
    const int playFrom = start + 5100;
    for (const char* key : {"f", "f1"}) {
        ASSERT_EQ(run(at(start, "press enter") + at(start + 200, "press m") +
                      at(playFrom + 1000, std::string("press ") + key) +
                      at(playFrom + 1100, "state " + path("shown.json")) +
                      at(playFrom + 9100, "state " + path("still.json")) +
                      at(playFrom + 9200, std::string("press ") + key) +
                      at(playFrom + 12200, "state " + path("again.json")) +
                      at(playFrom + 12300, "quit")),
                  0)
            << output();
        const double shown = field(state("shown.json"), "timeLeft");
        EXPECT_EQ(field(state("still.json"), "timeLeft"), shown) << key;
        EXPECT_NEAR(field(state("again.json"), "timeLeft"), shown - 3.0, 0.2) << key;
        EXPECT_EQ(field(state("again.json"), "menuActive"), 0);
    }
}

TEST_F(GameFlow, SolvingTheOnlyLevelWinsTheGame) {
    levels(1, "A");
    const int start = MENU_MS + 500;
    const int playFrom = start + 5100;
    ASSERT_EQ(run(at(start, "press enter") + at(playFrom, "down up") + at(playFrom + 700, "up up") +
                  at(playFrom + 1000, "state " + path("won.json")) +
                  at(playFrom + 1500, "shot " + path("sparks1.png")) +
                  at(playFrom + 2500, "shot " + path("sparks2.png")) +
                  at(playFrom + 4700, "shot " + path("still1.png")) +
                  at(playFrom + 5200, "shot " + path("still2.png")) +
                  at(playFrom + 6000, "state " + path("menu.json")) + at(playFrom + 6100, "quit")),
              0)
        << output();
    EXPECT_EQ(soundTimes("play 5").size(), 1u); // "Spiel gewonnen", not "Richtig!"
    EXPECT_TRUE(soundTimes("play 4").empty());
    // Fireworks over the view for a few seconds, then the picture stands still.
    EXPECT_GT(differentPixels("sparks1.png", "sparks2.png"), 500);
    EXPECT_EQ(differentPixels("still1.png", "still2.png"), 0);
    EXPECT_GE(messageHeight("still1.png"), 24); // the large letters
    const std::string menu = state("menu.json");
    EXPECT_EQ(field(menu, "menuActive"), 1);
    EXPECT_GE(field(menu, "pendingScore"), 95);
    EXPECT_EQ(field(menu, "enteringHighscore"), 1);
    EXPECT_NE(menu.find("\"eatenWord\": \"A\""), std::string::npos);
}

TEST_F(GameFlow, SolvingALevelThatIsNotTheLastGoesOn) {
    levels(2, "A");
    const int start = MENU_MS + 500;
    const int playFrom = start + 5100;
    ASSERT_EQ(run(at(start, "press enter") + at(playFrom, "down up") + at(playFrom + 700, "up up") +
                  at(playFrom + 1500, "shot " + path("right1.png")) +
                  at(playFrom + 2500, "shot " + path("right2.png")) +
                  at(playFrom + 11000, "state " + path("next.json")) +
                  at(playFrom + 11100, "quit")),
              0);
    EXPECT_EQ(soundTimes("play 4").size(), 1u); // "Richtig!"
    // In large letters, standing still (fireworks are for the won game).
    EXPECT_GE(messageHeight("right1.png"), 24);
    EXPECT_EQ(differentPixels("right1.png", "right2.png"), 0);
    const std::string next = state("next.json");
    EXPECT_EQ(field(next, "levelNumber"), 2);
    EXPECT_EQ(field(next, "menuActive"), 0);
    EXPECT_GE(field(next, "score"), 95);
}

// Escape and the window's close button act at once while a message stands: the run ends
// within the pass, not after the message's five seconds.
TEST_F(GameFlow, EscapeOrCloseDuringRichtigEndsTheGameAtOnce) {
    levels(2, "A");
    const int start = MENU_MS + 500;
    const int playFrom = start + 5100;
    for (const char* end : {"press esc", "close"}) {
        std::remove(path("late.json").c_str());
        std::remove(path("sound.log").c_str());
        ASSERT_EQ(run(at(start, "press enter") + at(playFrom, "down up") +
                      at(playFrom + 700, "up up") +
                      at(playFrom + 1000, "state " + path("msg.json")) + at(playFrom + 1500, end) +
                      at(playFrom + 1600, "state " + path("late.json"))),
                  0)
            << end << output();
        ASSERT_EQ(soundTimes("play 4").size(), 1u) << end; // "Richtig!" stands
        EXPECT_EQ(field(state("msg.json"), "levelNumber"), 1) << end;
        // The run was over before the next pass: nothing after the key was carried out.
        EXPECT_FALSE(fs::exists(file("late.json"))) << end;
    }
}

// The list ends in an empty line, a missing level and a line of blanks: solving the
// one playable level wins the game, and its score enters the table.
TEST_F(GameFlow, TheEndOfTheListWinsTheGameAndKeepsTheScore) {
    levels(1, "A");
    writeFile(file("tobralux.ini"), "l1.lev\r\n\r\nmissing.lev\r\n   \r\n");
    fs::copy_file(fs::path(TOBRALUX_DATA) / "highscr.txt", dir_ / "highscr.txt");
    const int start = MENU_MS + 500;
    const int playFrom = start + 5100;
    std::string script = at(start, "press enter") + at(playFrom, "down up") +
                         at(playFrom + 700, "up up") +
                         at(playFrom + 1000, "shot " + path("won.png"));
    int t = playFrom + 6000;
    for (const char* key : {"up", "enter"}) script += at(t += 500, std::string("press ") + key);
    script += at(t += 600, "state " + path("menu.json"));
    script += at(t += 100, "quit");
    ASSERT_EQ(run(script), 0) << output();
    EXPECT_EQ(soundTimes("play 5").size(), 1u) << output(); // "Spiel gewonnen"
    EXPECT_TRUE(soundTimes("play 4").empty());
    EXPECT_GT(Shot(path("won.png")).count(240, 210, 240, 460, 270), 30); // the message
    // The new name enters at the top of the table; the HUD under the message shows the
    // whole word.
    const std::string table = readFile(file("highscr.txt"));
    EXPECT_EQ(table.substr(0, 5), "B..\r\n") << table;
    const std::string menu = state("menu.json");
    EXPECT_EQ(field(menu, "menuActive"), 1);
    EXPECT_EQ(field(menu, "pendingScore"), -1);
    // The missing level is said once, not again at the end of the game.
    const std::string out = output();
    const std::string said = "level 3 cannot be played";
    EXPECT_NE(out.find(said), std::string::npos) << out;
    EXPECT_EQ(out.find(said), out.rfind(said)) << out;
}

// Lines of 98 characters with CR LF: the CR does not push them over the 99-character
// pieces, so a question line stays one line and a list line counts one level.
TEST_F(GameFlow, NinetyEightCharacterLinesWithCrLfStayOneLine) {
    levels(1, "A");
    std::string level = readFile(file("l1.lev"));
    level.replace(0, level.find("\r\n"), "Frage" + std::string(93, ' '));
    level.insert(level.find("\r\n") + 2, "Zweite Zeile\r\n");
    writeFile(file("l1.lev"), level);
    writeFile(file("tobralux.ini"), "l1.lev" + std::string(92, ' ') + "\r\n");
    const int start = MENU_MS + 500;
    ASSERT_EQ(run(at(MENU_MS, "state " + path("menu.json")) + at(start, "press enter") +
                  at(start + 2500, "shot " + path("question.png")) + at(start + 2600, "quit")),
              0)
        << output();
    EXPECT_EQ(field(state("menu.json"), "levelCount"), 1);
    // The second question line stands at y = 100, the next line's place after the first.
    const Shot shot(path("question.png"));
    EXPECT_GT(shot.count(240, 50, 75, 300, 125), 30);
    EXPECT_EQ(shot.count(240, 50, 130, 300, 200), 0);
}

TEST_F(GameFlow, AMonsterThatWalksIntoThePlayerKills) {
    // The monster stands three cells east of the start, heading 270 (+x) ... turned
    // to walk west (heading 90) straight at the player.
    levels(1, "AB", "m 0, 5.5, 2.5,  0");
    std::string text = readFile(dir_ / "l1.lev");
    text.replace(text.find("m 0, 5.5, 2.5,  0"), 17, "m 0, 5.5, 2.5, 90");
    std::ofstream(dir_ / "l1.lev", std::ios::binary) << text;
    const int start = MENU_MS + 500;
    ASSERT_EQ(run(at(start, "press enter") + at(start + 5100, "shot " + path("monster.png")) +
                  at(start + 12000, "state " + path("dead.json")) + at(start + 12100, "quit")),
              0);
    EXPECT_EQ(soundTimes("play 3").size(), 1u);
    const std::string dead = state("dead.json");
    EXPECT_EQ(field(dead, "menuActive"), 1);
    EXPECT_EQ(field(dead, "pendingScore"), 0);
    EXPECT_GT(field(dead, "timeLeft"), 90); // not the clock
}

// In learning mode a monster's touch starts the level again; after the second the answer
// is shown and the next question follows; the run ends with the pupil's letters, the
// results screen and a line per question in the results file, never in GAME OVER.
TEST_F(GameFlow, InLearningModeAMonsterRestartsTheLevelAndTheRunEndsWithItsResults) {
    levels(2, "AB", "m 0, 5.5, 2.5, 90"); // the monster walks west at the player
    std::ofstream(dir_ / "lernmodus.txt") << "";
    const int start = MENU_MS + 500, end = start + 120000;
    std::string script = at(start, "press enter");
    for (int t = start + 1000; t < end; t += 1000)
        script += at(t, "state " + path("s" + std::to_string(t) + ".json"));
    script += at(end, "press t") + at(end + 200, "press o") + at(end + 400, "press m") +
              at(end + 600, "press enter") + at(end + 1200, "shot " + path("results.png")) +
              at(end + 1300, "quit");
    ASSERT_EQ(runScript(script, dir_.path().string(),
                        "--pack '" + path("") + "' --sound-log '" + path("sound.log") + "'")
                  .exitCode,
              0)
        << output();
    EXPECT_EQ(soundTimes("play 3").size(), 4u); // two touches on each level
    // The levels played, one sample a second: 1 (again after the first touch), then 2.
    std::vector<int> levelsSeen;
    for (int t = start + 1000; t < end; t += 1000) {
        const std::string s = state(("s" + std::to_string(t) + ".json").c_str());
        if (field(s, "menuActive") == 1) break;
        EXPECT_EQ(field(s, "score"), 0);
        if (field(s, "timeLeft") == 0) continue;  // a question or a message
        EXPECT_GT(field(s, "timeLeft"), 85) << t; // the clock fresh each try
        if (levelsSeen.empty() || levelsSeen.back() != field(s, "levelNumber"))
            levelsSeen.push_back(static_cast<int>(field(s, "levelNumber")));
    }
    EXPECT_EQ(levelsSeen, (std::vector<int>{1, 2}));
    const Shot results(path("results.png"));
    EXPECT_GT(results.count(0, 0, 0, 640, 480), 640 * 480 * 9 / 10);
    // A line per question: not solved, two tries, a few seconds each, no wrong letter.
    const std::vector<std::string> rows = resultsLines();
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 1; i <= 2; ++i) {
        const std::string& row = rows[i];
        EXPECT_NE(row.find(";TOM;Frage " + std::to_string(i) + ";AB;nein;2;"), std::string::npos)
            << row;
        const std::vector<std::string> f = resultsFields(row.substr(0, row.size() - 1));
        ASSERT_EQ(f.size(), RESULTS_COLUMN_COUNT) << row;
        EXPECT_EQ(f[8] + f[9] + f[10] + f[11], "000") << row; // no wrong letter, no points
        EXPECT_EQ(f[14], REASON_MONSTER) << row;
        EXPECT_EQ(f[12], resultsFields(rows[1].substr(0, rows[1].size() - 1))[12]); // one run
    }
}

// The how-to page stands between START and the first question of a game (in a window,
// or headless with --how-to), once per start of the program; Enter goes on to the
// question. A test-play (--level) goes straight to its question.
TEST_F(GameFlow, TheHowToPageComesBeforeTheFirstGameOnly) {
    levels(1, "A");
    const int start = MENU_MS + 500;
    const std::string page =
        at(start + 600, "state " + path("page.json")) + at(start + 600, "shot " + path("page.png"));
    // Shown: the panel's frame and title; Enter goes on to the question, then play.
    ASSERT_EQ(runScript(at(start, "press enter") + page + at(start + 1000, "press enter") +
                            at(start + 3000, "state " + path("question.json")) +
                            at(start + 7000, "state " + path("play.json")) +
                            at(start + 7100, "press esc"),
                        dir_.path().string(), "--how-to")
                  .exitCode,
              0)
        << output();
    EXPECT_EQ(field(state("page.json"), "menuActive"), 1);
    const Shot shot(path("page.png"));
    EXPECT_GT(shot.count(49, 20, 25, 620, 27), 500);    // the frame's top
    EXPECT_GT(shot.count(48, 40, 70, 400, 110), 200);   // "So wird gespielt"
    EXPECT_GT(shot.count(0, 30, 100, 600, 360), 50000); // the black panel
    EXPECT_EQ(field(state("question.json"), "menuActive"), 0);
    EXPECT_EQ(field(state("play.json"), "menuActive"), 0);
    EXPECT_LT(field(state("play.json"), "timeLeft"), 101);
    // Without --how-to (the scripts' default) START shows the question at once.
    fs::remove(file("page.json"));
    ASSERT_EQ(
        runScript(at(start, "press enter") + page + at(start + 700, "quit"), dir_.path().string())
            .exitCode,
        0);
    EXPECT_EQ(field(state("page.json"), "menuActive"), 0);
    // A second game of the same program run: no page. The first game ends by time-out
    // with 'm' holding the monster; the name entry; then START again.
    const int second = start + 1000 + 5000 + 101000 + 5000 + 1500;
    ASSERT_EQ(
        runScript(at(start, "press enter") + at(start + 1000, "press enter") +
                      at(start + 1300, "press m") + at(second - 1000, "press enter") +
                      at(second, "state " + path("menu.json")) + at(second + 100, "press enter") +
                      at(second + 700, "state " + path("again.json")) + at(second + 800, "quit"),
                  dir_.path().string(), "--how-to")
            .exitCode,
        0)
        << output();
    EXPECT_EQ(field(state("menu.json"), "menuActive"), 1);
    EXPECT_EQ(field(state("menu.json"), "enteringHighscore"), 0);
    EXPECT_EQ(field(state("again.json"), "menuActive"), 0); // the question at once
    // A test-play: its question straight away.
    fs::remove(file("page.json"));
    writeFile(file("script.txt"), at(600, "state " + path("page.json")) + at(700, "quit"));
    GameRun::run("--headless --how-to --data '" + dir_.path().string() + "' --level '" +
                 path("l1.lev") + "' --script '" + path("script.txt") + "'");
    EXPECT_EQ(field(state("page.json"), "menuActive"), 0) << output();
}

// Enter, Space or a pad's Start during the title go straight to the menu (within
// 0.2 s); without a key the title plays to its end; the close button is answered at once.
TEST_F(GameFlow, TheTitleCanBeSkipped) {
    levels(2, "A");
    for (const char* action : {"press enter", "press space", "pad down start"}) {
        ASSERT_EQ(
            run(at(1000, action) + at(1200, "state " + path("skipped.json")) + at(1300, "quit")), 0)
            << output();
        const std::string skipped = state("skipped.json");
        EXPECT_EQ(field(skipped, "menuActive"), 1) << action;
        EXPECT_EQ(field(skipped, "menuSelection"), 1) << action; // the key did not choose START
    }
    ASSERT_EQ(run(at(5000, "state " + path("title.json")) + at(5100, "quit")), 0) << output();
    EXPECT_EQ(field(state("title.json"), "menuActive"), 0);
    // The close button 1 s into the title (headless, the answer is Yes): the run ends
    // then, not after the title.
    fs::remove(file("title.json"));
    ASSERT_EQ(run(at(1000, "close") + at(1300, "state " + path("title.json")) + at(20000, "quit")),
              0)
        << output();
    EXPECT_FALSE(fs::exists(file("title.json")));
}

// One press, one step: a Down held 150 ms moves the menu by one (held longer it repeats
// after 400 ms); ten taps of 60 ms with 50 ms gaps move the entry's letter ten steps.
TEST_F(GameFlow, EachPressIsOneStepAndAHeldArrowRepeats) {
    const struct {
        int heldMs;
        int selection;
    } holds[] = {{150, 2}, {460, 3}, {60, 2}};
    levels(2, "A");
    fs::copy_file(fs::path(TOBRALUX_DATA) / "highscr.txt", dir_ / "highscr.txt");
    for (const auto& h : holds) {
        const int t = MENU_MS + 500;
        ASSERT_EQ(run(at(t, "down down") + at(t + h.heldMs, "up down") +
                      at(t + 1000, "state " + path("menu.json")) + at(t + 1100, "quit")),
                  0)
            << output();
        EXPECT_EQ(field(state("menu.json"), "menuSelection"), h.selection) << h.heldMs << " ms";
    }
    const int start = MENU_MS + 500, playFrom = start + 5100;
    std::string script = at(start, "press enter") + at(start + 200, "press m") +
                         at(playFrom, "down up") + at(playFrom + 700, "up up");
    int t = playFrom + 5600 + 5100 + 101500 + 5200 + 500;
    for (int tap = 0; tap < 10; ++tap, t += 110) script += at(t, "down up") + at(t + 60, "up up");
    script += at(t + 300, "press enter") + at(t + 1000, "quit");
    ASSERT_EQ(run(script), 0) << output();
    const std::string table = readFile(dir_ / "highscr.txt");
    EXPECT_EQ(table.substr(0, 3), "K..") << table; // A and ten steps on
}

// Typed letters fill the name place by place, Backspace goes back one; m and s typed
// there leave the monsters alone.
TEST_F(GameFlow, TypedLettersEnterAName) {
    levels(2, "A");
    fs::copy_file(fs::path(TOBRALUX_DATA) / "highscr.txt", dir_ / "highscr.txt");
    const int start = MENU_MS + 500, playFrom = start + 5100;
    std::string script = at(start, "press enter") + at(start + 200, "press m") +
                         at(playFrom, "down up") + at(playFrom + 700, "up up");
    int t = playFrom + 5600 + 5100 + 101500 + 5200 + 500;
    for (const char* key : {"z", "o", "backspace", "q", "m", "s"})
        script += at(t += 200, std::string("press ") + key);
    script += at(t += 200, "state " + path("entry.json"));
    t += 200;
    script += at(t, "press enter") + at(t + 1000, "quit");
    ASSERT_EQ(run(script), 0) << output();
    EXPECT_EQ(readFile(dir_ / "highscr.txt").substr(0, 5), "ZQS\r\n");
    const std::string entry = state("entry.json");
    EXPECT_EQ(field(entry, "enteringHighscore"), 1);
    EXPECT_EQ(field(entry, "monstersMove"), 0); // as the m in play left them
    EXPECT_EQ(field(entry, "altMonsterModel"), 0);
}

// A pack played as a quiz asks every question: a time-out on question 1 shows its
// answer and question 2 follows (no GAME OVER); solving it wins; the results hold two
// rows, points only for the solved one.
TEST_F(GameFlow, AQuizRunAsksEveryQuestion) {
    levels(2, "A");
    writeFile(dir_ / "monster-anhalten.txt", "m\r\n"); // the pack lets m hold the monsters
    const int start = MENU_MS + 500, playFrom = start + 5100;
    const int second = playFrom + 101000 + 5000 + 5100; // after the answer and the question
    std::string script = at(start, "press enter") + at(start + 200, "press m") +
                         at(playFrom + 103000, "state " + path("answer.json")) +
                         at(second + 300, "state " + path("second.json")) +
                         at(second + 500, "down up") + at(second + 1200, "up up");
    int t = second + 1200 + 5000 + 800;
    for (const char* key : {"t", "o", "m"}) script += at(t += 200, std::string("press ") + key);
    t += 300;
    script += at(t, "press enter") + at(t + 1000, "quit");
    writeFile(file("script.txt"), script);
    const RunResult r = GameRun::run("--headless --pack '" + dir_.path().string() + "' --data '" +
                                     dir_.path().string() + "' --script '" + path("script.txt") +
                                     "' --sound-log '" + path("sound.log") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string answer = state("answer.json"), next = state("second.json");
    EXPECT_EQ(field(answer, "menuActive"), 0); // the answer over the view, not GAME OVER
    EXPECT_EQ(field(answer, "score"), 0);
    EXPECT_EQ(field(next, "levelNumber"), 2);
    EXPECT_EQ(field(next, "menuActive"), 0);
    EXPECT_EQ(soundTimes("play 2").size(), 1u); // the one time-out
    EXPECT_EQ(soundTimes("play 5").size(), 1u); // "Spiel gewonnen"
    // The results: question 1 not solved in one try of 101 s, question 2 solved.
    const std::vector<std::string> lines = resultsLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find(";TOM;Frage 1;A;nein;1;101;0"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(";TOM;Frage 2;A;ja;1;"), std::string::npos) << lines[2];
}

// Esc in a quiz asks "Quiz beenden?" with the clock standing; Esc goes on, the clock
// running again; the game's own levels end at Esc as they always did.
TEST_F(GameFlow, EscInAQuizAsksAndEscAgainGoesOn) {
    levels(2, "A");
    const int start = MENU_MS + 500, playFrom = start + 5100, esc = playFrom + 2000;
    writeFile(file("script.txt"),
              at(start, "press enter") + at(esc, "press esc") +
                  at(esc + 500, "state " + path("asked.json")) +
                  at(esc + 500, "shot " + path("asked.png")) +
                  at(esc + 3500, "state " + path("later.json")) + at(esc + 3600, "press esc") +
                  at(esc + 5600, "state " + path("on.json")) + at(esc + 6000, "quit"));
    const RunResult r =
        GameRun::run("--headless --pack '" + dir_.path().string() + "' --data '" +
                     dir_.path().string() + "' --script '" + path("script.txt") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string asked = state("asked.json"), later = state("later.json"),
                      on = state("on.json");
    EXPECT_EQ(field(asked, "timeLeft"), field(later, "timeLeft"));           // the clock stands
    EXPECT_NEAR(field(later, "timeLeft") - field(on, "timeLeft"), 2.0, 0.1); // runs again
    EXPECT_EQ(field(on, "levelNumber"), 1);
    const Shot shot(path("asked.png"));
    EXPECT_GT(shot.count(240, 160, 200, 639, 280), 100); // "Quiz beenden?" and its keys
    // The game's own levels: Esc ends at once.
    writeFile(file("script.txt"), at(start, "press enter") + at(esc, "press esc") +
                                      at(esc + 1000, "state " + path("own.json")) +
                                      at(esc + 3000, "quit"));
    const RunResult own = GameRun::run("--headless --data '" + dir_.path().string() +
                                       "' --script '" + path("script.txt") + "'");
    ASSERT_EQ(own.exitCode, 0) << own.output;
    EXPECT_FALSE(fs::exists(file("own.json"))); // it ended before
}

// A quiz run names the pupil in every row: --name gives the name; the rows say why each
// question ended (solved, a monster, the clock, left with Esc) and share one run id.
TEST_F(GameFlow, EveryRowOfAQuizRunNamesThePupilAndWhyTheQuestionEnded) {
    levels(4, "A");
    writeFile(dir_ / "monster-anhalten.txt", "m\r\n"); // m may hold the monsters
    // Level 2's monster stands beside the start and walks at the player.
    std::string two = readFile(dir_ / "l2.lev");
    two.replace(two.find("m 0, 8.5, 8.5,  0"), 17, "m 0, 3.5, 2.5, 90");
    writeFile(dir_ / "l2.lev", two);
    const int start = MENU_MS + 500, playFrom = start + 5100, second = playFrom + 700 + 10100;
    // Level 1 solved; level 2 lost to the monster; then the monsters held and level 3 runs
    // out of time; level 4 left with Esc and Enter.
    const std::string script = at(start, "press enter") + at(playFrom, "down up") +
                               at(playFrom + 700, "up up") + at(second + 6000, "press m") +
                               at(second + 150000, "state " + path("fourth.json")) +
                               at(second + 150000, "press esc") +
                               at(second + 150500, "press enter") + at(second + 152000, "quit");
    writeFile(file("script.txt"), script);
    const RunResult r = GameRun::run("--headless --name ' Lea   Maier ' --pack '" +
                                     dir_.path().string() + "' --data '" + dir_.path().string() +
                                     "' --script '" + path("script.txt") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(field(state("fourth.json"), "levelNumber"), 4);
    const std::vector<std::string> lines = resultsLines();
    ASSERT_EQ(lines.size(), 5u);
    const char* const reasons[] = {REASON_SOLVED, REASON_MONSTER, REASON_TIME, REASON_LEFT};
    std::set<std::string> runs;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> f = resultsFields(lines[i].substr(0, lines[i].size() - 1));
        ASSERT_EQ(f.size(), RESULTS_COLUMN_COUNT) << lines[i];
        EXPECT_EQ(f[2], "Lea Maier") << lines[i];
        EXPECT_EQ(f[3], "Frage " + std::to_string(i)) << lines[i];
        EXPECT_EQ(f[14], reasons[i - 1]) << lines[i];
        runs.insert(f[12]);
    }
    EXPECT_EQ(runs.size(), 1u);
    // A name outside the rule is refused before anything starts.
    for (const char* bad : {"''", "'Lea;Maier'", "'=1+1'", "'einundzwanzig Zeichen'"}) {
        const RunResult refused = GameRun::run("--headless --name " + std::string(bad) +
                                               " --pack '" + dir_.path().string() + "'");
        EXPECT_EQ(refused.exitCode, 2) << bad;
        EXPECT_NE(refused.output.find("a name is 1 to 20 letters"), std::string::npos)
            << refused.output;
    }
}

// Without --name a window asks "Wie heißt du?" before the first question (headless only
// with --ask-name): the name typed is in the rows and is offered first the next time.
TEST_F(GameFlow, AQuizRunAsksThePupilsNameOnceAndOffersItAgain) {
    levels(2, "A");
    const int start = MENU_MS + 500;
    std::string script = at(start, "press enter") + at(start + 600, "shot " + path("name.png")) +
                         at(start + 600, "state " + path("name.json"));
    int t = start + 700;
    for (const char* key : {"l", "e", "a", "space", "f", "p"})
        script += at(t += 150, std::string("press ") + key);
    t += 300;
    script += at(t, "press enter") + at(t + 1000, "state " + path("question.json")) +
              at(t + 6100, "press esc") + at(t + 6400, "press enter") + at(t + 7000, "quit");
    writeFile(file("script.txt"), script);
    const std::string args = "--headless --pack '" + dir_.path().string() + "' --data '" +
                             dir_.path().string() + "' --script '" + path("script.txt") + "'";
    ASSERT_EQ(GameRun::run(args + " --ask-name").exitCode, 0) << output();
    EXPECT_EQ(field(state("name.json"), "menuActive"), 1);
    EXPECT_EQ(field(state("question.json"), "menuActive"), 0);          // then the question
    EXPECT_GT(Shot(path("name.png")).count(49, 0, 100, 640, 170), 100); // "Wie heißt du?"
    std::vector<std::string> lines = resultsLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(";lea fp;Frage 1;"), std::string::npos) << lines[1];
    // The next start offers the name: Enter takes it. Without --ask-name a headless run
    // asks nothing and the rows have the letters as before ("---" when left early).
    fs::remove_all(file("data-home/tobralux/results"));
    script = at(start, "press enter") + at(start + 700, "press enter") +
             at(start + 700 + 300 + 6100, "press esc") +
             at(start + 700 + 300 + 6400, "press enter") + at(start + 8000, "quit");
    writeFile(file("script.txt"), script);
    ASSERT_EQ(GameRun::run(args + " --ask-name").exitCode, 0) << output();
    lines = resultsLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(";lea fp;Frage 1;"), std::string::npos) << lines[1];
    fs::remove_all(file("data-home/tobralux/results"));
    ASSERT_EQ(GameRun::run(args).exitCode, 0) << output();
    lines = resultsLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(";'---;Frage 1;"), std::string::npos) << lines[1];
}

// A quiz left with Escape and Enter (or the close button) in play keeps the questions
// reached, its try ended, under the name "---"; a results file that cannot be written is
// said at the top of the results screen.
TEST_F(GameFlow, AQuizLeftEarlyKeepsItsQuestionsAndAFailedSaveIsSaid) {
    levels(2, "A");
    const std::string pack = "--pack '" + dir_.path().string() + "' --data '" +
                             dir_.path().string() + "' --script '" + path("script.txt") + "'";
    const int start = MENU_MS + 500, playFrom = start + 5100;
    for (const char* leave : {"press esc", "close"}) {
        fs::remove_all(file("data-home/tobralux/results"));
        writeFile(file("script.txt"), at(start, "press enter") + at(playFrom + 3000, leave) +
                                          at(playFrom + 3000, "press enter") +
                                          at(playFrom + 4000, "quit"));
        ASSERT_EQ(GameRun::run("--headless " + pack).exitCode, 0) << output();
        const std::string text = readFile(
            quizResultsFile(file("data-home/tobralux/results"), dir_.path().filename().string()));
        EXPECT_NE(text.find(";'---;Frage 1;A;nein;1;3;0;0;0;;"), std::string::npos)
            << leave << text;
        EXPECT_NE(text.find(";verlassen;"), std::string::npos) << leave << text;
        EXPECT_EQ(text.find("Frage 2"), std::string::npos);
    }
    // Opened and closed before a question was shown (Esc on the title, the menu's close):
    // no row, no file.
    for (const auto& [when, leave] :
         {std::pair{1000, "press esc"}, {MENU_MS + 200, "press esc"}, {MENU_MS + 200, "close"}}) {
        fs::remove_all(file("data-home/tobralux/results"));
        writeFile(file("script.txt"), at(when, leave) + at(when + 1000, "quit"));
        ASSERT_EQ(GameRun::run("--headless " + pack).exitCode, 0) << output();
        EXPECT_FALSE(fs::exists(
            quizResultsFile(file("data-home/tobralux/results"), dir_.path().filename().string())))
            << leave << " at " << when;
    }
    // The results folder is a file: the run ends with its results screen all the same,
    // the reason in German at its top (highlight colour).
    fs::remove_all(file("data-home/tobralux/results"));
    fs::create_directories(file("data-home/tobralux"));
    writeFile(file("data-home/tobralux/results"), "kein Ordner");
    const int second = playFrom + 700 + 10100;
    std::string script = at(start, "press enter") + at(playFrom, "down up") +
                         at(playFrom + 700, "up up") + at(second, "down up") +
                         at(second + 700, "up up");
    int t = second + 700 + 5800;
    for (const char* key : {"t", "o", "m"}) script += at(t += 200, std::string("press ") + key);
    t += 300;
    script +=
        at(t, "press enter") + at(t + 800, "shot " + path("results.png")) + at(t + 900, "quit");
    writeFile(file("script.txt"), script);
    const RunResult r = GameRun::run("--headless " + pack);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("results"), std::string::npos) << r.output; // stderr names it
    const Shot shot(path("results.png"));
    EXPECT_GT(shot.count(48, 24, 28, 620, 48), 100); // "Nicht gespeichert: …"
    EXPECT_GT(shot.count(48, 24, 52, 620, 72), 100); // "Ergebnis: 2 von 2 gelöst, …"
}

TEST_F(GameFlow, AGoodScoreEntersTheTableAsABC) {
    levels(2, "A");
    fs::copy_file(fs::path(TOBRALUX_DATA) / "highscr.txt", dir_ / "highscr.txt");
    const int start = MENU_MS + 500;
    const int playFrom = start + 5100;
    // Level 1 solved at once (about 100 points); level 2 runs out of time, with the
    // monster held by 'm'.
    std::string script = at(start, "press enter") + at(start + 200, "press m") +
                         at(playFrom, "down up") + at(playFrom + 700, "up up");
    const int over = playFrom + 5600 + 5100 + 101500 + 5200; // message, question, clock, message
    int t = over + 500;
    script += at(t, "shot " + path("entry.png"));
    for (const char* key : {"right", "up", "right", "up", "enter"})
        script += at(t += 500, std::string("press ") + key);
    script += at(t += 600, "press down"); // the menu: HIGHSCORE
    script += at(t += 500, "press enter");
    t += 500;
    script += at(t, "shot " + path("table.png"));
    script += at(t, "state " + path("table.json"));
    script += at(t += 100, "quit");
    ASSERT_EQ(run(script), 0) << output();
    const std::string table = readFile(dir_ / "highscr.txt");
    EXPECT_EQ(table.substr(0, 5), "ABC\r\n") << table;
    EXPECT_GE(std::stoi(table.substr(5)), 95);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 20);
    const std::string json = state("table.json");
    EXPECT_EQ(field(json, "showingHighscores"), 1);
    EXPECT_EQ(field(json, "enteringHighscore"), 0);
    EXPECT_EQ(field(json, "pendingScore"), -1);
    // The table is drawn in colour 49 at (300, 70 + 35 k).
    EXPECT_GT(Shot(path("table.png")).count(49, 300, 70, 460, 110), 50);
}

// A table that cannot be written (here its lock cannot be made): the entry is said to be
// missing on the screen, in German, and the game goes on to the menu; the table is as it was.
TEST_F(GameFlow, AnEntryThatCannotBeWrittenIsSaidOnScreen) {
    levels(2, "A");
    fs::copy_file(fs::path(TOBRALUX_DATA) / "highscr.txt", dir_ / "highscr.txt");
    fs::create_directory(dir_ / ".highscr.txt.lock");
    const std::string before = readFile(dir_ / "highscr.txt");
    const int start = MENU_MS + 500, playFrom = start + 5100;
    std::string script = at(start, "press enter") + at(start + 200, "press m") +
                         at(playFrom, "down up") + at(playFrom + 700, "up up");
    int t = playFrom + 5600 + 5100 + 101500 + 5200 + 500;
    for (const char* key : {"right", "up", "right", "up", "enter"})
        script += at(t += 500, std::string("press ") + key);
    script += at(t + 1500, "shot " + path("said.png"));
    script += at(t + 8000, "state " + path("menu.json"));
    script += at(t + 8100, "quit");
    ASSERT_EQ(run(script), 0) << output();
    EXPECT_NE(output().find(".highscr.txt.lock"), std::string::npos) << output();
    EXPECT_EQ(readFile(dir_ / "highscr.txt"), before);
    EXPECT_GT(Shot(path("said.png")).count(240, 40, 180, 600, 260), 200); // the two lines
    EXPECT_EQ(field(state("menu.json"), "menuActive"), 1);
}

} // namespace

namespace {

// The mazes change their look every five levels and come round again after twenty: one
// level file played as level 1, 6, 11, 16 and 21 (--level-from) shows four different
// walls and skies in its view, and level 21 exactly level 1's picture.
TEST_F(GameFlow, EveryFiveLevelsTheMazeLooksDifferent) {
    levels(21, "AB");
    std::vector<std::string> shots;
    for (const int level : {1, 6, 11, 16, 21}) {
        const std::string shot = "level" + std::to_string(level) + ".png";
        ASSERT_EQ(runScript(at(6000, "shot " + path(shot)) + at(6100, "quit"), dir_.path().string(),
                            "--level-from " + std::to_string(level))
                      .exitCode,
                  0)
            << output();
        shots.push_back(shot);
    }
    // The view (right of the map and HUD) differs between any two looks.
    const auto viewDiffers = [this](const std::string& a, const std::string& b) {
        const Shot one(path(a)), two(path(b));
        int n = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 160; x < 640; ++x) n += one.at(x, y) != two.at(x, y);
        return n;
    };
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = i + 1; j < 4; ++j)
            EXPECT_GT(viewDiffers(shots[i], shots[j]), 20000) << shots[i] << " " << shots[j];
    EXPECT_EQ(differentPixels("level1.png", "level21.png"), 0);
    EXPECT_EQ(readFile(file("level1.png")), readFile(file("level21.png"))); // the palette too
}

} // namespace
