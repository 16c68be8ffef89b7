// The generated data: every picture and font loads through the game's readers
// without a message, with the sizes and characters the game relies on.
#include "game/screens/font.h"
#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

TEST(GeneratedData, PicturesLoadWithTheirSizes) {
    struct Case {
        const char* path;
        bool pcx;
        int minWidth, minHeight;
    };
    const Case cases[] = {
        {"Grafik/palette2.pcx", true, 1, 1},      {"Grafik/sequ.pcx", true, 1, 1},
        {"Grafik/texwand1.bmp", false, 128, 128}, {"Grafik/wolken.bmp", false, 1437, 239},
        {"Grafik/Hintergr.bmp", false, 640, 480}, {"Grafik/mauer.bmp", false, 1, 1},
        {"Grafik/tob.bmp", false, 1, 1},          {"Grafik/ra.bmp", false, 1, 1},
        {"Grafik/lux.bmp", false, 1, 1},          {"Grafik/mblau.bmp", false, 1, 1},
        {"Grafik/mrosa.bmp", false, 1, 1},        {"Grafik/mrot.bmp", false, 1, 1},
        {"Grafik/mgruen.bmp", false, 1, 1},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        const BitmapHandle b = c.pcx ? loadPcxBitmap(c.path, 1) : loadBitmap(c.path, 0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.path;
        ASSERT_NE(b, nullptr) << c.path;
        EXPECT_GE(b->width, c.minWidth) << c.path;
        EXPECT_GE(b->height, c.minHeight) << c.path;
    }
    EXPECT_EQ(loadBitmap("Grafik/texwand1.bmp", 0)->width, 128);
}

TEST(GeneratedData, GamePaletteHoldsTheFixedColours) {
    const BitmapHandle p = loadPcxBitmap("Grafik/palette2.pcx", 1);
    ASSERT_NE(p, nullptr);
    const PaletteEntry black = p->palette[0];
    EXPECT_EQ(black.red + black.green + black.blue, 0);
    // The shaded ramp 10..30 runs from dark to bright.
    auto light = [&](int i) {
        return p->palette[i].red + p->palette[i].green + p->palette[i].blue;
    };
    for (int i = 11; i <= 30; ++i) EXPECT_GT(light(i), light(i - 1)) << i;
    // The message and the HUD colours stand out from black.
    for (int i : {1, 44, 45, 46, 47, 48, 49, 219, 240}) EXPECT_GT(light(i), 200) << i;
}

TEST(GeneratedData, TitlePaletteKeeps255ForTransparency) {
    const BitmapHandle monster = loadBitmap("Grafik/mrot.bmp", 0);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->at(0, 0), 255);   // a corner is transparent
    EXPECT_NE(monster->at(40, 40), 255); // the body is not
}

TEST(GeneratedData, FontsLoadInBothVariantsWithTheGermanLetters) {
    struct Case {
        const char* path;
        int type;
        int minHeight, maxHeight;
    };
    const Case cases[] = {
        {"Font/COUR25B.FNT", FONT_FIXED, 22, 28},
        {"Font/HELV22B.FNT", FONT_PROPORTIONAL, 19, 25},
        {"Font/HELV38B.FNT", FONT_PROPORTIONAL, 34, 42},
    };
    bool windowsSeen = false, nativeSeen = false;
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        const FontHandle f = loadFont(c.path);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.path;
        ASSERT_NE(f, nullptr) << c.path;
        EXPECT_EQ(f->fontType, c.type) << c.path;
        EXPECT_GE(f->fontHeight, c.minHeight) << c.path;
        EXPECT_LE(f->fontHeight, c.maxHeight) << c.path;
        EXPECT_EQ(f->descent, f->ascent - f->fontHeight);
        for (int code = 32; code < 256; ++code) {
            if (code >= 127 && code < 160) continue;
            EXPECT_NE(f->glyphOffset[code], -1) << c.path << " code " << code;
        }
        for (int code : {196, 214, 220, 223, 228, 246, 252, int('A'), int('z'), int('!')})
            EXPECT_GT(f->imageWidth[code], 0) << c.path << " code " << code;
        FILE* file = std::fopen(c.path, "rb");
        unsigned char head[2] = {};
        ASSERT_EQ(std::fread(head, 1, 2, file), 2u);
        std::fclose(file);
        if (head[0] == 'M' && head[1] == 'e') nativeSeen = true;
        if (head[0] == 0x00 && head[1] == 0x02) windowsSeen = true;
    }
    EXPECT_TRUE(windowsSeen && nativeSeen);
}

} // namespace

#include "game/core/world_state.h"
#include "game/screens/hud.h"
#include "platform/surface.h"

namespace {

// With the game's HUD font: redrawing a value paints the old one away first.
TEST(GeneratedData, HudErasesTheLastValuesBeforeDrawingNewOnes) {
    resetWorld();
    world.screenWidth = 640;
    world.screenHeight = 480;
    computeLayout();
    auto frames = [](std::initializer_list<const char*> times) {
        displaySurface.backgroundColour = 0;
        displaySurface.resize(640, 480);
        resetHud();
        for (const char* t : times) drawHud("HU", "-12", t);
        return displaySurface.pixels;
    };
    const std::vector<uint8_t> changed = frames({"10", "9"});
    const std::vector<uint8_t> fresh = frames({"9"});
    EXPECT_EQ(changed, fresh); // no stale digit of "10"
    int values = 0, labels = 0;
    for (uint8_t p : fresh) {
        values += p == HUD_VALUE_COLOUR;
        labels += p == HUD_LABEL_COLOUR;
    }
    EXPECT_GT(values, 50); // the minus sign, digits and letters are drawn
    EXPECT_GT(labels, 50);
}

} // namespace

#include "support/temp_folder.h"

namespace {

// A 16-bit mono WAV's peak (0..32767) and length in seconds.
struct WavLevel {
    int peak = -1;
    double seconds = 0;
};
WavLevel levelOf(const char* path) {
    const std::string b = readFile(path);
    WavLevel l;
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0) return l;
    l.peak = 0;
    for (size_t i = 44; i + 1 < b.size(); i += 2) {
        const int v =
            static_cast<int16_t>(uint16_t(uint8_t(b[i])) | uint16_t(uint8_t(b[i + 1])) << 8);
        l.peak = std::max(l.peak, v < 0 ? -v : v);
    }
    l.seconds = double(b.size() - 44) / 2 / 22050;
    return l;
}

// Sounds that can ring at the same time never sum past full scale, so the mix never
// clips: in play the music with a swallow and a retch, or with a swallow and the
// wrong-letter cue; at a level's end its message sound (the music stopped) with the last
// swallow and retch.
TEST(GeneratedData, SoundsThatRingTogetherLeaveHeadroom) {
    const WavLevel swallow = levelOf("Sounds/swallow.wav"), retch = levelOf("Sounds/kotz.wav");
    for (const char* lead : {"Sounds/musik.wav", "Sounds/timeout.wav", "Sounds/killed.wav",
                             "Sounds/richtig.wav", "Sounds/winning.wav"}) {
        const WavLevel l = levelOf(lead);
        ASSERT_GT(l.peak, 0) << lead;
        EXPECT_LE(l.peak + swallow.peak + retch.peak, 32767) << lead;
    }
    const WavLevel wrong = levelOf("Sounds/falsch.wav");
    ASSERT_GT(wrong.peak, 0);
    EXPECT_LE(levelOf("Sounds/musik.wav").peak + swallow.peak + wrong.peak, 32767);
    const WavLevel title = levelOf("Sounds/titel.wav");
    EXPECT_GT(title.peak, 20000); // the title stays loud
}

} // namespace
