#include "platform/file_write.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

// fsync; in the browser the page writes the user's files through itself (its fsync
// would wait on IndexedDB, and fails on node's raw file system).
int syncToDisk(int fd) {
#ifdef __EMSCRIPTEN__
    (void)fd;
    return 0;
#else
    return ::fsync(fd);
#endif
}

AtomicWriteHook hook = nullptr;

void step(int n) {
    if (hook != nullptr) hook(n);
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string reason(const char* what) {
    return std::string(what) + " (" + std::strerror(errno) + ")";
}

// Removes "<name>.tmp-XXXXXX" files (never following a link) but the one in use.
void removeStaleTemporaries(const std::string& folder, const std::string& name,
                            const std::string& keep) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const std::string prefix = name + ".tmp-";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (candidate.size() != prefix.size() + 6 ||
            candidate.compare(0, prefix.size(), prefix) != 0)
            continue;
        if (candidate == keep) continue;
        ::unlinkat(::dirfd(dir), candidate.c_str(), 0);
    }
    ::closedir(dir);
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

void setAtomicWriteHook(AtomicWriteHook h) {
    hook = h;
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* problem) {
    const std::string folder = folderOf(path), name = baseOf(path);
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
        *problem = reason("may not be written");
        return false;
    }
    std::string temporary = folder + "/" + name + ".tmp-XXXXXX";
    // mkstemp creates with O_CREAT | O_EXCL: an existing name or a link is never opened.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        *problem = reason("no temporary file can be made beside it");
        return false;
    }
    removeStaleTemporaries(folder, name, baseOf(temporary));
    step(1);
    bool ok = writeAll(fd, bytes);
    if (!ok) *problem = reason("cannot be written");
    step(2);
    if (ok && syncToDisk(fd) != 0) {
        *problem = reason("cannot be synced");
        ok = false;
    }
    step(3);
    // mkstemp makes the file private; give it what a new file of the user would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    if (::close(fd) != 0 && ok) {
        *problem = reason("cannot be closed");
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        *problem = reason("cannot be replaced");
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    step(4);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        syncToDisk(dirFd);
        ::close(dirFd);
    }
    step(5);
#ifdef __EMSCRIPTEN__
    // In the browser the user's files live in IndexedDB: the page writes them through now.
    EM_ASM({
        if (Module["persistFiles"]) Module["persistFiles"]();
    });
#endif
    return true;
}
