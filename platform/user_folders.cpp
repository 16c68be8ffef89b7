#include "platform/user_folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

std::string folderFrom(const char* variable, const char* underHome) {
    const char* set = std::getenv(variable);
    // The rules ignore relative paths.
    if (set != nullptr && set[0] == '/') return std::string(set) + "/tobralux";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return std::string();
    return std::string(home) + "/" + underHome + "/tobralux";
}

} // namespace

std::string userConfigFolder() {
    return folderFrom("XDG_CONFIG_HOME", ".config");
}

std::string userDataFolder() {
    return folderFrom("XDG_DATA_HOME", ".local/share");
}

bool makeFolders(const std::string& path, std::string* problem) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            *problem = part + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        *problem = path + ": not a folder";
        return false;
    }
    return true;
}
