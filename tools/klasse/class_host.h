// What the class program asks of the machine it runs on, one file per system
// (class_host_posix.cpp, class_host_windows.cpp).
#pragma once

#include <string>
#include <vector>

// Every IPv4 address of the machine's network interfaces that are up, loopback last.
std::vector<std::string> machineAddresses();
// The teacher's page in the desktop's browser, when the program runs on a desktop (its
// output a console, not a pipe or a file).
void openTeacherPage(const std::string& address);
// The console shows the program's UTF-8 text (the QR code's blocks, the umlauts).
void prepareConsole();
// What the system will ask before pupils can reach the server, if anything (printed
// with the addresses); empty where nothing is asked.
std::string networkPermissionNote();
