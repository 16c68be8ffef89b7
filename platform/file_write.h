// Replacing a file atomically: a temporary file made exclusively under a unique name
// in the same folder (no link followed), written, synced, renamed over the file, and
// the folder synced. A reader sees the old content or the new one, never a part.
#pragma once

#include <string>

// False with the reason in problem (without the file's name); the file is untouched
// then. A file that exists but may not be written is left alone. Temporary files that
// an earlier, killed run left beside the file are removed.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* problem);

// For tests: called after each step (1 temporary made, 2 written, 3 synced,
// 4 renamed, 5 folder synced); a test may end the process there.
using AtomicWriteHook = void (*)(int step);
void setAtomicWriteHook(AtomicWriteHook hook);
