// The game's command-line options and the start-up steps that exist.
#include "game/core/startup.h"
#include "game/core/world_state.h"
#include "game/levels/level_list.h"
#include "platform/surface.h"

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

class InFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        dir_ =
            std::filesystem::temp_directory_path() /
            ("tobralux-start-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    static void write(const char* name, const std::string& text) {
        FILE* f = std::fopen(name, "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    std::filesystem::path previous_, dir_;
};

TEST_F(InFolder, LevelListIsCountedIn99CharacterPieces) {
    write("list.txt", "a.lev\nb.lev\n" + std::string(150, 'x') + "\nlast");
    EXPECT_EQ(countLevels("list.txt"), 5); // 2 lines, 150 chars in 2 pieces, a last line
    write("empty.txt", "");
    EXPECT_EQ(countLevels("empty.txt"), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(countLevels("missing.ini"), 0);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("missing.ini"), std::string::npos);
}

TEST_F(InFolder, InitGameWithoutAWallTextureEndsWithAMessage) {
    resetWorld();
    world.screenWidth = 640;
    world.screenHeight = 480;
    displaySurface.resize(640, 480);
    write("tobralux.ini", "eins.lev\n");
    EXPECT_EXIT(initGame(), ::testing::ExitedWithCode(1), "Grafik/texwand1.bmp");
}

} // namespace
