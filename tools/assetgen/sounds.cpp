#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979;

using Track = std::vector<double>;

double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Attack, decay to sustain, release over the note's end: no clicks.
double envelope(double t, double length, double attack, double decay, double sustain,
                double release) {
    double e;
    if (t < attack)
        e = t / attack;
    else if (t < attack + decay)
        e = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    else
        e = sustain;
    if (t > length - release) e *= std::max(0.0, (length - t) / release);
    return e;
}

enum class Voice { Soft, Bright, Bass, Bell };

double wave(Voice v, double phase) {
    const double s = std::sin(2 * PI * phase);
    switch (v) {
    case Voice::Soft:
        return s + 0.25 * std::sin(4 * PI * phase);
    case Voice::Bright:
        return 0.7 * s + 0.3 * std::sin(6 * PI * phase) + 0.15 * std::sin(10 * PI * phase);
    case Voice::Bass:
        return s + 0.4 * std::sin(4 * PI * phase);
    case Voice::Bell:
        return s + 0.5 * std::sin(2 * PI * phase * 2.76) * 0.5;
    }
    return s;
}

void addNote(Track& t, double start, double length, double note, double volume, Voice v) {
    const double hz = midiToHz(note);
    const int from = static_cast<int>(start * RATE), count = static_cast<int>(length * RATE);
    if (t.size() < size_t(from + count)) t.resize(size_t(from + count), 0.0);
    const double release = std::min(0.08, length * 0.4);
    for (int i = 0; i < count; ++i) {
        const double time = double(i) / RATE;
        const double e = v == Voice::Bell
                             ? std::exp(-3.0 * time) * envelope(time, length, 0.005, 0, 1, release)
                             : envelope(time, length, 0.01, 0.08, 0.7, release);
        t[size_t(from + i)] += volume * e * wave(v, hz * time);
    }
}

// A melody of (note, beats) with 0 as a rest, at the given tempo.
double addMelody(Track& t, double start, double beat,
                 const std::vector<std::pair<double, double>>& notes, double volume, Voice v) {
    double time = start;
    for (const auto& [note, beats] : notes) {
        if (note > 0) addNote(t, time, beats * beat * 0.95, note, volume, v);
        time += beats * beat;
    }
    return time;
}

// A gliding tone from one pitch to another with optional noise and wobble.
void addGlide(Track& t, double start, double length, double fromHz, double toHz, double volume,
              double noise, double wobbleHz, uint32_t seed) {
    const int from = static_cast<int>(start * RATE), count = static_cast<int>(length * RATE);
    if (t.size() < size_t(from + count)) t.resize(size_t(from + count), 0.0);
    double phase = 0;
    uint32_t state = seed;
    double smoothNoise = 0;
    for (int i = 0; i < count; ++i) {
        const double time = double(i) / RATE, k = time / length;
        const double hz =
            fromHz * std::pow(toHz / fromHz, k) * (1 + 0.08 * std::sin(2 * PI * wobbleHz * time));
        phase += hz / RATE;
        state = state * 1664525u + 1013904223u;
        const double white = (state >> 8) / double(1 << 24) * 2 - 1;
        smoothNoise += (white - smoothNoise) * 0.2;
        const double e = envelope(time, length, 0.01, 0.05, 0.8, std::min(0.1, length * 0.3));
        t[size_t(from + i)] +=
            volume * e * ((1 - noise) * std::sin(2 * PI * phase) + noise * smoothNoise * 2.5);
    }
}

// Peak levels with headroom: the sounds that can ring together never sum past full
// scale. In play the music, a swallow and a retch (0.50 + 0.24 + 0.24) or a swallow and
// the wrong-letter cue; at a level's end its message sound with the last swallow and
// retch (the music is stopped first). The title tune lasts as long as the title.
constexpr double TITLE_PEAK = 0.85;
constexpr double MUSIC_PEAK = 0.50;
constexpr double MESSAGE_PEAK = 0.50; // time-out, killed, right, winning
constexpr double EFFECT_PEAK = 0.24;  // swallow, retch
constexpr double WRONG_PEAK = 0.24;   // rings with the swallow it follows

