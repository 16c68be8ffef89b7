// Where a tool finds a file of the web game's page: beside the program (the Windows
// folder), in the build tree's web/ (make web), or in the installed data folder.
#pragma once

#include <string>

// The file's path, or empty with the places looked in (one a line) added to *looked.
std::string findWebPageFile(const char* file, std::string* looked);
