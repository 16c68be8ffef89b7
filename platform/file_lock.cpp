/*
 * Takes an exclusive lock by polling: acquire opens or creates the lock file, then retries a
 * non-blocking lock until a deadline. The open handle or descriptor carries the lock, so it is
 * kept while held and release closes it. The file itself stays on disk.
 */
#include "platform/file_lock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

constexpr int RETRY_MS = 20;

#ifdef _WIN32
std::wstring wide(const std::string& utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    // Length -1 counts the terminator too: "ab" gives 3. A failed conversion gives 0 and leaves an
    // empty path.
    std::wstring w(n > 0 ? static_cast<size_t>(n) : 1, L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, w.data(), n);
    return w;
}
#endif

} // namespace

FileLock::~FileLock() {
    release();
}

bool FileLock::acquire(const std::string& path, int waitMs, std::string* problem) {
    // A lock already held is given up first, even if the new one then fails.
    release();
    // Tested only after an attempt, so waitMs 0 still tries once.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
#ifdef _WIN32
    // Full sharing lets other programs open the file too and wait at LockFileEx.
    HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *problem = "the lock " + path + " cannot be made";
        return false;
    }
    for (;;) {
        OVERLAPPED at{};
        if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
            handle_ = h;
            return true;
        }
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(RETRY_MS));
    }
    CloseHandle(h);
#else
    // flock belongs to the open file description: without O_CLOEXEC, a program started from here
    // could keep the lock after release.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        *problem = "the lock " + path + " cannot be made (" + std::strerror(errno) + ")";
        return false;
    }
    for (;;) {
#ifdef __EMSCRIPTEN__
        (void)until;
        fd_ = fd; // one program in the page: nothing to take turns with
        return true;
#else
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(RETRY_MS));
#endif
    }
    ::close(fd);
#endif
    *problem = path + " stays locked by another program";
    return false;
}

std::string lockFileFor(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    // "saves/a.txt" gives "saves/.a.txt.lock"; without a separator the name starts at 0.
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, name) + "." + path.substr(name) + ".lock";
}

void FileLock::release() {
#ifdef _WIN32
    if (handle_ != nullptr) {
        CloseHandle(static_cast<HANDLE>(handle_));
        handle_ = nullptr;
    }
#else
    if (fd_ >= 0) {
        ::close(fd_); // closing releases the lock
        fd_ = -1;
    }
#endif
}
