// The platform's command line and the mode dialog's list.
#include "platform/mode_list.h"
#include "platform/options.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Checks how the command line is split between platform and game, which display modes are
// accepted, and what the mode dialog offers. Args builds a writable argc and argv such as main()
// receives. parsePlatformOptions() then takes its own options out of that array in place, fills
// PlatformOptions and leaves the other words for the game. The mode tests call their functions
// directly and share no state.
struct Args {
    std::vector<std::string> words;
    std::vector<char*> argv;
    int argc = 0;
    // argv points into the strings held by words, so words must not grow or change afterwards, and
    // a copied Args would still point into the first one.
    explicit Args(std::vector<std::string> w) : words(std::move(w)) {
        for (std::string& s : words) argv.push_back(s.data());
        // The closing null is what C promises after the last argument; argc does not count it.
        argv.push_back(nullptr);
        argc = static_cast<int>(words.size());
    }
};

TEST(PlatformOptions, AreTakenOutAndGameWordsStayInOrder) {
    Args a({"tobralux", "--headless", "-NoVGA", "--mode", "800x600x16", "--data", "d", "-novbe",
            "--script", "s", "--sound-log", "l", "--fullscreen", "--scale", "2"});
    PlatformOptions o;
    std::string error;
    ASSERT_TRUE(parsePlatformOptions(a.argc, a.argv.data(), &o, &error)) << error;
    // Fifteen words went in; the program name and the game's two words remain, moved up to fill
    // the gaps.
    ASSERT_EQ(a.argc, 3);
    EXPECT_STREQ(a.argv[1], "-NoVGA");
    EXPECT_STREQ(a.argv[2], "-novbe");
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.modeGiven);
    EXPECT_EQ(o.mode.xResolution, 800);
    EXPECT_EQ(o.mode.yResolution, 600);
    EXPECT_EQ(o.mode.bitsPerPixel, 16);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.scriptPath, "s");
    EXPECT_EQ(o.soundLogPath, "l");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.scale, 2);
}

TEST(PlatformOptions, UnknownOrBadOptionsAreErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"t", "--frobnicate"}, {"t", "--mode"},         {"t", "--mode", "640"},
        {"t", "--scale", "0"}, {"t", "--scale", "two"}, {"t", "--data"},
    };
    for (const auto& words : cases) {
        Args a(words);
        PlatformOptions o;
        std::string error;
        EXPECT_FALSE(parsePlatformOptions(a.argc, a.argv.data(), &o, &error)) << words[1];
        // The message must name the option itself, also when its value is what is missing or
        // wrong.
        EXPECT_NE(error.find(words[1]), std::string::npos) << error;
    }
}

TEST(PlatformOptions, ModeTextIsCheckedAgainstWhatTheGameCanDraw) {
    struct Case {
        const char* text;
        bool ok;
        int w, h, bpp;
    };
    // Without a third number the depth is 8. Signs, empty parts, a fourth part and numbers too
    // large for an int are refused.
    const Case cases[] = {
        {"640x480", true, 640, 480, 8},
        {"320x200x8", true, 320, 200, 8},
        {"1280x960x32", true, 1280, 960, 32},
        {"1920x1080", false, 0, 0, 0}, // over 1000 rows
        {"480x640", false, 0, 0, 0},   // narrower than tall
        {"640x480x12", false, 0, 0, 0},
        {"640x480x8x1", false, 0, 0, 0},
        {"x480", false, 0, 0, 0},
        {"640x", false, 0, 0, 0},
        {"-640x480", false, 0, 0, 0},
        {"99999999999x480", false, 0, 0, 0},
        {"100x100", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ModeInfo m;
        EXPECT_EQ(parseModeText(c.text, &m), c.ok) << c.text;
        // The mode is compared only after success; its content after a refusal is left open.
        if (c.ok) {
            EXPECT_EQ(m.xResolution, c.w);
            EXPECT_EQ(m.yResolution, c.h);
            EXPECT_EQ(m.bitsPerPixel, c.bpp);
        }
    }
}

TEST(ModeList, OffersOnlyTheModeEveryScreenIsLaidOutFor) {
    const auto list = modeResolutions();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].width, 640);
    EXPECT_EQ(list[0].height, 480);
    // The first entry fixes the tuple type for the others. Even 1280x960, exactly twice the
    // laid-out size, does not count as whole.
    for (auto [w, h, whole] : {std::tuple{640, 480, true},
                               {320, 200, false},
                               {320, 240, false},
                               {640, 400, false},
                               {800, 600, false},
                               {1280, 960, false}})
        EXPECT_EQ(showsScreensWhole(w, h), whole) << w << "x" << h;
}

TEST(ModeList, DepthsFollowTheModeFilter) {
    DriverOptions o;
    o.values[OPTION_MODE_FILTER] = 15;
    EXPECT_EQ(modeDepths(o), (std::vector<int>{8, 16, 24, 32}));
    o.values[OPTION_MODE_FILTER] = FILTER_8BPP | FILTER_32BPP;
    EXPECT_EQ(modeDepths(o), (std::vector<int>{8, 32}));
    // An empty filter still leaves 8 bits, so the list of depths is not empty here.
    o.values[OPTION_MODE_FILTER] = 0;
    EXPECT_EQ(modeDepths(o), (std::vector<int>{8}));
}

} // namespace
