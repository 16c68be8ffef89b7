#include "klasse/class_system.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/vfs.h>
#include <utility>

bool onNetworkFileSystem(const std::string& folder, std::string* kind) {
    struct statfs info {};
    if (::statfs(folder.c_str(), &info) != 0) return false;
    static const std::pair<unsigned long, const char*> NETWORK[] = {
        {0x6969, "NFS"},      {0x517B, "SMB"},      {0xFF534D42, "CIFS"},
        {0xFE534D42, "SMB2"}, {0x564C, "NCP"},      {0x65735546, "FUSE"},
        {0x01021997, "9P"},   {0x73757245, "Coda"}, {0x5346414F, "AFS"}};
    for (const auto& [magic, name] : NETWORK)
        if (static_cast<unsigned long>(info.f_type) == magic) {
            *kind = name;
            return true;
        }
    return false;
}

// Debian's cpp-httplib listens with a backlog of 5: a class's pupils joining at once would
// overflow it (their connections dropped). The listening socket of the port is told a
// backlog of 128 again, which Linux takes for a socket that listens already.
void widenListenBacklog(int port) {
    for (int fd = 3; fd < 1024; ++fd) {
        int listening = 0;
        socklen_t size = sizeof listening;
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            continue;
        const int bound = address.ss_family == AF_INET
                              ? ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port)
                          : address.ss_family == AF_INET6
                              ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                              : -1;
        if (bound == port) ::listen(fd, 128);
    }
}

// SO_REUSEADDR alone: cpp-httplib's default adds SO_REUSEPORT, with which a second server
// on the same port binds too and takes half of the pupils' connections.
void setListenOptions(std::uintptr_t socket) {
    const int yes = 1;
    ::setsockopt(static_cast<int>(socket), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}
