// The level list "tobralux.ini": line k names the file of level k.
#pragma once

#include <string>

constexpr const char* LEVEL_LIST_FILE = "tobralux.ini";
// Size of the buffer the list is read with: at most 99 characters per read.
constexpr int LEVEL_LIST_PIECE = 100;

// Counts the list piecewise: the number of reads of at most 99 characters (or up to
// and including a line end) that returned text. A missing list counts 0 and is
// reported on stderr.
int countLevels(const char* path);
// The first word of read k (from 1) of the list. False, with a message naming the
// list and the line, when the list, the line or the word is missing, or the name is
// longer than 31 characters.
bool levelFileNameFor(const char* path, int k, std::string* name);
