// The audio seam: an output at 22050 Hz, samples loaded from WAV files, and voices
// that each play one sample at a time. The sdl back end mixes with SDL2_mixer (one
// mixer channel per voice); the headless back end has a null output that logs each
// call. Handles are small positive numbers; 0 is none.
#pragma once

#include <cstdint>

constexpr int AUDIO_RATE = 22050;
constexpr int MAX_VOICES = 20;

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void initialise() = 0;
    // False when there is no output; everything after that is silent.
    virtual bool openOutput(int rate) = 0;
    // A sample handle, or 0 when the file does not load.
    virtual int loadSample(const char* path) = 0;
    virtual void openVoices(int count) = 0;
    // A voice handle, or 0.
    virtual int createVoice() = 0;
    virtual void setVolume(int voice, int volume) = 0; // 0..64
    // Plays the sample on the voice from its start; whatever the voice played stops.
    virtual void play(int voice, int sample) = 0;
    virtual void stop(int voice) = 0;
    virtual void releaseVoice(int voice) = 0;
    virtual void closeVoices() = 0;
    virtual void releaseSample(int sample) = 0;
    virtual void closeOutput() = 0;
};

// The audio device of the back end in use.
AudioDevice& audioDevice();
void useAudioDevice(AudioDevice* device);
