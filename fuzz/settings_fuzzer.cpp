// The settings reader on arbitrary files, and saving over them (which keeps the
// sections it does not own).
#include "platform/settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char path[64];
    std::snprintf(path, sizeof path, "/tmp/tobralux-fuzz-settings-%d.ini",
                  static_cast<int>(getpid()));
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    Settings settings;
    std::string problem;
    loadSettings(path, &settings, &problem);
    bindKeys(settings.keys.data(), static_cast<int>(settings.keys.size()));
    if (saveSettings(path, settings, &problem)) loadSettings(path, &settings, &problem);
    std::remove(path);
    return 0;
}
