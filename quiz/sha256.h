// SHA-256 (FIPS 180-4): the strong hash that names a quiz's content, so that two
// question files never share a pack or a results file by chance or by design.
#pragma once

#include <string>

// The 64 lowercase hex digits of the SHA-256 of bytes.
std::string sha256Hex(const std::string& bytes);
