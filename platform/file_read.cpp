#include "platform/file_read.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FileCloser {
    int fd;
    ~FileCloser() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

bool readFileBounded(const std::string& path, size_t limit, std::string* text, std::string* problem,
                     int* error) {
    text->clear();
    if (error != nullptr) *error = 0;
    const auto failed = [&](const char* what) {
        if (error != nullptr) *error = errno;
        *problem = std::string(what) + " (" + std::strerror(errno) + ")";
    };
#ifdef _WIN32
    // Binary: no CR LF translation, no end at a ^Z. Windows has no FIFOs to wait on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_BINARY);
#else
    // O_NONBLOCK: opening a FIFO must not hang; regular files ignore it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
#endif
    if (fd < 0) {
        failed("cannot be opened");
        return false;
    }
    FileCloser closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        failed("cannot be read");
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        *problem = "is a directory";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *problem = "is not a regular file";
        return false;
    }
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        *problem = "is too large (" + std::to_string(info.st_size) + " bytes; at most " +
                   std::to_string(limit) + ")";
        return false;
    }
    // The size may change while we read: never take more than the limit.
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed("cannot be read");
            return false;
        }
        if (n == 0) break;
        if (text->size() + static_cast<size_t>(n) > limit) {
            *problem = "is too large (more than " + std::to_string(limit) + " bytes)";
            text->clear();
            return false;
        }
        text->append(buffer, static_cast<size_t>(n));
    }
    return true;
}
