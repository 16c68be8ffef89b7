// Our check of a WAV file before SDL2_mixer reads it: a RIFF/WAVE file of plain PCM
// (8 or 16 bits, mono or stereo, 8000 to 48000 Hz) whose chunks lie inside the file.
#pragma once

#include <cstddef>
#include <string>

// The largest sound read: the game's longest piece (the title, 8 s) takes 350 KB.
constexpr size_t MAX_WAV_BYTES = 16 * 1024 * 1024;

// True when the bytes are such a file; else false with the problem.
bool wavFits(const std::string& bytes, std::string* problem);
