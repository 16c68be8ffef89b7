// The whole part of a non-negative float, as the wall pass reads its texture rows.
#pragma once

#include <cstdint>
#include <cstring>

// static_cast<int>(v) for 0 <= v < 2^22, read from the float's bits: adding 2^23 rounds
// v to the nearest whole number, which then stands in the low bits of the sum; one less
// if that rounded up. A float-to-int conversion costs range checks in WebAssembly that
// took more than the rest of a texture step.
inline int wholePartFromBits(float v) {
    const float shifted = v + 8388608.0f;
    uint32_t bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    return static_cast<int>(bits & 0x7FFFFFu) - (shifted - 8388608.0f > v ? 1 : 0);
}

// Natively the conversion is one instruction and the faster of the two.
inline int wholePart(float v) {
#if defined(__wasm__)
    return wholePartFromBits(v);
#else
    return static_cast<int>(v);
#endif
}
