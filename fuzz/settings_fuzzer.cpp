// The settings reader on arbitrary files, and saving over them (which keeps the
// sections it does not own).
#include "platform/settings.h"

#include "fuzz_file.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = writeFuzzFile("settings.ini", data, size);
    if (file.empty()) return 0;
    const char* path = file.c_str();
    Settings settings;
    std::string problem;
    loadSettings(path, &settings, &problem);
    bindKeys(settings.keys.data(), static_cast<int>(settings.keys.size()));
    if (saveSettings(path, settings, &problem)) loadSettings(path, &settings, &problem);
    std::remove(path);
    return 0;
}
