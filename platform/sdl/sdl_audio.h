// Audio through SDL2_mixer: one mixer channel per voice. Without an audio device
// the game runs silent, after one message on stderr.
#pragma once

#include "platform/audio.h"

#include <SDL_mixer.h>

#include <vector>

class SdlAudio final : public AudioDevice {
  public:
    void initialise() override {}
    bool openOutput(int rate) override;
    int loadSample(const char* path) override;
    void openVoices(int count) override;
    int createVoice() override;
    void setVolume(int voice, int volume) override;
    void play(int voice, int sample) override;
    void stop(int voice) override;
    void releaseVoice(int) override {}
    void closeVoices() override;
    void releaseSample(int sample) override;
    void closeOutput() override;
    // In the browser, once a pass: the sound output is suspended after two seconds in
    // which no voice played (the page mixes silence on its own thread otherwise), and
    // the next sound resumes it.
    void settle();

  private:
    int silentPasses_ = 0;
    bool open_ = false;
    bool warned_ = false;
    std::vector<Mix_Chunk*> samples_; // handle h is samples_[h - 1]
    int voices_ = 0;
};

SdlAudio& sdlAudio();
