/*
 * Answers the class program's questions about the machine on Windows. The addresses come from the
 * adapter list, the shell opens the teacher's page, and the console is switched to UTF-8. The
 * permission note is a fixed text for the person at the laptop, so it is returned even when the
 * permission was given before.
 */
#include "tools/klasse/class_host.h"

// winsock2.h before windows.h, and iphlpapi.h and shellapi.h after both.
#include <winsock2.h>

#include <windows.h>

#include <iphlpapi.h>
#include <shellapi.h>

#include <cstdio>
#include <io.h>

std::vector<std::string> machineAddresses() {
    std::vector<std::string> found, loopback;
    ULONG size = 16 * 1024;
    std::vector<unsigned char> buffer;
    // Starting with the overflow code lets the loop run its first round. A call that finds the
    // buffer too small writes the needed size into size, and the next round grows the buffer to
    // it; the tries are bounded because adapters can be added between two calls.
    ULONG result = ERROR_BUFFER_OVERFLOW;
    for (int tries = 0; tries < 3 && result == ERROR_BUFFER_OVERFLOW; ++tries) {
        buffer.resize(size);
        result = GetAdaptersAddresses(
            AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
            nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    if (result != NO_ERROR) return {"127.0.0.1"};
    for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); a != nullptr;
         a = a->Next) {
        if (a->OperStatus != IfOperStatusUp) continue;
        for (auto* u = a->FirstUnicastAddress; u != nullptr; u = u->Next) {
            const sockaddr* s = u->Address.lpSockaddr;
            if (s == nullptr || s->sa_family != AF_INET) continue;
            // The address is stored in network byte order, so its bytes read in memory order are
            // the dotted parts: 192, 168, 0, 5 gives 192.168.0.5.
            const auto* b = reinterpret_cast<const unsigned char*>(
                &reinterpret_cast<const sockaddr_in*>(s)->sin_addr);
            char text[16];
            std::snprintf(text, sizeof text, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
            (a->IfType == IF_TYPE_SOFTWARE_LOOPBACK ? loopback : found).push_back(text);
        }
    }
    // Keeps the result from being empty when no adapter that is up has an IPv4 address.
    if (loopback.empty()) loopback.push_back("127.0.0.1");
    found.insert(found.end(), loopback.begin(), loopback.end());
    return found;
}

void openTeacherPage(const std::string& address) {
    if (!_isatty(_fileno(stdout))) return;
    const std::wstring wide(address.begin(), address.end()); // an address is ASCII
    ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void prepareConsole() {
    SetConsoleOutputCP(CP_UTF8);
}

std::string networkPermissionNote() {
    return "Windows fragt beim ersten Start, ob Tobralux Klasse im Netzwerk erreichbar sein "
           "darf: \"Private Netzwerke\" ankreuzen und \"Zugriff zulassen\" w\u00e4hlen (das "
           "braucht ein Administratorkonto). Ohne diese Erlaubnis erreichen die Ger\u00e4te der "
           "Klasse den Laptop nicht; im Netzwerk der Schule muss es als privates Netzwerk "
           "eingestellt sein.\n";
}
