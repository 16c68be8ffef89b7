// The game's command-line options and the start-up steps that exist.
#include "game/core/data_folder.h"
#include "game/core/startup.h"
#include "game/core/world_state.h"
#include "platform/surface.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

DriverOptions parsed(std::vector<std::string> words) {
    words.insert(words.begin(), "tobralux");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    DriverOptions o = defaultDriverOptions();
    parseOptions(static_cast<int>(argv.size()), argv.data(), &o);
    return o;
}

TEST(GameOptions, EachOptionClearsItsOwnValue) {
    struct Case {
        std::vector<std::string> words;
        std::vector<int> cleared;
    };
    const Case cases[] = {
        {{}, {}},
        {{"-nowindirect"}, {0}},
        {{"-nodirectdraw"}, {1}},
        {{"-NoVGA"}, {2}},
        {{"-novgax"}, {3}},
        {{"-novbe"}, {4}},
        {{"-novbeaf"}, {6}},
        {{"-nolinear"}, {5}},
        {{"-NOLINEAR", "-novbe", "-novbe"}, {4, 5}},
        {{"novga", "-novga2", "--novga", "-vga", "x"}, {}}, // near misses are ignored
    };
    for (const Case& c : cases) {
        const DriverOptions o = parsed(c.words);
        for (int i = 0; i < 11; ++i) {
            const bool cleared =
                std::find(c.cleared.begin(), c.cleared.end(), i) != c.cleared.end();
            const int expected = cleared ? 0 : defaultDriverOptions().values[i];
            EXPECT_EQ(o.values[i], expected)
                << "value " << i << " after " << ::testing::PrintToString(c.words);
        }
    }
}

TEST(GameOptions, DefaultsAreTheGameValues) {
    const DriverOptions o = defaultDriverOptions();
    const int expected[11] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 15};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(o.values[i], expected[i]) << i;
}

class InFolder : public FolderGameFixture {};

TEST_F(InFolder, InitGameEndsWithAMessageWhenItCannotGoOn) {
    const struct {
        const char* list;
        const char* message;
    } cases[] = {
        {"eins.lev\n", "Grafik/texwand1.bmp"},         // a level, but no wall texture
        {"\r\nnone.lev\r\n\r\n", "no playable level"}, // said before the title
    };
    write("eins.lev", "Frage\r\n;\r\nAB\r\n11\r\n");
    for (const auto& c : cases) {
        write("tobralux.ini", c.list);
        // The title is a screen of its own; the start goes on after it.
        EXPECT_EXIT(
            {
                initGame();
                finishGameStart();
            },
            ::testing::ExitedWithCode(1), c.message)
            << c.list;
    }
}

// A read-only pack's table is kept under its folder's name and a hash of its resolved
// path: the ways of typing one folder give one table, two folders of one name two, and
// a trailing slash, "." or ".." never an empty or shared name.
TEST(PackTables, OneTablePerPackFolder) {
    namespace fs = std::filesystem;
    const TempFolder dir;
    for (const char* sub : {"a/quiz", "b/quiz", "a/x"}) fs::create_directories(dir.path() / sub);
    const std::string root = dir.path().string();
    const std::string quizA = packTableKey(root + "/a/quiz");
    EXPECT_EQ(quizA.rfind("quiz-", 0), 0u) << quizA;
    EXPECT_EQ(quizA.size(), 13u);
    for (const std::string& same : {root + "/a/quiz/", root + "/a/x/../quiz", root + "/a/./quiz"})
        EXPECT_EQ(packTableKey(same), quizA) << same;
    EXPECT_NE(packTableKey(root + "/b/quiz"), quizA);
    EXPECT_EQ(packTableKey(root + "/a/quiz/..").rfind("a-", 0), 0u);
    EXPECT_EQ(packTableKey(root + "/a/."), packTableKey(root + "/a"));
}

} // namespace