std::vector<uint8_t> wavFile(Track t, double targetPeak) {
    // Normalise to the sound's peak level, fade the very ends.
    double peak = 1e-9;
    for (double v : t) peak = std::max(peak, std::fabs(v));
    const double gain = targetPeak / peak;
    const size_t fade = std::min<size_t>(t.size() / 2, RATE / 100);
    for (size_t i = 0; i < fade; ++i) {
        t[i] *= double(i) / fade;
        t[t.size() - 1 - i] *= double(i) / fade;
    }
    const uint32_t dataBytes = static_cast<uint32_t>(t.size() * 2);
    std::vector<uint8_t> b;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put(36 + dataBytes, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(RATE, 4);
    put(RATE * 2, 4);
    put(2, 2);
    put(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(dataBytes, 4);
    for (double v : t)
        put(static_cast<uint16_t>(
                static_cast<int16_t>(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767))),
            2);
    return b;
}

} // namespace

std::vector<uint8_t> titleTune() {
    Track t;
    // 69 beats of 0.2 s: the title's length, so the tune ends with its last picture.
    const double beat = TITLE_SECONDS / 69;
    // Bells alone while the first pictures slide in, then a bright theme over a walking
    // bass, a bridge, and the tonic held to the end.
    for (int i = 0; i < 4; ++i)
        for (double n : {60.0, 64.0, 67.0})
            addNote(t, (2 * i + (n - 60) / 14) * beat, 1.6 * beat, n + 12, 0.1, Voice::Bell);
    addMelody(t, 8 * beat, beat,
              {{67, 1}, {72, 1}, {76, 1}, {79, 2}, {76, 1}, {79, 1}, {84, 3}, {0, 1},  {81, 1},
               {79, 1}, {77, 1}, {76, 2}, {74, 1}, {72, 1}, {74, 3}, {0, 1},  {67, 1}, {72, 1},
               {76, 1}, {79, 2}, {81, 1}, {83, 1}, {84, 2}, {79, 1}, {79, 1}, {77, 1}, {76, 1},
               {74, 1}, {76, 2}, {72, 2}, {77, 1}, {76, 1}, {74, 1}, {72, 1}, {74, 2}, {71, 2},
               {76, 1}, {77, 1}, {74, 1}, {71, 1}, {72, 9}},
              0.35, Voice::Bright);
    addMelody(t, 0, beat * 2,
              {{48, 1}, {55, 1}, {48, 1}, {55, 1}, {48, 1}, {55, 1},  {48, 1}, {55, 1},
               {53, 1}, {57, 1}, {55, 1}, {50, 1}, {48, 1}, {55, 1},  {53, 1}, {55, 1},
               {53, 1}, {55, 1}, {48, 2}, {53, 1}, {57, 1}, {48, 1},  {52, 1}, {53, 1},
               {57, 1}, {55, 1}, {50, 1}, {53, 1}, {55, 1}, {48, 4.5}},
              0.3, Voice::Bass);
    for (double n : {60.0, 64.0, 67.0}) addNote(t, 60 * beat, 9 * beat, n, 0.15, Voice::Bell);
    return wavFile(t, TITLE_PEAK);
}

std::vector<uint8_t> playMusic() {
    Track t;
    // A minor, a little urgent, in 3/4 with one bar a second. Play starts the music at
    // cues 9 or 10 s apart: bars 1-9 are the loop and bar 10 repeats bar 1, so a restart
    // after 9 s joins the loop's start and one after 10 s hears its first bar again.
    const double beat = PLAY_MUSIC_SECONDS / 30;
    addMelody(t, 0, beat, {{69, 2}, {72, 1}, {76, 1}, {74, 1}, {72, 1}, {74, 2}, {77, 1}, {76, 3},
                           {72, 1}, {74, 1}, {76, 1}, {77, 2}, {76, 1}, {74, 1}, {72, 1}, {71, 1},
                           {72, 2}, {71, 1}, {69, 2}, {64, 1}, {69, 2}, {72, 1}},
              0.3, Voice::Soft);
    // The bass: each bar's root, fifth and octave.
    const double roots[] = {45, 48, 50, 52, 45, 41, 43, 40, 45, 45};
    for (int bar = 0; bar < 10; ++bar) {
        const double root = roots[bar];
        addMelody(t, bar * 3 * beat, beat, {{root, 1}, {root + 7, 1}, {root + 12, 1}}, 0.28,
                  Voice::Bass);
        addNote(t, bar * 3 * beat, 0.06, 93, 0.05, Voice::Bell);
    }
    t.resize(static_cast<size_t>(PLAY_MUSIC_SECONDS * RATE), 0.0);
    return wavFile(t, MUSIC_PEAK);
}

