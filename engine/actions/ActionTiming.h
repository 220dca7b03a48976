#pragma once
// Timing helpers shared by actions and timers (engine internal).

#include <charconv>
#include <cstdlib>

namespace engine {

// Seconds of slack when summed frame intervals "reach" a duration. Large enough for a duration
// that went through a float (0.3f is 0.3000000119), small against any frame.
constexpr double kActionEpsilon = 1e-6;

// The decimal a float was written as (0.1f gives 0.1, not 0.10000000149), so that a delay given
// as float lines up with the frame clock as exactly as one given as double.
inline double decimalOf(float value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text - 1, value);
    if (error != std::errc()) return double(value);
    *end = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace engine
