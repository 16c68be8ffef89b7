/*
 * Plays samples through SDL2_mixer behind integer handles: a voice or sample number is one above
 * its channel or vector index, so 0 means none. openOutput must succeed before samples load or
 * voices are handed out; while open_ is false, those calls return 0 and playback does nothing.
 * closeOutput frees the remaining chunks and clears the list, so old sample handles end there.
 */
#include "platform/sdl/sdl_audio.h"

#include "platform/file_read.h"
#include "platform/wav_check.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdio>
#include <string>

namespace {
[[maybe_unused]] constexpr int SILENCE_BEFORE_SUSPEND = 120; // passes: two seconds
} // namespace

SdlAudio& sdlAudio() {
    static SdlAudio instance;
    return instance;
}

bool SdlAudio::openOutput(int rate) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(rate, AUDIO_S16SYS, 2, 1024) != 0) {
        if (!warned_)
            std::fprintf(stderr, "tobralux: no audio device (%s): the game runs silent\n",
                         SDL_GetError());
        warned_ = true;
        return false;
    }
    open_ = true;
    voices_ = 0;
    return true;
}

int SdlAudio::loadSample(const char* path) {
    if (!open_) return 0;
    std::string bytes, problem;
    if (!readFileBounded(path, MAX_WAV_BYTES, &bytes, &problem) || !wavFits(bytes, &problem)) {
        std::fprintf(stderr, "tobralux: %s: the sound %s\n", path, problem.c_str());
        return 0;
    }
    // The memory reader does not copy bytes, so bytes must outlive this call; the chunk holds its
    // own decoded sound. The 1 has the mixer close the reader.
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk == nullptr) {
        std::fprintf(stderr, "tobralux: %s: %s\n", path, Mix_GetError());
        return 0;
    }
    samples_.push_back(chunk);
    return static_cast<int>(samples_.size());
}

void SdlAudio::openVoices(int count) {
    if (open_) Mix_AllocateChannels(count);
}

int SdlAudio::createVoice() {
    // Numbers only count up, since releaseVoice does nothing; a fresh openOutput starts them again
    // at 1.
    if (!open_ || voices_ >= MAX_VOICES) return 0;
    return ++voices_;
}

void SdlAudio::setVolume(int voice, int volume) {
    // Volumes run 0..64 and are scaled to the mixer's 0..128: 32 gives 64, and anything above 64
    // is capped.
    if (open_ && voice > 0)
        Mix_Volume(voice - 1, volume * MIX_MAX_VOLUME / 64 > MIX_MAX_VOLUME
                                  ? MIX_MAX_VOLUME
                                  : volume * MIX_MAX_VOLUME / 64);
}

void SdlAudio::play(int voice, int sample) {
    if (!open_ || voice <= 0 || sample <= 0 || sample > static_cast<int>(samples_.size())) return;
    Mix_Chunk* chunk = samples_[sample - 1];
    if (chunk == nullptr) return;
#ifdef __EMSCRIPTEN__
    // Tested before the count is reset below, since the count tells whether settle may have
    // suspended the output.
    if (silentPasses_ >= SILENCE_BEFORE_SUSPEND)
        emscripten_run_script("var s = Module.SDL2; if (s && s.audioContext && "
                              "s.audioContext.state == 'suspended') s.audioContext.resume();");
#endif
    silentPasses_ = 0;
    Mix_PlayChannel(voice - 1, chunk, 0);
}

void SdlAudio::settle() {
#ifdef __EMSCRIPTEN__
    if (!open_) return;
    if (Mix_Playing(-1) > 0) {
        silentPasses_ = 0;
        return;
    }
    // Suspended once the silence is long enough, and again each second after (a key or
    // click resumes the output by itself: the browser asks for that).
    if (++silentPasses_ < SILENCE_BEFORE_SUSPEND || silentPasses_ % 60 != 0) return;
    // Reached at 120 silent passes, then at 180, 240 and so on.
    emscripten_run_script("var s = Module.SDL2; if (s && s.audioContext && "
                          "s.audioContext.state == 'running') s.audioContext.suspend();");
#endif
}

void SdlAudio::stop(int voice) {
    if (open_ && voice > 0) Mix_HaltChannel(voice - 1);
}

void SdlAudio::closeVoices() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::releaseSample(int sample) {
    if (sample <= 0 || sample > static_cast<int>(samples_.size())) return;
    if (samples_[sample - 1] != nullptr) {
        // Halts all voices, not just those playing this sample, so none reads freed memory. The
        // slot stays as null so later handles keep their numbers.
        Mix_HaltChannel(-1);
        Mix_FreeChunk(samples_[sample - 1]);
        samples_[sample - 1] = nullptr;
    }
}

void SdlAudio::closeOutput() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (Mix_Chunk*& chunk : samples_)
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    samples_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}