std::vector<uint8_t> timeoutSound() {
    Track t;
    addMelody(t, 0, 0.22, {{72, 1}, {71, 1}, {70, 1}, {69, 1}, {68, 1}, {67, 3}}, 0.4,
              Voice::Bright);
    addNote(t, 0.88, 0.9, 43, 0.3, Voice::Bass);
    return wavFile(t, MESSAGE_PEAK);
}

std::vector<uint8_t> killedSound() {
    Track t;
    addGlide(t, 0, 0.25, 200, 90, 0.6, 0.7, 0, 7);
    addGlide(t, 0.2, 1.0, 520, 70, 0.45, 0.1, 6, 9);
    addNote(t, 0.3, 0.9, 38, 0.35, Voice::Bass);
    return wavFile(t, MESSAGE_PEAK);
}

std::vector<uint8_t> rightSound() {
    Track t;
    addMelody(t, 0, 0.12, {{72, 1}, {76, 1}, {79, 1}, {84, 4}}, 0.35, Voice::Bright);
    addNote(t, 0.36, 0.6, 64, 0.15, Voice::Bell);
    addNote(t, 0.36, 0.6, 67, 0.15, Voice::Bell);
    return wavFile(t, MESSAGE_PEAK);
}

std::vector<uint8_t> winningSound() {
    Track t;
    const double end = addMelody(t, 0, 0.16,
                                 {{67, 1},
                                  {67, 1},
                                  {67, 1},
                                  {72, 3},
                                  {0, 1},
                                  {67, 1},
                                  {72, 1},
                                  {76, 1},
                                  {79, 3},
                                  {76, 1},
                                  {79, 1},
                                  {84, 6}},
                                 0.35, Voice::Bright);
    addMelody(t, 0, 0.32, {{48, 2}, {52, 2}, {55, 2}, {60, 4}}, 0.25, Voice::Bass);
    for (double n : {60.0, 64.0, 67.0, 72.0}) addNote(t, end - 1.0, 1.2, n, 0.12, Voice::Bell);
    return wavFile(t, MESSAGE_PEAK);
}

std::vector<uint8_t> swallowSound() {
    Track t;
    // A gulp: a low tone that drops, then a softer second one.
    addGlide(t, 0, 0.16, 320, 140, 0.7, 0.05, 0, 3);
    addGlide(t, 0.15, 0.14, 240, 110, 0.45, 0.05, 0, 4);
    return wavFile(t, EFFECT_PEAK);
}

std::vector<uint8_t> retchSound() {
    Track t;
    // A retch: rough, wobbling and rising, then falling off.
    addGlide(t, 0, 0.3, 110, 190, 0.6, 0.55, 17, 11);
    addGlide(t, 0.28, 0.35, 200, 90, 0.55, 0.6, 23, 13);
    return wavFile(t, EFFECT_PEAK);
}

std::vector<uint8_t> wrongLetterSound() {
    Track t;
    // Two low, buzzing steps down: short and unlike the gulp it rings beside.
    addGlide(t, 0, 0.1, 392, 370, 0.6, 0.15, 0, 21);
    addGlide(t, 0.1, 0.14, 262, 233, 0.6, 0.15, 0, 22);
    return wavFile(t, WRONG_PEAK);
}

std::vector<uint8_t> hurrySound() {
    Track t;
    // Three quick high bell strokes, rising: heard over the music, unlike any message.
    addNote(t, 0, 0.18, 84, 0.5, Voice::Bell);
    addNote(t, 0.2, 0.18, 86, 0.5, Voice::Bell);
    addNote(t, 0.4, 0.3, 88, 0.5, Voice::Bell);
    return wavFile(t, WRONG_PEAK);
}
