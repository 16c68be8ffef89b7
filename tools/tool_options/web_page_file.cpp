/*
 * Looks for a page file in three places relative to the running program's folder, in a fixed
 * order; the first regular file found wins.
 */
#include "tools/tool_options/web_page_file.h"

#include "platform/file_write.h"

#include <filesystem>
#ifdef _WIN32
#include <windows.h>
#endif

std::string findWebPageFile(const char* file, std::string* looked) {
    namespace fs = std::filesystem;
    std::error_code ec;
#ifdef _WIN32
    wchar_t buffer[32768];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, 32768);
    const fs::path program = fs::path(std::wstring(buffer, n)).parent_path();
#else
    const fs::path program = fs::read_symlink("/proc/self/exe", ec).parent_path();
#endif
    for (const fs::path& candidate : {program / file, program / ".." / "web" / file,
                                      program / ".." / "share" / "tobralux" / file}) {
        // With ec a failed lookup counts as not found instead of throwing, so the search goes on
        // to the next place.
        if (fs::is_regular_file(candidate, ec)) return utf8OfPath(candidate);
        *looked += "\n  " + utf8OfPath(candidate.lexically_normal());
    }
    return {};
}
