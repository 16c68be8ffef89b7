#include "platform/audio.h"

#include "platform/headless/null_audio.h"

namespace {
AudioDevice* device = nullptr;
}

AudioDevice& audioDevice() {
    if (device == nullptr) device = &nullAudio();
    return *device;
}

void useAudioDevice(AudioDevice* d) {
    device = d;
}
