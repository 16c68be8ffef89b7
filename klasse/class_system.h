// What the class server asks of the system it runs on, one file per system
// (class_system_posix.cpp, class_system_windows.cpp).
#pragma once

#include <cstdint>
#include <string>

// Whether the folder lies on a network drive (NFS, SMB/CIFS, a mapped share), where
// SQLite's locking cannot be trusted; names it in *kind.
bool onNetworkFileSystem(const std::string& folder, std::string* kind);
// The listening socket of the port takes a class joining at once (a backlog of 128).
void widenListenBacklog(int port);
// The listening socket's options: the port can be taken again at once after the server
// ended, but never by a second server while one listens (which would split the class).
void setListenOptions(std::uintptr_t socket);
