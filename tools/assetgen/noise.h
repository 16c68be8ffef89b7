// Deterministic value noise, periodic so that pictures tile.
#pragma once

#include <cmath>
#include <cstdint>

inline double latticeValue(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Noise at (x, y) in lattice units; the lattice repeats every periodX by periodY cells.
inline double valueNoise(double x, double y, int periodX, int periodY, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto wrap = [](int v, int p) { return ((v % p) + p) % p; };
    auto v = [&](int dx, int dy) {
        return latticeValue(wrap(x0 + dx, periodX), wrap(y0 + dy, periodY), seed);
    };
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = v(0, 0) + (v(1, 0) - v(0, 0)) * sx;
    const double bottom = v(0, 1) + (v(1, 1) - v(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

// Fractal sum of octaves, 0..1; u and v in 0..1 of one period.
inline double fbm(double u, double v, int baseX, int baseY, int octaves, uint32_t seed) {
    double sum = 0, amplitude = 0.5, total = 0;
    int px = baseX, py = baseY;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * valueNoise(u * px, v * py, px, py, seed + o * 101);
        total += amplitude;
        amplitude *= 0.5;
        px *= 2;
        py *= 2;
    }
    return sum / total;
}
