// The world state as one JSON object, for headless scripts and tests.
#pragma once

#include <string>

std::string stateJson(unsigned long long virtualMicros);
// Writes stateJson to path; false after reporting a failure on stderr.
bool writeStateFile(const char* path);
