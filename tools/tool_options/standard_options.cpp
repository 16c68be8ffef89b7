/*
 * Prints the answer to --help or --version on standard output; for another word it prints nothing
 * and returns false.
 */
#include "tools/tool_options/standard_options.h"

#include <cstdio>

bool answerStandardOption(const std::string& word, const char* usage, const char* program) {
    if (word == "--help")
        std::fputs(usage, stdout);
    else if (word == "--version")
        std::printf("%s %s\n", program, TOBRALUX_VERSION);
    else
        return false;
    return true;
}
