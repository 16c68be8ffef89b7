// The library's timer and busy waits. The clock itself comes from the back end:
// real time for the window, virtual time for headless runs.
#pragma once

#include <cstdint>

// Restarts the count that elapsedMicroseconds reports.
void startTimer();
// Microseconds since the last startTimer, as a 32-bit count that wraps.
uint32_t elapsedMicroseconds();
// Holds the whole program for ms milliseconds; window events are taken in meanwhile
// but no event reaches the game before the wait is over.
void waitMilliseconds(int ms);
