// The game's sounds, synthesised as 22050 Hz mono 16-bit WAV files.
#pragma once

#include <cstdint>
#include <vector>

// The title sequence's length (its pictures and waits, as the game shows them).
constexpr double TITLE_SECONDS = 13.8;
// The longest time between two of play's music cues; the track loops after 9 s.
constexpr double PLAY_MUSIC_SECONDS = 10.0;

std::vector<uint8_t> titleTune(); // as long as the title
std::vector<uint8_t> playMusic(); // restarted by play every 9 or 10 s
std::vector<uint8_t> timeoutSound();
std::vector<uint8_t> killedSound();
std::vector<uint8_t> rightSound();
std::vector<uint8_t> winningSound();
std::vector<uint8_t> swallowSound();     // a gulp
std::vector<uint8_t> retchSound();       // a retch
std::vector<uint8_t> wrongLetterSound(); // a letter that does not continue the answer
std::vector<uint8_t> hurrySound();       // 15 seconds are left
