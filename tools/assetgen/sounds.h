// The game's eight sounds, synthesised as 22050 Hz mono 16-bit WAV files.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> titleTune(); // about 8 s
std::vector<uint8_t> playMusic(); // under 9 s, restarted by play every 9 s
std::vector<uint8_t> timeoutSound();
std::vector<uint8_t> killedSound();
std::vector<uint8_t> rightSound();
std::vector<uint8_t> winningSound();
std::vector<uint8_t> swallowSound(); // a gulp
std::vector<uint8_t> retchSound();   // a retch
