// A few seconds of fireworks over a part of the screen: bursts of sparks that rise,
// spread, fall and fade, drawn from the time alone (no state, the same picture at the
// same time on every platform).
#pragma once

#include <cstdint>

constexpr uint32_t FIREWORKS_MILLISECONDS = 4000;

// The sparks at ms after the start inside [left, right) x [top, bottom); nothing from
// FIREWORKS_MILLISECONDS on.
void drawFireworks(int left, int top, int right, int bottom, uint32_t ms);
