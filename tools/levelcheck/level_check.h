// Checks a level file against the game's rules: its limits, a closed border, a free
// start cell, and every answer letter present and reachable from the start.
#pragma once

#include <string>
#include <vector>

// Every finding as "<file>[:<line>]: <problem>"; empty for a good level.
std::vector<std::string> checkLevel(const std::string& path);
// Checks each level named by a level list; findings of the list itself included.
std::vector<std::string> checkLevelList(const std::string& listPath);
