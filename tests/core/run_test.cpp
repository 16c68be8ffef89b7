// A run made from a pack folder: its levels, table, results and rules; and the check
// that a run can start, which leaves the run in use as it was.
#include "game/core/data_folder.h"
#include "game/core/quiz_start.h"
#include "game/core/run.h"
#include "game/levels/level_list.h"
#include "game/screens/highscores.h"
#include "game/screens/quiz_results.h"
#include "support/game_fixture.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class Runs : public FolderGameFixture {
  protected:
    void SetUp() override {
        FolderGameFixture::SetUp();
        setenv("XDG_DATA_HOME", (fs::current_path() / "home").c_str(), 1);
        fs::create_directory("pack");
        write("pack/tobralux.ini", "eins.lev\r\n");
        write("pack/eins.lev", "Frage\r\n;\r\nAB\r\n11\r\n");
        useRun(ownLevelsRun(HIGHSCORE_FILE));
    }
    void TearDown() override {
        ::chmod("pack", 0755);
        unsetenv("XDG_DATA_HOME");
    }
};

TEST_F(Runs, APackGivesItsLevelsTableResultsAndRules) {
    // A quiz asks every question (one miss shows the answer) unless it is in learning mode
    // or keeps the game's rules; its monster keys work only when it allows them.
    const struct {
        bool learning, gameRules, monsterKeys, readOnly;
        int misses;
    } cases[] = {{false, false, false, false, 1},
                 {true, false, false, false, LEARNING_MISSES},
                 {false, true, true, false, 0},
                 {false, false, false, true, 1}};
    for (const auto& c : cases) {
        const std::pair<const char*, bool> marks[] = {{"pack/lernmodus.txt", c.learning},
                                                      {"pack/spielregeln.txt", c.gameRules},
                                                      {"pack/monster-anhalten.txt", c.monsterKeys}};
        for (const auto& [mark, wanted] : marks)
            if (wanted)
                write(mark, "");
            else
                fs::remove(mark);
        ::chmod("pack", c.readOnly ? 0555 : 0755);
        ::Run run;
        std::string problem;
        ASSERT_TRUE(packRun("pack", {"tiere", "0123456789abcdef0123"}, &run, &problem)) << problem;
        EXPECT_EQ(run.levelFolder, "pack");
        EXPECT_EQ(run.rules.missesBeforeTheAnswer, c.misses);
        EXPECT_EQ(run.rules.monsterKeys, c.monsterKeys);
        EXPECT_TRUE(run.rules.writeResults);
        // named by the quiz's name and its key
        EXPECT_NE(run.results.find("tobralux/results/tiere-0123456789abcdef.csv"),
                  std::string::npos)
            << run.results;
        if (!c.readOnly) {
            EXPECT_EQ(run.table, "pack/highscr.txt");
        } else if (::geteuid() != 0) { // root may write anyway
            EXPECT_NE(run.table.find("home/tobralux/"), std::string::npos) << run.table;
        }
        useRun(run);
        EXPECT_EQ(levelListPath(), "pack/tobralux.ini");
        EXPECT_STREQ(highscoreFile(), run.table.c_str());
        EXPECT_TRUE(quizRun());
        EXPECT_EQ(world.levelCount, 1);
        useRun(ownLevelsRun(HIGHSCORE_FILE));
        EXPECT_FALSE(quizRun());
        EXPECT_EQ(levelListPath(), "tobralux.ini");
    }
    ::Run run;
    std::string problem;
    EXPECT_FALSE(packRun("nirgends", {"x", ""}, &run, &problem));
    EXPECT_NE(problem.find("nirgends: no tobralux.ini there"), std::string::npos) << problem;
}

// A quiz's results file is named by the quiz's name and content: two quizzes of one name
// keep two files, a folder named with a date keeps its whole name, a changed pack is
// another quiz.
TEST_F(Runs, AQuizsResultsFileIsNamedByItsNameAndContent) {
    const std::string made = "fragen-" + std::string(32, '0'); // named by the game
    fs::create_directories("5a/" + made);
    write(("5a/" + made + "/inhalt.txt").c_str(),
          "# Quiz: fragen\r\n# Kennung: " + std::string(64, 'a') + "\r\ntobralux.ini 10\r\n");
    fs::create_directories("6b/" + made);
    write(("6b/" + made + "/inhalt.txt").c_str(),
          "# Quiz: fragen\r\n# Kennung: " + std::string(64, 'b') + "\r\n");
    fs::create_directories("Vokabeltest-20250110");
    fs::copy("pack/tobralux.ini", "Vokabeltest-20250110/tobralux.ini");
    fs::copy("pack/eins.lev", "Vokabeltest-20250110/eins.lev");
    const std::string results = "home/tobralux/results/";
    const auto fileOf = [&](const std::string& quizPath, const std::string& pack) {
        const std::string file = userResultsFile(quizIdentityOf(quizPath, pack));
        const size_t at = file.find(results);
        return at == std::string::npos ? file : file.substr(at + results.size());
    };
    EXPECT_EQ(fileOf("", "5a/" + made), "fragen-aaaaaaaaaaaaaaaa.csv");
    EXPECT_EQ(fileOf("", "6b/" + made + "/"), "fragen-bbbbbbbbbbbbbbbb.csv");
    // --quiz FILE: the file's name, the pack's key
    EXPECT_EQ(fileOf("wo/Tiere.tobralux", "5a/" + made), "Tiere-aaaaaaaaaaaaaaaa.csv");
    // A folder the user named: its name, the manifest's key.
    fs::rename("5a/" + made, "5a/Tiere");
    EXPECT_EQ(fileOf("", "5a/Tiere"), "Tiere-aaaaaaaaaaaaaaaa.csv");
    const std::string dated = fileOf("", "Vokabeltest-20250110");
    EXPECT_EQ(dated.rfind("Vokabeltest-20250110-", 0), 0u) << dated;
    EXPECT_EQ(dated, "Vokabeltest-20250110-" + fileOf("", "pack").substr(5))
        << "same levels, same key";
    write("pack/eins.lev", "Frage\r\n;\r\nABC\r\n11\r\n");
    EXPECT_NE(fileOf("", "pack").substr(5), dated.substr(21)) << "a changed level is another quiz";
}

TEST_F(Runs, ARunWhoseLevelsAreMissingCannotStartAndChangesNothing) {
    write("pack/tobralux.ini", "fehlt.lev\r\n");
    ::Run run;
    std::string problem;
    ASSERT_TRUE(packRun("pack", {"kaputt", ""}, &run, &problem));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(runCanStart(run, &problem));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(problem, "pack/tobralux.ini: no level of the list can be played");
    EXPECT_EQ(levelListPath(), "tobralux.ini"); // the run in use is still the own one
    EXPECT_FALSE(quizRun());
    write("pack/tobralux.ini", "eins.lev\r\n");
    EXPECT_TRUE(runCanStart(run, &problem));
}

} // namespace
