// The game's eight sounds and the wrong-letter cue, each on a voice of its own.
#pragma once

enum SoundNumber : int {
    SOUND_TITLE = 1,
    SOUND_TIMEOUT = 2,
    SOUND_KILLED = 3,
    SOUND_RIGHT = 4,
    SOUND_WINNING = 5,
    SOUND_SWALLOW = 6,
    SOUND_RETCH = 7,
    SOUND_MUSIC = 8,
    SOUND_WRONG = 9, // a letter that does not continue the answer (beside the swallow)
};

constexpr int SOUND_SLOTS = 20;
constexpr int SOUND_VOLUME = 64;

// Opens the output and loads the eight sounds, then the wrong-letter cue; a second call
// first closes what the first opened, so nothing plays twice.
void initSound();
// Plays sound n (1..9) on its voice from the start. Silent before initSound, after
// shutdownSound, and for a sound that did not load.
void playSound(int n);
void stopSound(int n);
void shutdownSound();
