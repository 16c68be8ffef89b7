// Reading a whole file with a size limit: only regular files, never more than the
// limit (a link to /dev/zero or a huge file is refused at once).
#pragma once

#include <cstddef>
#include <string>

// The file's bytes in text. False with a problem ("is a directory", "cannot be
// opened", "is larger than N bytes", ...) that does not name the file.
bool readFileBounded(const std::string& path, size_t limit, std::string* text,
                     std::string* problem);
