#include "game/render/fireworks.h"

#include "platform/surface.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int BURSTS = 10;
constexpr int SPARKS = 36;
constexpr uint32_t BURST_EVERY_MS = 300;
constexpr uint32_t RISE_MS = 350;   // the rocket's climb before it bursts
constexpr uint32_t SPARK_MS = 1300; // a spark's life after the burst
constexpr float PI = 3.14159265f;

// Colour ramps of the game palette, dark to light: gold, red to white, cyan.
struct Ramp {
    int first, last;
};
constexpr Ramp RAMPS[] = {{31, 43}, {224, 239}, {241, 255}};

// A fixed pseudo-random number 0..1 for burst b and what w of it.
float hashed(int b, int w) {
    uint32_t h = static_cast<uint32_t>(b * 73856093) ^ static_cast<uint32_t>(w * 19349663);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffff) / 65535.0f;
}

void spark(int x, int y, int size, int left, int top, int right, int bottom) {
    fillRectangle(std::max(x, left), std::max(y, top), std::min(x + size, right),
                  std::min(y + size, bottom));
}

} // namespace

void drawFireworks(int left, int top, int right, int bottom, uint32_t ms) {
    if (ms >= FIREWORKS_MILLISECONDS || right <= left || bottom <= top) return;
    const float width = static_cast<float>(right - left), height = static_cast<float>(bottom - top);
    for (int b = 0; b < BURSTS; ++b) {
        const uint32_t launch = static_cast<uint32_t>(b) * BURST_EVERY_MS;
        if (ms < launch) break;
        const float cx = left + width * (0.15f + 0.7f * hashed(b, 1));
        const float cy = top + height * (0.15f + 0.3f * hashed(b, 2));
        const Ramp& ramp = RAMPS[b % 3];
        const uint32_t since = ms - launch;
        if (since < RISE_MS) { // the rocket climbing from the bottom
            const float k = static_cast<float>(since) / RISE_MS;
            setColour(ramp.last);
            spark(static_cast<int>(cx), static_cast<int>(bottom + (cy - bottom) * k), 2, left, top,
                  right, bottom);
            continue;
        }
        const uint32_t age = since - RISE_MS;
        if (age >= SPARK_MS) continue;
        const float t = static_cast<float>(age) / 1000.0f;
        const float life = static_cast<float>(age) / SPARK_MS;
        const float speed = height * (0.4f + 0.2f * hashed(b, 3));
        const float reach = speed * (1.0f - std::exp(-2.5f * t)) / 2.5f; // slowed by the air
        const float fall = 0.12f * height * t * t;
        // Bright and large at first, darker and smaller as they die; each with a short
        // tail a little behind it.
        const int shade = ramp.last - static_cast<int>(life * life * (ramp.last - ramp.first));
        const int size = life < 0.4f ? 4 : (life < 0.75f ? 3 : 2);
        for (int s = 0; s < SPARKS; ++s) {
            const float a = 2 * PI * (s + hashed(b, 4)) / SPARKS;
            const float dx = std::cos(a), dy = std::sin(a);
            setColour(std::max(ramp.first, shade - 4));
            spark(static_cast<int>(cx + 0.85f * reach * dx),
                  static_cast<int>(cy + 0.85f * reach * dy + 0.9f * fall), size - 1, left, top,
                  right, bottom);
            setColour(shade);
            spark(static_cast<int>(cx + reach * dx), static_cast<int>(cy + reach * dy + fall), size,
                  left, top, right, bottom);
        }
    }
}
