// The world state as one JSON object, for headless scripts and tests.
#pragma once

#include <string>

std::string stateJson(unsigned long long virtualMicros);
// Writes stateJson to path; reports a failure on stderr.
void writeStateFile(const char* path);
