#include "platform/user_folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

#ifndef _WIN32
std::string folderFrom(const char* variable, const char* underHome) {
    const char* set = std::getenv(variable);
    // The rules ignore relative paths.
    if (set != nullptr && set[0] == '/') return std::string(set) + "/tobralux";
    // A relative HOME is ignored too: it would put the user's files wherever the program
    // runs (the installed data folder, say).
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return std::string();
    return std::string(home) + "/" + underHome + "/tobralux";
}
#endif

} // namespace

#ifdef _WIN32
// Windows keeps settings and data of a user's programs in %APPDATA%\Tobralux (UTF-8 by
// the programs' code page).
std::string appDataFolder() {
    const char* set = std::getenv("APPDATA");
    if (set == nullptr || set[0] == '\0') return std::string();
    return std::string(set) + "/Tobralux";
}
#endif

std::string userConfigFolder() {
#ifdef _WIN32
    return appDataFolder();
#else
    return folderFrom("XDG_CONFIG_HOME", ".config");
#endif
}

std::string userDataFolder() {
#ifdef _WIN32
    return appDataFolder();
#else
    return folderFrom("XDG_DATA_HOME", ".local/share");
#endif
}

bool makeFolders(const std::string& path, std::string* problem) {
    for (size_t slash = path.find_first_of("/\\", 1);;
         slash = path.find_first_of("/\\", slash + 1)) {
        const std::string part = path.substr(0, slash);
#ifdef _WIN32
        const bool drive = part.size() == 2 && part[1] == ':';
        if (!part.empty() && !drive && ::mkdir(part.c_str()) != 0 && errno != EEXIST) {
#else
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
#endif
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
