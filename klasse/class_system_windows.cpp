#include "klasse/class_system.h"

#include "platform/file_write.h"

#include <winsock2.h> // before windows.h

#include <windows.h>

bool onNetworkFileSystem(const std::string& folder, std::string* kind) {
    // The drive or share the folder lies on: "C:\", "\\server\share\", a mounted folder.
    const std::wstring path = pathOfUtf8(folder).wstring();
    wchar_t volume[MAX_PATH + 1] = {};
    if (!GetVolumePathNameW(path.c_str(), volume, MAX_PATH)) return false;
    if (GetDriveTypeW(volume) != DRIVE_REMOTE) return false;
    *kind = "Netzlaufwerk";
    return true;
}

// The Windows build compiles cpp-httplib's header with a listen backlog of 128
// (CPPHTTPLIB_LISTEN_BACKLOG); the socket needs nothing more.
void widenListenBacklog(int) {}

// Windows' SO_REUSEADDR would let another program take the port from under the server.
void setListenOptions(std::uintptr_t socket) {
    const BOOL yes = TRUE;
    ::setsockopt(static_cast<SOCKET>(socket), SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
                 reinterpret_cast<const char*>(&yes), sizeof yes);
}
