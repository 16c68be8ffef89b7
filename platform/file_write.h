// Replacing a file atomically: a temporary file made exclusively under a unique name
// in the same folder (no link followed), written, synced, renamed over the file, and
// the folder synced. A reader sees the old content or the new one, never a part.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

// Whether paths are Windows paths: '\' separates as '/' does, and a path may begin with a
// drive ("C:").
#ifdef _WIN32
constexpr bool WINDOWS_PATHS = true;
#else
constexpr bool WINDOWS_PATHS = false;
#endif

// A path's folder and the name of what it names: "a/b.txt" → "a", "b.txt"; a name
// alone lies in "."; a root keeps its separator ("/b" → "/", "C:\b" → "C:\"); a
// drive-relative Windows path lies in the drive's current folder ("C:b" → "C:.").
struct PathParts {
    std::string folder;
    std::string name;
};
PathParts splitPath(const std::string& path, bool windowsPaths = WINDOWS_PATHS);
// name inside folder, with one separator between them.
std::string pathInFolder(const std::string& folder, const std::string& name,
                         bool windowsPaths = WINDOWS_PATHS);
// A file name made from what a user typed, usable on every system: Windows' device
// names (CON, PRN, AUX, NUL, COM1-9, LPT1-9, in any case, with or without an
// extension) get "_" after them, and trailing dots and blanks, which Windows drops, go.
std::string portableFileName(const std::string& name);

// Paths and UTF-8 text: the program keeps every path as UTF-8 bytes. std::filesystem
// turns narrow strings into paths through the system's code page on Windows (an "ä"
// becomes "Ã¤" there); these go through UTF-8 on every platform.
inline std::filesystem::path pathOfUtf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string utf8OfPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// False with the reason in problem (without the file's name) and, where given, the
// system's error number in error; the file is untouched then. A file that exists but
// may not be written is left alone; one that exists keeps its permissions. Temporary
// files that an earlier, killed run left beside the file ("<name>.tmp-tobralux-XXXXXX")
// are removed; no other file is touched. A file size limit makes the write fail (its
// signal is ignored from the first write on) rather than end the program.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* problem,
                         int* error = nullptr);

// Opens a file for the program's outputs ("wb" replaces, "ab" appends) without ever
// blocking: a FIFO, a folder or a socket is refused with the reason in problem (a
// device such as /dev/null is taken). Null on failure.
FILE* openOutputFile(const std::string& path, const char* how, std::string* problem);

// Makes a new folder from a pattern ending in "XXXXXX" (replaced in place), only for the
// user (mkdtemp); false with errno set when none can be made.
bool makeTemporaryFolder(std::string* pattern);

// For tests: called after each step (1 temporary made, 2 written, 3 synced,
// 4 renamed, 5 folder synced); a test may end the process there.
using AtomicWriteHook = void (*)(int step);
void setAtomicWriteHook(AtomicWriteHook hook);
