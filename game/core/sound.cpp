#include "game/core/sound.h"

#include "platform/audio.h"

namespace {

struct SoundFile {
    int number;
    const char* path;
};

// The load order of the eight files.
constexpr SoundFile SOUND_FILES[] = {
    {SOUND_TITLE, "Sounds/titel.wav"},     {SOUND_TIMEOUT, "Sounds/timeout.wav"},
    {SOUND_SWALLOW, "Sounds/swallow.wav"}, {SOUND_RETCH, "Sounds/kotz.wav"},
    {SOUND_KILLED, "Sounds/killed.wav"},   {SOUND_RIGHT, "Sounds/richtig.wav"},
    {SOUND_WINNING, "Sounds/winning.wav"}, {SOUND_MUSIC, "Sounds/musik.wav"},
};

int soundSamples[SOUND_SLOTS];
int soundVoices[SOUND_SLOTS];
bool soundOpen = false;

bool validSound(int n) {
    return soundOpen && n >= 1 && n <= SOUND_WRONG;
}

} // namespace

void initSound() {
    if (soundOpen) shutdownSound();
    AudioDevice& audio = audioDevice();
    audio.initialise();
    audio.openOutput(AUDIO_RATE);
    for (int& s : soundSamples) s = 0;
    for (const SoundFile& f : SOUND_FILES) soundSamples[f.number] = audio.loadSample(f.path);
    audio.openVoices(SOUND_SLOTS);
    for (int& v : soundVoices) {
        v = audio.createVoice();
        audio.setVolume(v, SOUND_VOLUME);
    }
    // The cue came after the eight: it loads after them, so their order stays.
    soundSamples[SOUND_WRONG] = audio.loadSample("Sounds/falsch.wav");
    soundOpen = true;
}

void playSound(int n) {
    if (validSound(n)) audioDevice().play(soundVoices[n], soundSamples[n]);
}

void stopSound(int n) {
    if (validSound(n)) audioDevice().stop(soundVoices[n]);
}

void shutdownSound() {
    if (!soundOpen) return;
    AudioDevice& audio = audioDevice();
    for (int v : soundVoices) {
        audio.stop(v);
        audio.releaseVoice(v);
    }
    audio.closeVoices();
    for (int s : soundSamples) audio.releaseSample(s);
    audio.closeOutput();
    soundOpen = false;
}
