// A quiz from a list of questions: the sample file becomes a pack that levelcheck
// passes and that a headless run plays to "Spiel gewonnen"; the same seed gives the
// same files; bad input leaves no pack behind.
#include "levelfile/level_list_text.h"
#include "quiz/results_overview.h"
#include "support/e2e_runner.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using namespace e2e;

class QuizRun : public GameRun {
  protected:
    // A shell command line; its output goes to tool.txt.
    int shell(const std::string& command) const {
        const int status =
            std::system(("(" + command + ") > '" + path("tool.txt") + "' 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int tool(const std::string& program, const std::string& args) const {
        return shell("'" + program + "' " + args);
    }
    int quiz(const std::string& args) const { return tool(TOBRALUX_QUIZ, args); }
    std::string toolOutput() const { return readFile(file("tool.txt")); }
    int count(const std::string& call) const {
        return countSoundCalls(readFile(file("sound.log")), call);
    }
};

const std::string SAMPLE = TOBRALUX_SOURCE "/data/quiz/beispiel.txt";

TEST_F(QuizRun, TheSampleBecomesAFairPackThatIsPlayedToTheEnd) {
    // The routes hold the monsters with m, which a quiz allows only when it says so.
    writeFile(file("beispiel.txt"), "# Monster anhalten: ja\n" + readFile(SAMPLE));
    ASSERT_EQ(quiz("'" + path("beispiel.txt") + "' '" + path("pack") + "' --seed 5"), 0)
        << toolOutput();
    EXPECT_TRUE(fs::exists(file("pack/monster-anhalten.txt")));
    EXPECT_NE(toolOutput().find("| frage012.lev |"), std::string::npos) << toolOutput();
    ASSERT_EQ(tool(TOBRALUX_LEVELCHECK,
                   "--script-out '" + path("routes.txt") + "' '" + path("pack/tobralux.ini") + "'"),
              0)
        << toolOutput();
    // The routes as written (they stop the monsters), the name entered after "Spiel gewonnen".
    std::vector<std::pair<long, std::string>> lines;
    std::istringstream in(readFile(file("routes.txt")));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back({std::stol(line), line});
    const long end = lines.back().first;
    // Then the results screen (black but for its text) of two pages, Enter to the menu.
    for (auto [t, action] : {std::pair<long, std::string>{end + 6500, "press enter"},
                             {end + 7000, "shot " + path("results.png")},
                             {end + 7100, "press enter"}, // its second page
                             {end + 7500, "press enter"},
                             {end + 7900, "shot " + path("menu.png")},
                             {end + 7950, "state " + path("end.json")},
                             {end + 8000, "quit"}})
        lines.push_back({t, std::to_string(t) + " " + action});
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string script;
    for (const auto& l : lines) script += l.second + "\n";
    writeFile(file("script.txt"), script);
    // --how-to: a window's how-to page, which a quiz run does not show (the routes start
    // play right after the menu's Enter).
    const RunResult r = run("--headless --how-to --pack '" + path("pack") +
                            "' --data '" TOBRALUX_DATA "' --script '" + path("script.txt") +
                            "' --sound-log '" + path("sound.log") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(count("play 4"), 11) << r.output;                            // "Richtig!"
    EXPECT_EQ(count("play 5"), 1);                                         // "Spiel gewonnen"
    EXPECT_EQ(readFile(file("pack/highscr.txt")).substr(0, 5), "A..\r\n"); // the pack's table
    // The results screen: black but for its text, its title line in the highlight colour.
    const Shot results(path("results.png"));
    EXPECT_GT(results.count(0, 0, 0, 640, 480), 640 * 480 * 9 / 10);
    EXPECT_GT(results.count(48, 0, 30, 640, 60), 50);
    EXPECT_GT(Shot(path("menu.png")).count(48, 340, 70, 480, 110), 50); // START again
    // The results file: a header and a line per question, each solved at the first try
    // with no wrong letter, its seconds those the score did not get.
    const std::string csv = readFile(quizResultsFile(file("data-home/tobralux/results"), "pack"));
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF") << csv;
    std::istringstream rows(csv.substr(3));
    std::string line;
    std::getline(rows, line);
    EXPECT_EQ(line + "\n", resultsHeader());
    EXPECT_EQ(line, "Datum;Uhrzeit;Name;Frage;Antwort;gelöst;Versuche;Sekunden;falsche "
                    "Buchstaben;Punkte;Sekunden Pause;falsch gegessen;Lauf;Gerät;Grund;Quiz;"
                    "Kennung\r");
    std::set<std::string> runs, devices;
    int questions = 0, secondsLeft = 0, points = 0;
    while (std::getline(rows, line)) {
        const std::vector<std::string> f = resultsFields(line);
        ASSERT_EQ(f.size(), RESULTS_COLUMN_COUNT) << line;
        EXPECT_EQ(f[2], "A..") << line; // the letters entered
        EXPECT_EQ(f[5] + f[6] + f[8] + f[10] + f[11] + f[14], "ja100gelöst") << line;
        EXPECT_EQ(f[15], "pack") << line;     // the quiz's name, and its key's 16 hex digits
        EXPECT_EQ(f[16].size(), 17u) << line; // with the line's CR
        runs.insert(f[12]);
        devices.insert(f[13]);
        EXPECT_EQ(f[12].size(), 16u);
        EXPECT_EQ(f[13].size(), 16u);
        secondsLeft += 101 - std::stoi(f[7]);
        points += std::stoi(f[9]);
        ++questions;
    }
    EXPECT_EQ(questions, 12);
    EXPECT_EQ(runs.size(), 1u); // one run, one device
    EXPECT_EQ(devices.size(), 1u);
    EXPECT_NEAR(secondsLeft, field(readFile(file("end.json")), "score"), 12);
    EXPECT_EQ(points,
              field(readFile(file("end.json")), "score")); // the score, question by question
}

TEST_F(QuizRun, TheSameSeedGivesTheSameFilesAndAnotherSeedOthers) {
    for (const char* run : {"a 9", "b 9", "c 10"}) {
        const std::string name(run, 1), seed(run + 2);
        ASSERT_EQ(quiz("'" + SAMPLE + "' '" + path(name) + "' --difficulty schwer --seed " + seed),
                  0)
            << toolOutput();
    }
    int differ = 0;
    for (const auto& entry : fs::directory_iterator(file("a"))) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(readFile(entry.path()), readFile(file("b") / name)) << name;
        differ += readFile(entry.path()) != readFile(file("c") / name);
    }
    EXPECT_GT(differ, 10); // the mazes of another seed
}

TEST_F(QuizRun, BadInputLeavesNoPackBehind) {
    writeFile(file("bad.txt"), "Frage eins?\n= eins\n\nFrage zwei?\n= Ζ\n");
    EXPECT_EQ(quiz("'" + path("bad.txt") + "' '" + path("out") + "'"), 1);
    EXPECT_NE(toolOutput().find("bad.txt:5:"), std::string::npos) << toolOutput();
    fs::create_directory(file("full"));
    writeFile(file("full/keep.txt"), "mine");
    EXPECT_EQ(quiz("'" + SAMPLE + "' '" + path("full") + "'"), 1);
    EXPECT_EQ(readFile(file("full/keep.txt")), "mine");
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find("out"), std::string::npos) << entry.path();
    EXPECT_EQ(quiz("'" + path("none.txt") + "' '" + path("out") + "'"), 1);
    // Refusals that say what to do: an option without its value, a file that cannot be
    // written whole (the size limit stands for a full disk) gives the reason.
    const struct {
        std::string command;
        int exitCode;
        const char* says;
    } refusals[] = {
        {"'" TOBRALUX_QUIZ "' --difficulty mittel '" + SAMPLE + "' '" + path("out") + "'", 2,
         "--difficulty takes leicht, normal or schwer"},
        {"'" TOBRALUX_QUIZ "' '" + SAMPLE + "' '" + path("out") + "' --difficulty", 2,
         "--difficulty needs a value: leicht, normal or schwer"},
        {"'" TOBRALUX_QUIZ "' '" + SAMPLE + "' '" + path("out") + "' --seed", 2,
         "--seed needs a value: a whole number"},
        {"sh -c \"trap '' XFSZ; ulimit -f 1; '" TOBRALUX_QUIZ "' '" + SAMPLE + "' '" + path("out") +
             "'\"",
         1, "the pack cannot be written (frage001.lev cannot be written (File too large))"},
    };
    for (const auto& r : refusals) {
        EXPECT_EQ(shell(r.command), r.exitCode) << r.command;
        EXPECT_NE(toolOutput().find(r.says), std::string::npos) << toolOutput();
        EXPECT_FALSE(fs::exists(file("out")));
    }
}

// OUTDIR as people type it: a trailing slash names the folder, an existing empty folder
// is used; the pack gets the modes the umask gives (others can open it); what an
// interrupted run left is cleared; a symbolic link is refused and its target untouched.
TEST_F(QuizRun, OutputFoldersAsPeopleTypeThem) {
    fs::create_directory(file("empty"));
    // A temporary folder left an hour ago goes; one of a program still writing stays.
    fs::create_directory(file(".stale.tmp-Ab12Cd"));
    fs::last_write_time(file(".stale.tmp-Ab12Cd"),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    fs::create_directory(file(".young.tmp-Ab12Cd"));
    fs::create_directory(file("target"));
    fs::create_directory_symlink("target", file("link"));
    for (const char* out : {"new/", "empty/", "stale"}) {
        ASSERT_EQ(tool("sh", "-c \"umask 022; '" TOBRALUX_QUIZ "' '" + SAMPLE + "' '" + path(out) +
                                 "'\""),
                  0)
            << out << toolOutput();
        const std::string folder = std::string(out).substr(0, std::string(out).find('/'));
        EXPECT_TRUE(fs::exists(file(folder) / "tobralux.ini")) << out;
        EXPECT_EQ(fs::status(file(folder)).permissions() & fs::perms::all,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec)
            << out;
        EXPECT_EQ(fs::status(file(folder) / "frage001.lev").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read)
            << out;
    }
    EXPECT_FALSE(fs::exists(file(".stale.tmp-Ab12Cd")));
    EXPECT_TRUE(fs::exists(file(".young.tmp-Ab12Cd")));
    fs::remove(file(".young.tmp-Ab12Cd"));
    EXPECT_EQ(quiz("'" + SAMPLE + "' '" + path("link") + "'"), 1);
    EXPECT_NE(toolOutput().find("symbolic link"), std::string::npos) << toolOutput();
    EXPECT_TRUE(fs::is_empty(file("target")));
    EXPECT_TRUE(fs::is_symlink(file("link")));
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();
}

// A pack its player may not read (a private folder copied as it was) is named as such,
// not as "not a level pack".
TEST_F(QuizRun, APackThatMayNotBeReadSaysSo) {
    ASSERT_EQ(quiz("'" + SAMPLE + "' '" + path("pack") + "'"), 0);
    const fs::perms closed = fs::perms::owner_all; // mode 0700
    // The folder shut to its player; root gives up its power to read past that.
    fs::permissions(file("pack"), fs::perms::none, fs::perm_options::replace);
    const std::string other =
        ::geteuid() == 0 ? "setpriv --bounding-set -dac_override,-dac_read_search " : "";
    const int code =
        shell("HOME='" + path("pack") + "' " + other + "'" TOBRALUX_EXE "' --headless --pack '" +
              path("pack") + "' --data '" TOBRALUX_DATA "'");
    fs::permissions(file("pack"), closed, fs::perm_options::replace);
    EXPECT_EQ(code, 1);
    EXPECT_NE(toolOutput().find("--pack " + path("pack") + ": Zugriff verweigert"),
              std::string::npos)
        << toolOutput();
}

// --quiz FILE plays the pack tobralux-quiz makes of that file (the same state after two
// levels on their routes), made once in the user's packs folder and kept for its table;
// a changed file is a new pack, a broken one is refused with its line.
TEST_F(QuizRun, AQuestionFilePlaysAsThePackTheToolMakes) {
    fs::copy_file(SAMPLE, file("fragen.tobralux"));
    ASSERT_EQ(quiz("'" + path("fragen.tobralux") + "' '" + path("pack") + "'"), 0) << toolOutput();
    ASSERT_EQ(tool(TOBRALUX_LEVELCHECK,
                   "--script-out '" + path("routes.txt") + "' '" + path("pack/tobralux.ini") + "'"),
              0);
    // The routes of the first two levels, then the state as level 3 asks its question.
    std::string script, line;
    std::istringstream in(readFile(file("routes.txt")));
    long last = 0;
    int headers = 0;
    while (std::getline(in, line)) {
        if (line.rfind("# ", 0) == 0 && ++headers > 3) break;
        if (line.empty() || line[0] == '#') continue;
        script += line + "\n";
        last = std::stol(line);
    }
    script +=
        std::to_string(last + 6000) + " state STATE\n" + std::to_string(last + 6100) + " quit\n";
    const std::string env = "XDG_DATA_HOME='" + path("data") + "'";
    auto play = [&](const std::string& what, const std::string& state) {
        std::string s = script;
        s.replace(s.find("STATE"), 5, path(state));
        writeFile(file("script.txt"), s);
        return run("--headless " + what + " --data '" TOBRALUX_DATA "' --script '" +
                       path("script.txt") + "'",
                   env);
    };
    ASSERT_EQ(play("--pack '" + path("pack") + "'", "pack.json").exitCode, 0);
    for (const char* state : {"quiz.json", "again.json"}) {
        const RunResult r = play("--quiz '" + path("fragen.tobralux") + "'", state);
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    EXPECT_EQ(field(readFile(file("pack.json")), "levelNumber"), 3);
    EXPECT_EQ(readFile(file("quiz.json")), readFile(file("pack.json")));
    EXPECT_EQ(readFile(file("again.json")), readFile(file("pack.json")));
    // The packs (beside them each pack's hidden lock file).
    auto packsMade = [&] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(file("data/tobralux/packs")))
            n += e.is_directory() ? 1 : 0;
        return n;
    };
    auto firstPack = [&] {
        for (const auto& e : fs::directory_iterator(file("data/tobralux/packs")))
            if (e.is_directory()) return e.path();
        return fs::path();
    };
    EXPECT_EQ(packsMade(), 1); // played twice, made once
    for (const auto& e : fs::directory_iterator(file("pack"))) {
        if (e.path().extension() == ".lev") {
            EXPECT_EQ(readFile(e.path()), readFile(firstPack() / e.path().filename()));
        }
    }
    writeFile(file("fragen.tobralux"),
              readFile(file("fragen.tobralux")) + "\nNoch eine Frage?\n= ja nein\n");
    ASSERT_EQ(play("--quiz '" + path("fragen.tobralux") + "'", "changed.json").exitCode, 0);
    EXPECT_EQ(packsMade(), 2);
    // The file's own settings: the pack the tool makes with them as options.
    writeFile(file("einstellungen.tobralux"),
              "# Schwierigkeit: leicht\n# Startwert: 7\n# Lernmodus: ja\n" + readFile(SAMPLE));
    ASSERT_EQ(
        quiz("'" + SAMPLE + "' '" + path("leicht") + "' --difficulty leicht --seed 7 --learning"),
        0);
    ASSERT_EQ(play("--quiz '" + path("einstellungen.tobralux") + "'", "settings.json").exitCode, 0);
    // Exactly one pack was made of that file, and it holds every file of the tool's pack.
    std::vector<fs::path> made;
    for (const auto& e : fs::directory_iterator(file("data/tobralux/packs")))
        if (e.path().filename().string().rfind("einstellungen-", 0) == 0) made.push_back(e.path());
    ASSERT_EQ(made.size(), 1u) << "no pack, or more than one, made of einstellungen.tobralux";
    int compared = 0;
    for (const auto& level : fs::directory_iterator(file("leicht"))) {
        if (level.path().filename() == "highscr.txt") continue;
        ASSERT_TRUE(fs::exists(made[0] / level.path().filename())) << level.path().filename();
        if (level.path().filename() == PACK_MANIFEST_FILE) { // the quiz named is the file's
            const std::string tool = readFile(level.path()),
                              game = readFile(made[0] / PACK_MANIFEST_FILE);
            EXPECT_EQ(game.rfind("# Quiz: einstellungen\r\n# Kennung: ", 0), 0u) << game;
            EXPECT_EQ(tool.substr(tool.find(".lev")), game.substr(game.find(".lev")));
        } else
            EXPECT_EQ(readFile(level.path()), readFile(made[0] / level.path().filename()))
                << level.path().filename();
        ++compared;
    }
    EXPECT_GE(compared, 3) << "the tool's pack should hold the list and a level per question";
    EXPECT_EQ(packsMade(), 3);
    writeFile(file("kaputt.tobralux"), "Frage?\n= ab\n");
    const RunResult bad = play("--quiz '" + path("kaputt.tobralux") + "'", "bad.json");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("kaputt.tobralux:2: the answer 'AB' has only 2 letters"),
              std::string::npos)
        << bad.output;
}

