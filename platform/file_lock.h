// An exclusive lock on a file, held while the value lives: programs that make the same
// thing at once take turns (two launches of the same quiz). The system releases it when
// its holder dies, also by kill -9.
#pragma once

#include <string>

// The lock beside a file that programs read, change and write back: ".<name>.lock" in
// the file's folder.
std::string lockFileFor(const std::string& path);
// How long a save waits for another program's save of the same file (one takes ms).
constexpr int SAVE_LOCK_WAIT_MS = 10000;

class FileLock {
  public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // Takes the lock on path (made when missing), waiting up to waitMs for another
    // holder; false with the problem when it cannot be made or stays held.
    bool acquire(const std::string& path, int waitMs, std::string* problem);
    void release();

  private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};
