// The level list "tobralux.ini": read k of the list names the file of level k.
#pragma once

#include "levelfile/level_list_text.h"

#include <string>

// The folder of the levels: the data folder (the working directory) unless a pack is
// played. The list is "<folder>/tobralux.ini", level files are named relative to it.
void setLevelFolder(const std::string& folder);
std::string levelFolderInUse();
// One level file alone instead of a list (the editor's test-play): the list counts one
// level, and its name is this path, taken as given.
void setSingleLevel(const std::string& path);
bool singleLevel();
std::string levelListPath();
std::string levelFilePath(const std::string& name);

// Counts the list piecewise: the number of reads of at most 99 characters (or up to
// and including a line end; CR LF is one line end) that returned text. A missing or
// unreadable list counts 0 and is reported on stderr.
int countLevels(const char* path);
// The first word of read k (from 1) of the list. False with the reason in problem
// ("<list>:<k>: ...") when the list, the line or the word is missing, the name is
// longer than 31 characters, or it leaves the data folder (absolute, or with "..").
bool levelFileNameFor(const char* path, int k, std::string* name, std::string* problem);
