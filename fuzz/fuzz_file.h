// The fuzz input as a file in a private folder of this process (made once with
// mkdtemp under TMPDIR), so that no other user can place a link where it is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Writes data to <private folder>/<name>; the path, or empty when it cannot be written.
inline std::string writeFuzzFile(const char* name, const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/tobralux-fuzz-XXXXXX";
        return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }();
    if (folder.empty()) return "";
    const std::string path = folder + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return "";
    const bool written = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && written ? path : "";
}
