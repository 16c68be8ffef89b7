/*
 * Measures time from one shared start mark on the active back end's clock and passes positive
 * waits on to it.
 */
#include "platform/timer.h"

#include "platform/backend.h"

namespace {
uint64_t timerStart = 0;
}

void startTimer() {
    timerStart = activeBackend().nowMicros();
}

uint32_t elapsedMicroseconds() {
    return static_cast<uint32_t>(activeBackend().nowMicros() - timerStart);
}

void waitMilliseconds(int ms) {
    if (ms > 0) activeBackend().waitMicros(static_cast<uint64_t>(ms) * 1000);
}