// Learning mode, kept in the pack by --learning: a time-out starts the level again, the
// second one shows the answer and the next question follows without points, and the run
// ends in the menu, never in GAME OVER. A quiz without it asks every question once: a
// miss shows the answer and the next follows. "# Spielregeln: Spiel" keeps the game's
// rules: the first time-out ends the run.
TEST_F(QuizRun, EveryPupilReachesEveryQuestionUnlessTheQuizSaysOtherwise) {
    const std::string questions = "Welches Tier bellt?\n= Hund\n\nWelches Tier miaut?\n= Katze\n";
    writeFile(file("zwei.txt"), "# Monster anhalten: ja\n" + questions);
    writeFile(file("spiel.txt"), "# Monster anhalten: ja\n# Spielregeln: Spiel\n" + questions);
    ASSERT_EQ(quiz("'" + path("zwei.txt") + "' '" + path("lernen") + "' --learning"), 0)
        << toolOutput();
    ASSERT_EQ(quiz("'" + path("zwei.txt") + "' '" + path("quiz") + "'"), 0);
    ASSERT_EQ(quiz("'" + path("spiel.txt") + "' '" + path("spiel") + "'"), 0);
    EXPECT_TRUE(fs::exists(file("lernen/lernmodus.txt")));
    EXPECT_FALSE(fs::exists(file("quiz/lernmodus.txt")));
    EXPECT_TRUE(fs::exists(file("spiel/spielregeln.txt")));
    // START, 'm' holds the monsters, then no key: every try runs out of time (101 s after
    // its 5 s question, then 5 s of the answer or GAME OVER).
    const struct {
        const char* pack;
        int timeouts;
        struct {
            long at;
            int level, menu;
        } samples[4];
    } cases[] = {
        {"lernen", 4, {{180000, 1, 0}, {290000, 2, 0}, {400000, 2, 0}, {470000, 2, 1}}},
        {"quiz", 2, {{180000, 2, 0}, {290000, 2, 1}, {400000, 2, 1}, {470000, 2, 1}}},
        {"spiel", 1, {{180000, 1, 1}, {290000, 1, 1}, {400000, 1, 1}, {470000, 1, 1}}},
    };
    for (const auto& c : cases) {
        std::string script = "14500 press enter\n15000 press m\n";
        for (const auto& s : c.samples)
            script += std::to_string(s.at) + " state " +
                      path("s" + std::to_string(s.at) + ".json") + "\n";
        script += "470100 quit\n";
        writeFile(file("script.txt"), script);
        const RunResult r =
            run("--headless --pack '" + path(c.pack) + "' --data '" TOBRALUX_DATA "' --script '" +
                path("script.txt") + "' --sound-log '" + path(std::string(c.pack) + ".log") + "'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        for (const auto& s : c.samples) {
            const std::string state = readFile(file("s" + std::to_string(s.at) + ".json"));
            EXPECT_EQ(field(state, "menuActive"), s.menu) << c.pack << " " << s.at;
            EXPECT_EQ(field(state, "levelNumber"), s.level) << c.pack << " " << s.at;
            EXPECT_EQ(field(state, "score"), 0);
        }
        const int timeouts =
            countSoundCalls(readFile(file(std::string(c.pack) + ".log")), "play 2");
        EXPECT_EQ(timeouts, c.timeouts) << c.pack;
    }
}

