/*
 * Answers the game's audio calls with numbers and log lines instead of sound. Loading a sample or
 * creating a voice gives a handle counted from 1, and 0 means failure. Volume, play and stop skip
 * voice 0 and log the handle less one. Opening the output starts both counts again.
 */
#include "platform/headless/null_audio.h"

#include "platform/backend.h"
#include "platform/file_write.h"

#include <sys/stat.h>

NullAudio& nullAudio() {
    static NullAudio instance;
    return instance;
}

bool NullAudio::setLog(const std::string& path, std::string* problem) {
    // An earlier log is closed first so that its handle does not leak; a failed open leaves log_
    // null, which turns logging off.
    closeLog();
    log_ = openOutputFile(path, "ab", problem);
    return log_ != nullptr;
}

void NullAudio::closeLog() {
    if (log_ != nullptr) std::fclose(log_);
    log_ = nullptr;
}

void NullAudio::log(const char* call, const std::string& args) {
    if (log_ == nullptr) return;
    std::fprintf(log_, "%llu %s%s%s\n",
                 static_cast<unsigned long long>(activeBackend().nowMicros()), call,
                 args.empty() ? "" : " ", args.c_str());
    // Flushed line by line, so the lines so far are in the file even if the run ends abruptly.
    std::fflush(log_);
}

bool NullAudio::openOutput(int rate) {
    log("open", std::to_string(rate));
    samples_ = 0;
    voices_ = 0;
    return true;
}

int NullAudio::loadSample(const char* path) {
    // A sample exists when its file does; the null output reads nothing else.
    struct stat st;
    const bool exists = stat(path, &st) == 0 && S_ISREG(st.st_mode);
    log("load", std::string(path) + (exists ? "" : " missing"));
    if (!exists)
        std::fprintf(stderr, "tobralux: %s: the sound file cannot be opened; it stays silent\n",
                     path);
    return exists ? ++samples_ : 0;
}

void NullAudio::openVoices(int count) {
    log("voices", std::to_string(count));
}

int NullAudio::createVoice() {
    // Handles run from 1 to MAX_VOICES, then 0; releasing a voice does not give its number back.
    return voices_ < MAX_VOICES ? ++voices_ : 0;
}

void NullAudio::setVolume(int voice, int volume) {
    if (voice > 0) log("volume", std::to_string(voice - 1) + " " + std::to_string(volume));
}

// Voice numbers are logged from 0, as the game's voice slots are numbered.
void NullAudio::play(int voice, int sample) {
    if (voice > 0) log("play", std::to_string(voice - 1) + (sample > 0 ? "" : " silent"));
}

void NullAudio::stop(int voice) {
    if (voice > 0) log("stop", std::to_string(voice - 1));
}

void NullAudio::releaseVoice(int) {}

void NullAudio::releaseSample(int) {}
