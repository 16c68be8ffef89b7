// The sound layer over the null audio output and its log.
#include "game/core/sound.h"
#include "platform/headless/null_audio.h"
#include "support/game_fixture.h"

#include <algorithm>
#include <cstdio>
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
    // The wrong-letter and hurry-up cues after the eight, so their order stays.
    const auto wrong = std::find(l.begin() + 11, l.end(), "load Sounds/falsch.wav missing");
    ASSERT_NE(wrong, l.end());
    EXPECT_NE(std::find(wrong, l.end(), "load Sounds/eile.wav missing"), l.end());
}

// The volume a player set reaches every voice: a share of full volume, none when muted
// (also for voices opened after the setting), full again when unmuted.
TEST_F(Sound, TheVolumeAndMuteReachEveryVoice) {
    const struct {
        int percent;
        bool muted;
        int voiceVolume;
    } cases[] = {{100, false, 64}, {50, false, 32}, {0, false, 0}, {80, true, 0}, {80, false, 51}};
    for (const auto& c : cases) {
        nullAudio().closeLog();
        std::string problem;
        ASSERT_TRUE(nullAudio().setLog(path, &problem)) << problem;
        setSoundLevel(100, false);
        initSound();
        // Each voice's volume as the calls since line from of the log leave it.
        const auto lastVolumes = [this](size_t from) {
            std::vector<int> last(SOUND_SLOTS, -1);
            const std::vector<std::string> l = lines();
            for (size_t i = from; i < l.size(); ++i) {
                int voice = 0, volume = 0;
                if (std::sscanf(l[i].c_str(), "volume %d %d", &voice, &volume) == 2 && voice >= 0 &&
                    voice < SOUND_SLOTS)
                    last[static_cast<size_t>(voice)] = volume;
            }
            return last;
        };
        size_t from = lines().size();
        setSoundLevel(c.percent, c.muted);
        EXPECT_EQ(lastVolumes(from), std::vector<int>(SOUND_SLOTS, c.voiceVolume))
            << c.percent << (c.muted ? " muted" : "");
        shutdownSound();
        from = lines().size();
        initSound(); // voices opened later get it too
        EXPECT_EQ(lastVolumes(from), std::vector<int>(SOUND_SLOTS, c.voiceVolume)) << c.percent;
        shutdownSound();
    }
    setSoundLevel(100, false);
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