// A question file opened twice at once (a double click twice): the launches take turns,
// the second finds the pack the first made, and every round leaves one whole pack, equal
// to the tool's, and no temporary folder.
TEST_F(QuizRun, TwoLaunchesAtOnceMakeOneWholePack) {
    fs::copy_file(SAMPLE, file("zwei-mal.tobralux"));
    ASSERT_EQ(quiz("'" + path("zwei-mal.tobralux") + "' '" + path("tool") + "'"), 0);
    writeFile(file("script.txt"), "100 quit\n");
    for (int round = 0; round < 20; ++round) {
        const std::string home = path("home" + std::to_string(round));
        const std::vector<std::string> args = {
            "--headless",  "--quiz",   path("zwei-mal.tobralux"), "--data",
            TOBRALUX_DATA, "--script", path("script.txt")};
        const std::vector<std::string> env = {"XDG_DATA_HOME=" + home, "XDG_CONFIG_HOME=" + home};
        const pid_t first = start(args, env);
        usleep(static_cast<useconds_t>(round * 25000)); // 0 to 0.475 s apart
        const pid_t second = start(args, env);
        EXPECT_EQ(waitFor(first, 60000), 0) << round;
        EXPECT_EQ(waitFor(second, 60000), 0) << round;
        std::vector<fs::path> packs;
        for (const auto& e : fs::directory_iterator(home + "/tobralux/packs"))
            if (e.is_directory()) packs.push_back(e.path());
        ASSERT_EQ(packs.size(), 1u) << round; // one pack, no temporary folder beside it
        int compared = 0;
        for (const auto& e : fs::directory_iterator(file("tool"))) {
            EXPECT_EQ(readFile(packs[0] / e.path().filename()), readFile(e.path()))
                << round << " " << e.path().filename();
            ++compared;
        }
        EXPECT_GE(compared, 15);
    }
}

