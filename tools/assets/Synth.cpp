/*
 * Mixes tones and noise into sample buffers, then shapes, loops and levels them. Times in seconds
 * become sample positions through one truncating helper, so all layers share the same grid. The
 * add functions sum into the buffer without clamping and lengthen it when needed, which is why
 * finish belongs at the end, after any tremolo and loop cutting.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Linear rise, then exponential fall; a zero attack or decay turns that part off. With attack
// 0.004 and decay 0.1, the level at 0.104 s is 1/e, about 0.37.
double envelope(double t, double attack, double decay) {
    double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    double fall = decay > 0.0 ? std::exp(-std::max(0.0, t - attack) / decay) : 1.0;
    return rise * fall;
}

size_t index(double seconds) {
    return size_t(std::max(0.0, seconds) * kSampleRate);
}

}  // namespace

Samples silence(double seconds) {
    return Samples(index(seconds), 0.0f);
}

void addTone(Samples& out, const Tone& tone) {
    size_t begin = index(tone.start), count = index(tone.length);
    if (out.size() < begin + count) out.resize(begin + count, 0.0f);
    double phase = 0.0;
    const double partials[][2] = {{2.76, 0.5}, {5.40, 0.25}, {8.93, 0.12}};
    double phases[3] = {0.0, 0.0, 0.0};
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / kSampleRate;
        double f = tone.f0 + (tone.f1 - tone.f0) * std::min(1.0, t / tone.length);
        // Summing the phase keeps a glide on pitch. Using sin(2 pi f t) with a changing f would
        // overshoot: a glide from 500 to 2500 Hz would end at 4500 Hz.
        phase += kTwoPi * f / kSampleRate;
        double v = std::sin(phase);
        if (tone.square > 0.0) v = (1.0 - tone.square) * v + tone.square * (v >= 0.0 ? 0.6 : -0.6);
        if (tone.bell > 0.0)
            for (int p = 0; p < 3; ++p) {
                phases[p] += kTwoPi * f * partials[p][0] / kSampleRate;
                // Higher partials are weaker and die away sooner, at rates of 4, 8 and 12 per
                // second.
                v += tone.bell * partials[p][1] * std::sin(phases[p]) * std::exp(-t * (4.0 + 4.0 * p));
            }
        // Fades the last 3 ms, about 132 samples, because the envelope may still be well above
        // zero where the tone stops.
        double edge = std::min(1.0, (count - i) / (0.003 * kSampleRate));
        out[begin + i] += float(tone.gain * v * envelope(t, tone.attack, tone.decay) * edge);
    }
}

void addNoise(Samples& out, const Noise& noise) {
    size_t begin = index(noise.start), count = index(noise.length);
    if (out.size() < begin + count) out.resize(begin + count, 0.0f);
    std::uint32_t state = noise.seed * 2654435761u + 12345u;
    double lowKeep = std::exp(-kTwoPi * noise.low / kSampleRate);
    double highKeep = std::exp(-kTwoPi * noise.high / kSampleRate);
    double smooth = 0.0, slow = 0.0;
    for (size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        // Uses the top 24 bits, as the low bits of such a generator repeat quickly, and maps them
        // to -1 up to just under 1.
        double white = (state >> 8) / double(1u << 23) - 1.0;
        smooth = highKeep * smooth + (1.0 - highKeep) * white;  // below `high`
        slow = lowKeep * slow + (1.0 - lowKeep) * smooth;       // the part below `low`, taken away
        double band = smooth - slow;
        double t = double(i) / kSampleRate;
        double edge = std::min(1.0, (count - i) / (0.003 * kSampleRate));
        out[begin + i] += float(noise.gain * 3.0 * band * envelope(t, noise.attack, noise.decay) * edge);
    }
}

void tremolo(Samples& out, double rate, double depth) {
    for (size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / kSampleRate;
        // The factor swings between 1 - depth and 1, so a depth of 0.9 goes down to 0.1.
        out[i] *= float(1.0 - depth / 2.0 + depth / 2.0 * std::sin(kTwoPi * rate * t));
    }
}

Samples makeLoop(const Samples& material, double loopSeconds, double fadeSeconds) {
    size_t length = index(loopSeconds), fade = index(fadeSeconds);
    Samples loop(material.begin(), material.begin() + long(length));
    for (size_t i = 0; i < fade; ++i) {
        double w = std::sin(0.5 * std::numbers::pi * double(i) / fade);
        // The squared weights add up to 1, which keeps the loudness of noise steady through the
        // fade. At i = 0 only material[length] counts, the sample that follows the loop's last
        // one. The fade must not be longer than the loop.
        loop[i] = float(material[length + i] * std::sqrt(1.0 - w * w) + material[i] * w);
    }
    return loop;
}

Samples foldLoop(const Samples& material, double loopSeconds) {
    size_t length = index(loopSeconds);
    Samples loop(length, 0.0f);
    // The loop must be at least one sample long for the modulo; shorter material simply leaves
    // silence at the end.
    for (size_t i = 0; i < material.size(); ++i) loop[i % length] += material[i];
    return loop;
}

void finish(Samples& out, double peak, double edge) {
    float top = 0.0f;
    for (float v : out) top = std::max(top, std::fabs(v));
    // An all-silent buffer has no peak to divide by and stays as it is.
    if (top > 0.0f)
        for (float& v : out) v = float(v * peak / top);
    // At most half the buffer, so the two fades never overlap in a very short sound.
    size_t ramp = std::min(out.size() / 2, index(edge));
    for (size_t i = 0; i < ramp; ++i) {
        float k = float(i) / float(ramp);
        out[i] *= k;
        out[out.size() - 1 - i] *= k;
    }
}

}  // namespace assets
