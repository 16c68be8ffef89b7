// The headless script reader on arbitrary text.
#include "platform/headless/script.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Parses the input as a script; the actions and the error text are dropped, since only the parsing
// itself is exercised.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ScriptAction> actions;
    std::string error;
    parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz", &actions, &error);
    return 0;
}