TEST_F(QuizRun, PacksInTheUsersFolderAreListed) {
    ASSERT_EQ(quiz("'" + SAMPLE + "' '" + path("data/tobralux/packs/beispiel") + "'"), 0);
    // A hidden folder is no pack, for the list as for the menu.
    fs::create_directories(file("data/tobralux/packs/.versteckt"));
    writeFile(file("data/tobralux/packs/.versteckt/tobralux.ini"), "eins.lev\r\n");
    const RunResult r = run("--list-packs", "XDG_DATA_HOME='" + path("data") + "'");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("beispiel"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("12 levels"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("versteckt"), std::string::npos) << r.output;
}

// The menu names QUIZ only when the user has packs; QUIZ lists them, one plays, its run
// ends with its results (named after the quiz, without its folder's hash), and START
// plays the game's own levels again.
TEST_F(QuizRun, TheMenuOffersTheUsersPacksOnlyWhenThereAreSome) {
    // The game's rules: the first time-out ends the run.
    writeFile(file("zwei.txt"), "# Spielregeln: Spiel\nWelches Tier bellt?\n= Hund\n\nWelches "
                                "Tier miaut?\n= Katze\n");
    const std::string script =
        at(14200, "shot " + path("menu.png")) + at(14200, "state " + path("menu.json")) +
        at(14300, "press down") + at(14600, "press enter") + at(15000, "shot " + path("list.png")) +
        at(15100, "press enter") + at(16500, "state " + path("pack.json")) +
        at(128500, "press enter") + at(129500, "press enter") + at(130500, "press enter") +
        at(132500, "state " + path("own.json")) + at(132600, "quit");
    writeFile(file("script.txt"), script);
    const std::string args =
        "--headless --data '" TOBRALUX_DATA "' --script '" + path("script.txt") + "'";
    ASSERT_EQ(run(args, "XDG_DATA_HOME='" + path("none") + "'").exitCode, 0) << output();
    const Shot plain(path("menu.png"));
    const std::string plainMenu = readFile(file("menu.json"));
    const int underExit = plain.count(49, 340, 215, 640, 265); // the backdrop's own pixels
    ASSERT_EQ(
        quiz("'" + path("zwei.txt") + "' '" + path("home/tobralux/packs/tiere-0123abcd") + "'"), 0);
    ASSERT_EQ(run(args, "XDG_DATA_HOME='" + path("home") + "'").exitCode, 0) << output();
    EXPECT_GT(Shot(path("menu.png")).count(49, 340, 215, 640, 265), underExit + 300); // EXIT lower
    EXPECT_GT(Shot(path("list.png")).count(48, 200, 100, 640, 140), 100); // the pack chosen
    const std::string pack = readFile(file("pack.json"));
    EXPECT_NE(pack.find("\"levelFileName\": \"frage001.lev\""), std::string::npos) << pack;
    EXPECT_EQ(field(pack, "levelCount"), 2);
    EXPECT_FALSE(quizResultsFile(file("home/tobralux/results"), "tiere-0123abcd").empty());
    const std::string own = readFile(file("own.json"));
    EXPECT_EQ(field(own, "menuActive"), 0);
    EXPECT_EQ(field(own, "levelCount"), field(plainMenu, "levelCount"));
    EXPECT_EQ(own.find("frage001.lev"), std::string::npos) << own;
}

// A pack in the QUIZ list whose level list names a missing level: a German message over
// the menu, the menu again, START plays the game's own levels, and the game ends with 0.
TEST_F(QuizRun, APackThatCannotBePlayedLeadsBackToTheMenu) {
    fs::create_directories(file("home/tobralux/packs/kaputt"));
    writeFile(file("home/tobralux/packs/kaputt/tobralux.ini"), "fehlt.lev\r\n");
    const std::string script =
        at(14300, "press down") + at(14600, "press enter") + at(15100, "press enter") +
        at(16000, "shot " + path("refused.png")) + at(16000, "state " + path("refused.json")) +
        at(21500, "state " + path("menu.json")) + at(21600, "press up") + at(22000, "press enter") +
        at(23000, "state " + path("own.json")) + at(23100, "quit");
    writeFile(file("script.txt"), script);
    const RunResult r =
        run("--headless --data '" TOBRALUX_DATA "' --script '" + path("script.txt") + "'",
            "XDG_DATA_HOME='" + path("home") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("kaputt/tobralux.ini: no level of the list can be played"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(field(readFile(file("refused.json")), "menuActive"), 1);
    EXPECT_GT(Shot(path("refused.png")).count(240, 40, 180, 600, 250), 200); // the message
    EXPECT_EQ(field(readFile(file("menu.json")), "menuActive"), 1);
    const std::string own = readFile(file("own.json"));
    EXPECT_EQ(field(own, "menuActive"), 0);
    EXPECT_EQ(own.find("fehlt.lev"), std::string::npos) << own;
    EXPECT_GT(field(own, "levelCount"), 1);
}

// --html: the web game's page is looked for beside the program; without it the tool
// says where it looked and writes nothing; with it the page carries the pack, file for
// file as the folder the tool makes.
TEST_F(QuizRun, HtmlPutsThePackIntoTheWebGamesPage) {
    fs::create_directory(file("bin"));
    fs::copy_file(TOBRALUX_QUIZ, file("bin/tobralux-quiz"));
    writeFile(file("fragen.tobralux"), "# Lernmodus: ja\nWelches Tier bellt?\n= Hund\n");
    const std::string copy =
        "'" + path("bin/tobralux-quiz") + "' '" + path("fragen.tobralux") + "'";
    EXPECT_EQ(shell(copy + " --html '" + path("quiz.html") + "'"), 1);
    EXPECT_NE(toolOutput().find("needs the web game's page tobralux-page.html"), std::string::npos)
        << toolOutput();
    EXPECT_FALSE(fs::exists(file("quiz.html")));
    writeFile(file("bin/tobralux-page.html"),
              "<p>x</p><script type=\"application/json\" id=\"tobralux-quiz\"></script><p>y</p>");
    ASSERT_EQ(shell(copy + " --html '" + path("quiz.html") + "'"), 0) << toolOutput();
    ASSERT_EQ(quiz("'" + path("fragen.tobralux") + "' '" + path("pack") + "'"), 0);
    const std::string page = readFile(file("quiz.html"));
    EXPECT_EQ(page.rfind("<p>x</p><script type=\"application/json\" id=\"tobralux-quiz\">{", 0),
              0u);
    EXPECT_EQ(page.substr(page.size() - 18), "}</script><p>y</p>");
    EXPECT_NE(page.find("\"name\":\"fragen\",\"folder\":\"fragen-"), std::string::npos) << page;
    // Each file of the pack, as base64 in the page.
    auto base64 = [](const std::string& bytes) {
        static const char digits[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (size_t i = 0; i < bytes.size(); i += 3) {
            const size_t n = std::min<size_t>(3, bytes.size() - i);
            unsigned v = 0;
            for (size_t k = 0; k < 3; ++k)
                v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
            for (size_t k = 0; k < 4; ++k) out += k <= n ? digits[v >> (18 - 6 * k) & 63] : '=';
        }
        return out;
    };
    int files = 0;
    for (const auto& e : fs::directory_iterator(file("pack"))) {
        const std::string entry =
            "\"" + e.path().filename().string() + "\":\"" + base64(readFile(e.path())) + "\"";
        EXPECT_NE(page.find(entry), std::string::npos) << e.path().filename();
        ++files;
    }
    EXPECT_EQ(files, 5); // the level, the list, the table, the learning mode and the manifest
}

} // namespace
