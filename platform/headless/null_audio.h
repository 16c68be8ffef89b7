// The headless back end's audio: no sound, one log line per call when a sound log
// is set: "<virtual us> <call> [args]".
#pragma once

#include "platform/audio.h"

#include <cstdio>
#include <string>

class NullAudio final : public AudioDevice {
  public:
    // Appends to the file; false when it cannot be opened.
    // Appends to the file at path; false with the reason in problem.
    bool setLog(const std::string& path, std::string* problem);
    void closeLog();

    void initialise() override { log("init"); }
    bool openOutput(int rate) override;
    int loadSample(const char* path) override;
    void openVoices(int count) override;
    int createVoice() override;
    void setVolume(int voice, int volume) override;
    void play(int voice, int sample) override;
    void stop(int voice) override;
    void releaseVoice(int voice) override;
    void closeVoices() override { log("closevoices"); }
    void releaseSample(int sample) override;
    void closeOutput() override { log("shutdown"); }

  private:
    void log(const char* call, const std::string& args = "");
    FILE* log_ = nullptr;
    int samples_ = 0;
    int voices_ = 0;
};

NullAudio& nullAudio();
