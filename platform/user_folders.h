// The user's own folders by the XDG base directory rules: settings under
// $XDG_CONFIG_HOME (default ~/.config), data under $XDG_DATA_HOME (default
// ~/.local/share), each in a "tobralux" folder.
#pragma once

#include <string>

// "<config home>/tobralux"; empty when neither the variable nor HOME is set.
std::string userConfigFolder();
// "<data home>/tobralux"; empty when neither the variable nor HOME is set.
std::string userDataFolder();
// Makes the folder and its parents (mode 0700 for new ones); false with the problem.
bool makeFolders(const std::string& path, std::string* problem);
