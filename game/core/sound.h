// The game's eight sounds, the wrong-letter cue and the hurry-up cue, each on a voice of
// its own, at the volume the player set.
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
    SOUND_WRONG = 9,  // a letter that does not continue the answer (beside the swallow)
    SOUND_HURRY = 10, // 15 seconds are left
};

constexpr int SOUND_SLOTS = 20;
constexpr int SOUND_VOLUME = 64; // a voice at full volume
// Seconds left when the hurry-up cue rings.
constexpr int HURRY_SECONDS = 15;

// Opens the output and loads the eight sounds, then the wrong-letter cue; a second call
// first closes what the first opened, so nothing plays twice.
void initSound();
// Every voice's volume: percent (0..100) of full volume, silent when muted; kept for the
// voices opened later (after a mode switch).
void setSoundLevel(int percent, bool muted);
int soundPercent();
bool soundMuted();
// As setSoundLevel, and kept in the settings file (the page's volume control).
void keepSoundLevel(int percent, bool muted);
// The keys' steps: the volume up or down by 10 points (unmuting), mute on or off; each
// change is kept in the settings file.
void changeSoundLevel(int step);
void toggleSoundMute();
// Plays sound n (1..10) on its voice from the start. Silent before initSound, after
// shutdownSound, and for a sound that did not load.
void playSound(int n);
void stopSound(int n);
void shutdownSound();
