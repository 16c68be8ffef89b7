// The highscore table: placing a new score, writing the file safely, reading broken
// files, and entering a name with the cursor keys.
#include "game/screens/highscores.h"
#include "support/game_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

class Highscores : public FolderGameFixture {
  protected:
    void SetUp() override {
        FolderGameFixture::SetUp();
        resetHighscoreEntry();
    }
    static void writeTable(std::initializer_list<int> scores) {
        std::ofstream out(HIGHSCORE_FILE);
        char name = 'A';
        for (int s : scores) {
            out << std::string(3, name) << "\n" << s << "\n";
            ++name;
        }
    }
    static std::string fileText() {
        std::ifstream in(HIGHSCORE_FILE);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(Highscores, NewScoreGoesAboveTheFirstStrictlyLowerOne) {
    struct Case {
        int score;
        int insertAt;
    };
    const Case cases[] = {{1000, 0}, {900, 1}, {101, 9}, {100, -1}, {50, -1}, {500, 5}};
    for (const Case& c : cases) {
        writeTable({900, 800, 700, 600, 500, 400, 300, 200, 150, 100});
        EXPECT_EQ(loadHighscoresFor(c.score), c.insertAt >= 0) << c.score;
        EXPECT_EQ(highscores.insertAt, c.insertAt) << c.score;
        if (c.insertAt >= 0) {
            EXPECT_EQ(highscores.rows[c.insertAt].score, c.score);
            EXPECT_STREQ(highscores.rows[c.insertAt].name, "...");
            EXPECT_EQ(highscores.count, 11);
        }
    }
}

TEST_F(Highscores, EmptyOrMissingFileAcceptsNothing) {
    EXPECT_FALSE(loadHighscoresFor(5000));
    writeTable({});
    EXPECT_FALSE(loadHighscoresFor(5000));
    writeTable({10, 5});
    EXPECT_FALSE(loadHighscoresFor(3)); // fewer than ten, but nothing lower
    EXPECT_TRUE(loadHighscoresFor(7));
}

TEST_F(Highscores, SavingWritesTenRowsAndKeepsTheOldTableWhenItCannot) {
    writeTable({900, 800, 700, 600, 500, 400, 300, 200, 150, 100});
    ASSERT_TRUE(loadHighscoresFor(1000));
    ASSERT_TRUE(saveHighscores());
    const std::string saved = fileText();
    EXPECT_EQ(saved.substr(0, 12), "...\n1000\nAAA");
    EXPECT_EQ(saved.find("JJJ"), std::string::npos); // the old tenth row is gone
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 20);
    // Writing that fails (here the temporary file's name is taken by a folder, which
    // stops root as well): the table keeps its old content.
    std::filesystem::create_directory(std::string(HIGHSCORE_FILE) + ".tmp");
    ASSERT_TRUE(loadHighscoresFor(2000));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(saveHighscores());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("highscr.txt"), std::string::npos);
    EXPECT_EQ(fileText(), saved);
}

TEST_F(Highscores, BrokenFilesAreReadWithinTheirRows) {
    std::ofstream(HIGHSCORE_FILE) << std::string(500, 'N') << "\n"
                                  << std::string(300, '9') << "\n"
                                  << "ZZ trailing words\n-45 points\nX\nabc\nLONE\n";
    EXPECT_TRUE(loadHighscoresFor(0));
    EXPECT_STREQ(highscores.rows[0].name, "NNN");
    EXPECT_EQ(highscores.rows[0].score, 2147483647); // a huge number is held at the limit
    EXPECT_EQ(highscores.insertAt, 1);               // 0 beats -45
    EXPECT_STREQ(highscores.rows[2].name, "ZZ");
    EXPECT_EQ(highscores.rows[2].score, -45);
    EXPECT_EQ(highscores.rows[3].score, 0); // "abc" reads as 0
    EXPECT_EQ(highscores.count, 4);         // "LONE" has no score line and is dropped
}

TEST_F(Highscores, EnteringABCFromTheStartValues) {
    writeTable({900, 800, 700, 600, 500, 400, 300, 200, 150, 100});
    world.enteringHighscore = 1;
    auto pass = [](std::initializer_list<int> keys) {
        resetKeyboard();
        for (int k : keys) keyPressed(k, 0, false);
        const bool done = runHighscoreEntry(950);
        resetKeyboard();
        return done;
    };
    EXPECT_FALSE(pass({}));            // A in the first slot
    EXPECT_FALSE(pass({scan::RIGHT})); // to slot 2, which takes A
    EXPECT_FALSE(pass({scan::UP}));    // alphabet to B
    EXPECT_FALSE(pass({scan::RIGHT})); // slot 2 shows B; on to slot 3
    EXPECT_FALSE(pass({scan::UP}));    // alphabet to C
    EXPECT_TRUE(pass({scan::ENTER}));  // slot 3 takes C; saved
    EXPECT_EQ(world.enteringHighscore, 0);
    EXPECT_EQ(fileText().substr(0, 8), "ABC\n950\n");
    // The next entry starts with the letters of the last.
    EXPECT_TRUE(pass({scan::ENTER}));
    EXPECT_NE(fileText().find("ABC\n950\nABC\n950\n"), std::string::npos);
}

TEST_F(Highscores, AScoreThatFailsEndsWithEnter) {
    writeTable({900, 800, 700, 600, 500, 400, 300, 200, 150, 100});
    world.enteringHighscore = 1;
    EXPECT_FALSE(runHighscoreEntry(20));
    keyPressed(scan::ENTER, 13, false);
    EXPECT_TRUE(runHighscoreEntry(20));
    resetKeyboard();
    EXPECT_EQ(fileText().find("..."), std::string::npos); // nothing written
}

} // namespace
