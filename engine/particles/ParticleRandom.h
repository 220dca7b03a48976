#pragma once
// The random numbers of one particle system: a xorshift generator with its own seed, so that a
// system plays the same way every run (tests and screenshots repeat) whatever else draws random
// numbers.

#include <cstdint>

namespace engine {

class ParticleRandom {
  public:
    static constexpr std::uint32_t kDefaultSeed = 0x2545F491u;

    explicit ParticleRandom(std::uint32_t seed = kDefaultSeed) { reseed(seed); }
    void reseed(std::uint32_t seed) { state_ = seed ? seed : kDefaultSeed; }  // 0 would stick at 0

    // Evenly in [-1, 1].
    float minusOneToOne() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The top 24 bits fit a float's mantissa exactly.
        return float(state_ >> 8) / float(0xFFFFFF) * 2.0f - 1.0f;
    }
    // `base` plus or minus `variance`.
    float vary(float base, float variance) { return base + variance * minusOneToOne(); }

  private:
    std::uint32_t state_ = kDefaultSeed;
};

}  // namespace engine
