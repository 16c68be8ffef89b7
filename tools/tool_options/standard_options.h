// The options every command-line tool answers the same way.
#pragma once

#include <string>

// --help prints usage, --version "<program> <version>": true (the program ends with 0)
// when the word was one of them.
bool answerStandardOption(const std::string& word, const char* usage, const char* program);
