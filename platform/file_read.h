// Reading a whole file with a size limit: only regular files, never more than the
// limit (a link to /dev/zero or a huge file is refused at once).
#pragma once

#include <cstddef>
#include <string>

// The file's bytes in text. False with a problem ("is a directory", "cannot be
// opened", "is larger than N bytes", ...) that does not name the file, and where given
// the system's error number in error (0 for a problem of the file's kind or size).
bool readFileBounded(const std::string& path, size_t limit, std::string* text, std::string* problem,
                     int* error = nullptr);
