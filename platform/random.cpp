/*
 * Every draw steps one shared 64-bit state and scrambles a copy of it, except that randomBelow(1)
 * or less returns early and leaves the sequence where it was.
 */
#include "platform/random.h"

#include <cstdint>

namespace {
constexpr uint64_t INITIAL_STATE = 0x9E3779B97F4A7C15ull;
uint64_t state = INITIAL_STATE;

// splitmix64: small, fast and well distributed.
uint64_t next() {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

int randomBelow(int n) {
    if (n <= 1) return 0;
    return static_cast<int>(next() % static_cast<uint64_t>(n));
}

void resetRandom() {
    state = INITIAL_STATE;
}
