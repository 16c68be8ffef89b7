// The game's WAV path: our check, then SDL2_mixer's loader on what passes it.
#include "platform/wav_check.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Opens the mixer once on SDL's dummy driver, so no sound device is needed; each input that then
// passes wavFits is decoded by the mixer and freed.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    if (!wavFits(bytes, &problem)) return 0;
    // The final 1 makes the mixer close the RWops, on failure too; it reads from bytes directly,
    // which must outlive the call.
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    return 0;
}
