// The sound layer over the null audio output and its log.
#include "game/core/sound.h"
#include "platform/headless/null_audio.h"
#include "support/game_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

class Sound : public GameFixture {
  protected:
    // A folder of the test's own: tests run side by side in separate processes.
    TempFolder folder;
    std::string path = (folder / "sound-test.log").string();
    void SetUp() override {
        GameFixture::SetUp();
        std::string problem;
        ASSERT_TRUE(nullAudio().setLog(path, &problem)) << problem;
        useAudioDevice(&nullAudio());
    }
    void TearDown() override {
        shutdownSound();
        nullAudio().closeLog();
    }
    std::vector<std::string> lines() {
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);)
            out.push_back(l.substr(l.find(' ') + 1)); // without the time
        return out;
    }
    long count(const std::string& line) {
        const auto l = lines();
        return std::count(l.begin(), l.end(), line);
    }
};

TEST_F(Sound, LoadsTheEightSoundsInTheirOrderThenTheCue) {
    initSound();
    const std::vector<std::string> l = lines();
    const std::vector<std::string> expected = {"init",
                                               "open 22050",
                                               "load Sounds/titel.wav missing",
                                               "load Sounds/timeout.wav missing",
                                               "load Sounds/swallow.wav missing",
                                               "load Sounds/kotz.wav missing",
                                               "load Sounds/killed.wav missing",
                                               "load Sounds/richtig.wav missing",
                                               "load Sounds/winning.wav missing",
                                               "load Sounds/musik.wav missing",
                                               "voices 20"};
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 11), expected);
    // The wrong-letter cue after the eight, so their order stays.
    EXPECT_NE(std::find(l.begin() + 11, l.end(), "load Sounds/falsch.wav missing"), l.end());
}

TEST_F(Sound, PlayStopAndCallsAfterShutdown) {
    initSound();
    playSound(SOUND_SWALLOW);
    playSound(SOUND_SWALLOW); // starts again on its own voice
    stopSound(SOUND_MUSIC);   // a silent voice: harmless
    playSound(0);             // no such sound
    playSound(9);
    EXPECT_EQ(count("play 6 silent"), 2);
    EXPECT_EQ(count("stop 8"), 1);
    shutdownSound();
    const size_t before = lines().size();
    playSound(SOUND_SWALLOW);
    stopSound(SOUND_MUSIC);
    shutdownSound();
    EXPECT_EQ(lines().size(), before);
}

TEST_F(Sound, ASecondInitDoesNotDoubleTheSounds) {
    initSound();
    initSound(); // after a mode switch
    EXPECT_EQ(count("open 22050"), 2);
    EXPECT_EQ(count("shutdown"), 1); // the first output was closed before the second opened
    playSound(SOUND_RIGHT);
    EXPECT_EQ(count("play 4 silent"), 1);
}

} // namespace
