/*
 * Answers the class program's questions about the machine on POSIX systems: the addresses come
 * from the interface list, and the teacher's page goes to xdg-open as a child process. The console
 * and the network permission need nothing here.
 */
#include "tools/klasse/class_host.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; xdg-open needs the environment to find the
// display.
extern char** environ;

std::vector<std::string> machineAddresses() {
    std::vector<std::string> found, loopback;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return {"127.0.0.1"};
    for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        // An interface can have no address at all, so the null test must come before the family is
        // read.
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET ||
            (a->ifa_flags & IFF_UP) == 0)
            continue;
        char text[INET_ADDRSTRLEN];
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, text,
                    sizeof text);
        ((a->ifa_flags & IFF_LOOPBACK) != 0 ? loopback : found).push_back(text);
    }
    ::freeifaddrs(list);
    found.insert(found.end(), loopback.begin(), loopback.end());
    return found;
}

void openTeacherPage(const std::string& address) {
    if (!::isatty(STDOUT_FILENO) ||
        (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr))
        return;
    const char* argv[] = {"xdg-open", address.c_str(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) ==
        0) {
        // Waiting reaps the child, and blocks the caller until xdg-open returns.
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

void prepareConsole() {}

std::string networkPermissionNote() {
    return {};
}
