#pragma once
// A tiny synthesiser for the placeholder sounds: mono float samples at 44.1 kHz, built from tones,
// filtered noise and envelopes. Deterministic: noise comes from a seeded generator.

#include <cstdint>
#include <vector>

namespace assets {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

// `seconds` of silence.
Samples silence(double seconds);

// A tone added at `start` seconds: frequency glides from `f0` to `f1` Hz over `length` seconds;
// `bell` > 0 adds inharmonic partials (a chime); the envelope rises over `attack` seconds and then
// decays exponentially with time constant `decay`.
struct Tone {
    double start = 0.0, length = 0.3, f0 = 440.0, f1 = 440.0, gain = 0.5;
    double attack = 0.004, decay = 0.1, bell = 0.0, square = 0.0;
};
void addTone(Samples& out, const Tone& tone);

// Noise added at `start` seconds for `length` seconds, band-limited between the one-pole corner
// frequencies `low` and `high` Hz, with an attack/decay envelope like addTone's (decay 0: flat).
struct Noise {
    double start = 0.0, length = 0.1, low = 200.0, high = 6000.0, gain = 0.3;
    double attack = 0.002, decay = 0.0;
    std::uint32_t seed = 1;
};
void addNoise(Samples& out, const Noise& noise);

// Multiplies by 1 - depth/2 + depth/2 * sin(2 pi rate t): the back-and-forth of scrubbing and rubbing.
void tremolo(Samples& out, double rate, double depth);

// Turns the first `loopSeconds` of `material` (which must run at least `fadeSeconds` longer) into
// a loop that joins without a click: the overhang is cross-faded into the start.
Samples makeLoop(const Samples& material, double loopSeconds, double fadeSeconds);

// Folds everything after `loopSeconds` back onto the start (notes ringing over the loop point) and
// cuts there, so the music loops without a gap or a jump.
Samples foldLoop(const Samples& material, double loopSeconds);

// Scales to a peak of `peak` (0..1) and fades the first and last `edge` seconds (0 for loops).
void finish(Samples& out, double peak, double edge);

}  // namespace assets
