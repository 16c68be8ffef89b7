#include "platform/file_write.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace {

// fsync; in the browser the page writes the user's files through itself (its fsync
// would wait on IndexedDB, and fails on node's raw file system).
int syncToDisk(int fd) {
#ifdef __EMSCRIPTEN__
    (void)fd;
    return 0;
#elif defined(_WIN32)
    return ::_commit(fd);
#else
    return ::fsync(fd);
#endif
}

// Puts the temporary file in the file's place. Windows' rename does not replace an
// existing file: a replacing move that returns only when the move is on the disk.
bool replaceFile(const std::string& temporary, const std::string& path) {
#ifdef _WIN32
    auto wide = [](const std::string& utf8) {
        const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
        std::wstring w(n > 0 ? static_cast<size_t>(n) : 1, L'\0');
        if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, w.data(), n);
        return w;
    };
    if (MoveFileExW(wide(temporary).c_str(), wide(path).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = EACCES;
    return false;
#else
    return ::rename(temporary.c_str(), path.c_str()) == 0;
#endif
}

AtomicWriteHook hook = nullptr;

void step(int n) {
    if (hook != nullptr) hook(n);
}

// A file size limit (ulimit -f) sends SIGXFSZ, which ends the program by default: a
// save or a recovery copy would kill it, leaving a part of a temporary file. Ignored,
// the write fails with EFBIG and is reported like a full disk.
void ignoreFileSizeSignal() {
#ifdef SIGXFSZ
    static const bool ignored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)ignored;
#endif
}

std::string reason(const char* what) {
    return std::string(what) + " (" + std::strerror(errno) + ")";
}

// Temporary files carry the program's mark, so that clearing stale ones never takes a
// file of the user's such as "highscr.txt.tmp-backup".
constexpr const char* TEMPORARY_MARK = ".tmp-tobralux-";

// Removes "<name>.tmp-tobralux-XXXXXX" files (never following a link) but the one in use.
void removeStaleTemporaries(const std::string& folder, const std::string& name,
                            const std::string& keep) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const std::string prefix = name + TEMPORARY_MARK;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (candidate.size() != prefix.size() + 6 ||
            candidate.compare(0, prefix.size(), prefix) != 0)
            continue;
        if (candidate == keep) continue;
#ifdef _WIN32
        ::unlink(pathInFolder(folder, candidate).c_str()); // Windows has no links to follow here
#else
        ::unlinkat(::dirfd(dir), candidate.c_str(), 0);
#endif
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

PathParts splitPath(const std::string& path, bool windowsPaths) {
    const bool drive = windowsPaths && path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    const size_t start = drive ? 2 : 0;
    const size_t separator = windowsPaths ? path.find_last_of("/\\") : path.rfind('/');
    if (separator == std::string::npos || separator < start)
        return {drive ? path.substr(0, 2) + "." : ".", path.substr(start)};
    const bool root = separator == start; // "/b", "\\b", "C:\\b"
    return {path.substr(0, root ? separator + 1 : separator), path.substr(separator + 1)};
}

std::string pathInFolder(const std::string& folder, const std::string& name, bool windowsPaths) {
    if (folder.empty()) return name;
    const char last = folder.back();
    const bool separated = last == '/' || (windowsPaths && last == '\\');
    return folder + (separated ? "" : "/") + name;
}

std::string portableFileName(const std::string& name) {
    std::string out = name;
    while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
    std::string base = out.substr(0, out.find('.'));
    for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool numbered = base.size() == 4 &&
                          (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
                          base[3] >= '1' && base[3] <= '9';
    const bool device =
        base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || numbered;
    if (device) out.insert(base.size(), "_");
    return out;
}

void setAtomicWriteHook(AtomicWriteHook h) {
    hook = h;
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* problem,
                         int* error) {
    ignoreFileSizeSignal();
    const auto fail = [&](const char* what) {
        if (error != nullptr) *error = errno;
        *problem = reason(what);
    };
    const PathParts parts = splitPath(path);
    const std::string &folder = parts.folder, &name = parts.name;
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
        fail("may not be written");
        return false;
    }
    std::string temporary = pathInFolder(folder, name + TEMPORARY_MARK + "XXXXXX");
#ifndef _WIN32
    // The permissions the saved file will have: the old file's, or those a new file of
    // the user gets.
    struct stat old;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)
                            ? (old.st_mode & 07777)
                            : (0666 & ~mask);
#endif
    // mkstemp creates with O_CREAT | O_EXCL: an existing name or a link is never opened.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        fail("no temporary file can be made beside it");
        return false;
    }
#ifdef _WIN32
    ::_setmode(fd, _O_BINARY); // the bytes as they are: no CR LF translation
#endif
    removeStaleTemporaries(folder, name, splitPath(temporary).name);
    step(1);
    bool ok = writeAll(fd, bytes);
    if (!ok) fail("cannot be written");
    step(2);
    if (ok && syncToDisk(fd) != 0) {
        fail("cannot be synced");
        ok = false;
    }
    step(3);
#ifndef _WIN32
    ::fchmod(fd, mode); // mkstemp makes the file private
#endif
    if (::close(fd) != 0 && ok) {
        fail("cannot be closed");
        ok = false;
    }
    if (ok && !replaceFile(temporary, path)) {
        fail("cannot be replaced");
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    step(4);
#ifndef _WIN32
    // The rename itself on the disk (Windows' move above waited for it).
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        syncToDisk(dirFd);
        ::close(dirFd);
    }
#endif
    step(5);
#ifdef __EMSCRIPTEN__
    // In the browser the user's files live in IndexedDB: the page writes them through now.
    EM_ASM({
        if (Module["persistFiles"]) Module["persistFiles"]();
    });
#endif
    return true;
}

bool makeTemporaryFolder(std::string* pattern) {
#ifdef _WIN32
    const std::string original = *pattern;
    for (int attempt = 0; attempt < 100; ++attempt) {
        *pattern = original;
        if (::_mktemp_s(pattern->data(), pattern->size() + 1) != 0) return false;
        if (::mkdir(pattern->c_str()) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
#else
    return ::mkdtemp(pattern->data()) != nullptr;
#endif
}

FILE* openOutputFile(const std::string& path, const char* how, std::string* problem) {
    ignoreFileSizeSignal();
    const bool append = how[0] == 'a';
#ifdef _WIN32
    FILE* f = std::fopen(path.c_str(), append ? "ab" : "wb");
    if (f == nullptr) *problem = std::strerror(errno);
    return f;
#else
    // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting for one.
    const int fd =
        ::open(path.c_str(),
               O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0666);
    if (fd < 0) {
        *problem = errno == ENXIO ? "is not a regular file" : std::strerror(errno);
        return nullptr;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode))) {
        *problem = "is not a regular file";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* f = ::fdopen(fd, append ? "ab" : "wb");
    if (f == nullptr) {
        *problem = std::strerror(errno);
        ::close(fd);
    }
    return f;
#endif
}
