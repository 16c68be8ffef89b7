/*
 * Keeps a borrowed pointer to the installed audio device; asking before installation is fatal.
 */
#include "platform/audio.h"

#include "platform/framework.h"

namespace {
AudioDevice* device = nullptr;
}

AudioDevice& audioDevice() {
    if (device == nullptr) fatalError("no audio device is installed");
    return *device;
}

void useAudioDevice(AudioDevice* d) {
    device = d;
}
