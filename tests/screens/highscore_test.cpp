// The highscore table: placing a new score, writing the file safely, reading broken
// files, and entering a name with the cursor keys.
#include "game/screens/font.h"
#include "game/screens/highscores.h"
#include "game/screens/screen_style.h"
#include "platform/file_write.h"
#include "platform/gamepad.h"
#include "support/game_fixture.h"
#include "support/two_at_once.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

TEST_F(Highscores, SavingWritesTenRowsWithCrLfAndKeepsTheOldTableWhenItCannot) {
    writeTable({900, 800, 700, 600, 500, 400, 300, 200, 150, 100});
    ASSERT_TRUE(loadHighscoresFor(1000));
    ASSERT_TRUE(saveHighscores());
    const std::string saved = fileText();
    EXPECT_EQ(saved.substr(0, 14), "...\r\n1000\r\nAAA");
    EXPECT_EQ(saved.find("JJJ"), std::string::npos); // the old tenth row is gone
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 20);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\r'), 20);
    ASSERT_TRUE(loadHighscoresFor(950)); // CR LF reads back
    EXPECT_EQ(highscores.insertAt, 1);
    // Writing that fails (the table's name is taken by a folder, which stops root as
    // well; a folder that does not exist): the message names the table, nothing changes.
    std::filesystem::create_directory("taken");
    for (const char* path : {"taken", "missing/highscr.txt"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(saveHighscores(path));
        EXPECT_NE(::testing::internal::GetCapturedStderr().find(path), std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_directory("taken"));
    EXPECT_FALSE(std::filesystem::exists("missing"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("taken"), {}), 0);
}

// A link or a folder where the old fixed temporary name was, a stale temporary file of a
// killed run and a file of the user's with a name alike: the link's target stays
// untouched, the table is saved with its own permissions, only the stale file goes.
TEST_F(Highscores, SavingNeverFollowsALinkAndClearsOnlyItsOwnStaleTemporaries) {
    const std::string table = HIGHSCORE_FILE;
    write("victim.txt", "keep me");
    std::filesystem::create_symlink("victim.txt", table + ".tmp");
    std::filesystem::create_directory(table + ".tmp-dir");
    write((table + ".tmp-tobralux-Ab12Cd").c_str(), "half a tab");
    write((table + ".tmp-backup").c_str(), "the user's copy");
    writeTable({900, 800});
    std::filesystem::permissions(table, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::owner_write);
    ASSERT_TRUE(loadHighscoresFor(1000));
    ASSERT_TRUE(saveHighscores());
    EXPECT_EQ(readFile("victim.txt"), "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(table + ".tmp"));
    EXPECT_FALSE(std::filesystem::is_symlink(table));
    EXPECT_EQ(fileText().substr(0, 5), "...\r\n");
    EXPECT_EQ(std::filesystem::status(table).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(table + ".tmp-tobralux-Ab12Cd"));
    EXPECT_EQ(readFile((table + ".tmp-backup").c_str()), "the user's copy");
}

// A save killed after each of its steps (created, written, synced, renamed, folder
// synced) leaves the old table or the new one, whole.
TEST_F(Highscores, ASaveKilledAtAnyStepLeavesAWholeTable) {
    writeTable({900, 800, 700, 600, 500, 400, 300, 200, 150, 100});
    const std::string old = fileText();
    for (int step = 1; step <= 5; ++step) {
        static int killAt;
        killAt = step;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setAtomicWriteHook([](int s) {
                if (s == killAt) _exit(7);
            });
            loadHighscoresFor(5000);
            saveHighscores();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 7) << step;
        const std::string now = fileText();
        if (step < 4)
            EXPECT_EQ(now, old) << step;
        else
            EXPECT_EQ(now.substr(0, 14), "...\r\n5000\r\nAAA") << step;
        writeTable({900, 800, 700, 600, 500, 400, 300, 200, 150, 100});
    }
    // The next save clears what the killed ones left.
    ASSERT_TRUE(loadHighscoresFor(5000));
    ASSERT_TRUE(saveHighscores());
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();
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
    openHighscoreEntry(950);
    EXPECT_EQ(world.enteringHighscore, 1);
    auto pass = [](std::initializer_list<int> keys) {
        resetKeyboard();
        for (int k : keys) keyPressed(k, 0, false);
        const bool done = highscoreEntryTick();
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
    EXPECT_EQ(fileText().substr(0, 10), "ABC\r\n950\r\n");
    // The next entry starts with the letters of the last.
    openHighscoreEntry(950);
    EXPECT_TRUE(pass({scan::ENTER}));
    EXPECT_NE(fileText().find("ABC\r\n950\r\nABC\r\n950\r\n"), std::string::npos);
}

TEST_F(Highscores, AScoreThatFailsEndsWithEnter) {
    writeTable({900, 800, 700, 600, 500, 400, 300, 200, 150, 100});
    openHighscoreEntry(20);
    EXPECT_FALSE(highscoreEntryTick());
    keyPressed(scan::ENTER, 13, false);
    EXPECT_TRUE(highscoreEntryTick());
    resetKeyboard();
    EXPECT_EQ(fileText().find("..."), std::string::npos); // nothing written
}

} // namespace

namespace {

// One line under the entry says which keys choose a letter, move on and finish; with
// the pad used last it names the pad's button.
TEST_F(Highscores, TheEntryShowsWhichKeysToUse) {
    std::filesystem::create_directory_symlink(TOBRALUX_DATA "/Font", "Font");
    resetFonts();
    writeTable({900, 800, 700, 600, 500, 400, 300, 200, 150, 100});
    openHighscoreEntry(950);
    auto hintRows = [](bool pad) {
        setPadUsedLast(pad);
        clearScreen();
        drawHighscoreEntry();
        std::vector<uint8_t> rows;
        int lit = 0;
        for (int y = 345; y < 375; ++y)
            for (int x = 0; x < 640; ++x) {
                rows.push_back(displaySurface.at(x, y));
                lit += displaySurface.at(x, y) == MENU_ITEM_COLOUR;
            }
        EXPECT_GT(lit, 300) << pad;
        return rows;
    };
    const std::vector<uint8_t> keys = hintRows(false), pad = hintRows(true);
    EXPECT_NE(keys, pad);
    setPadUsedLast(false);
    resetFonts();
}

// Two games entering a score into one table at once: both entries are kept, 50 times
// over (each reads the table again under its lock before it adds).
TEST_F(Highscores, TwoGamesEnteringAtOnceKeepBothEntries) {
    writeTable({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
    const std::string table = std::filesystem::absolute(HIGHSCORE_FILE).string();
    for (int round = 1; round <= 50; ++round) {
        const int32_t base = 1000 + 10 * round;
        ASSERT_TRUE(twoAtOnce([&](int game) {
            return storeHighscoreEntry(table.c_str(), game == 0 ? "TOM" : "ANA", base + game);
        })) << "round "
            << round;
        const std::string text = fileText();
        for (int game = 0; game < 2; ++game) {
            const std::string line = std::string(game == 0 ? "TOM" : "ANA") + "\r\n" +
                                     std::to_string(base + game) + "\r\n";
            ASSERT_NE(text.find(line), std::string::npos) << "round " << round << ":\n" << text;
        }
    }
}

} // namespace

// Two tabs' copies of one table together (the page merges them): the entries of both, one
// both hold once, best first, the stored one first among equal scores, as many as the
// longer copy held.
TEST(HighscoreText, TwoCopiesOfATableMergeIntoOne) {
    const auto table = [](std::vector<std::pair<const char*, int>> entries) {
        std::string text;
        for (const auto& [name, score] : entries)
            text += std::string(name) + "\r\n" + std::to_string(score) + "\r\n";
        return text;
    };
    const struct {
        const char* what;
        std::string stored, here, merged;
    } cases[] = {
        {"an entry of each", table({{"TOM", 90}, {"...", 0}}), table({{"ANA", 95}, {"...", 0}}),
         table({{"ANA", 95}, {"TOM", 90}})},
        {"the same entry in both, once", table({{"TOM", 90}, {"...", 0}}),
         table({{"TOM", 90}, {"...", 0}}), table({{"TOM", 90}, {"...", 0}})},
        {"two equal entries stay two", table({{"TOM", 90}, {"TOM", 90}}), table({{"TOM", 90}}),
         table({{"TOM", 90}, {"TOM", 90}})},
        {"equal scores: the stored first", table({{"TOM", 90}}), table({{"ANA", 90}}),
         table({{"TOM", 90}})},
        {"one copy empty", "", table({{"ANA", 95}}), table({{"ANA", 95}})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mergedHighscoreText(c.stored, c.here), c.merged) << c.what;
}
