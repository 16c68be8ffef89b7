/*
 * Plays numbered sounds, where one number picks both the sample and its voice. initSound opens the
 * output, loads the samples, creates the voices and sets soundOpen last; playing, stopping and
 * volume changes leave the device alone until then. Volume and mute live outside that cycle, so
 * they outlast a shutdown and apply to the voices created next.
 */
#include "game/core/sound.h"

#include "platform/audio.h"
#include "platform/settings.h"

#include <algorithm>
#include <cstdio>
#include <string>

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

// Indexed by sound number: slot 0 and the slots above SOUND_HURRY get a voice but no sample.
int soundSamples[SOUND_SLOTS];
int soundVoices[SOUND_SLOTS];
bool soundOpen = false;
int percent = 100;
bool muted = false;

bool validSound(int n) {
    return soundOpen && n >= 1 && n <= SOUND_HURRY;
}

// Whole-number division rounds down: 55 percent of 64 gives 35. Muting leaves percent untouched,
// so unmuting brings the old volume back.
int voiceVolume() {
    return muted ? 0 : SOUND_VOLUME * percent / 100;
}

void applyVolume() {
    if (!soundOpen) return;
    for (const int v : soundVoices) audioDevice().setVolume(v, voiceVolume());
}

void saveSoundLevel() {
    std::string problem;
    if (!settingsFile().empty() && !saveSoundSettings(settingsFile(), percent, muted, &problem))
        std::fprintf(stderr, "tobralux: %s; the volume is not kept\n", problem.c_str());
}

} // namespace

void initSound() {
    if (soundOpen) shutdownSound();
    AudioDevice& audio = audioDevice();
    audio.initialise();
    audio.openOutput(AUDIO_RATE);
    // A slot that no file fills must hold 0, not a sample number left from an earlier opening.
    for (int& s : soundSamples) s = 0;
    for (const SoundFile& f : SOUND_FILES) soundSamples[f.number] = audio.loadSample(f.path);
    audio.openVoices(SOUND_SLOTS);
    for (int& v : soundVoices) {
        v = audio.createVoice();
        audio.setVolume(v, voiceVolume());
    }
    // The cues came after the eight: they load after them, so their order stays.
    soundSamples[SOUND_WRONG] = audio.loadSample("Sounds/falsch.wav");
    soundSamples[SOUND_HURRY] = audio.loadSample("Sounds/eile.wav");
    soundOpen = true;
}

void setSoundLevel(int p, bool m) {
    percent = std::clamp(p, 0, 100);
    muted = m;
    applyVolume();
}

int soundPercent() {
    return percent;
}

bool soundMuted() {
    return muted;
}

void keepSoundLevel(int p, bool m) {
    setSoundLevel(p, m);
    saveSoundLevel();
}

// The sum may leave the range, because it is clamped before it is saved: 95 + 10 is kept as 100.
void changeSoundLevel(int step) {
    keepSoundLevel(percent + step, false);
}

void toggleSoundMute() {
    keepSoundLevel(percent, !muted);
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
    // The voices are stopped and released before the samples, so that none is still playing a
    // sample when it is released.
    for (int v : soundVoices) {
        audio.stop(v);
        audio.releaseVoice(v);
    }
    audio.closeVoices();
    for (int s : soundSamples) audio.releaseSample(s);
    audio.closeOutput();
    soundOpen = false;
}
