#pragma once
// Timing helpers shared by actions and timers (engine internal).

#include <cstdio>
#include <cstdlib>

namespace engine {

// Seconds of slack when summed frame intervals "reach" a duration. Large enough for a duration
// that went through a float (0.3f is 0.3000000119), small against any frame.
constexpr double kActionEpsilon = 1e-6;

// The decimal a float was written as (0.1f gives 0.1, not 0.10000000149), so that a delay given
// as float lines up with the frame clock as exactly as one given as double.
inline double decimalOf(float value) {
    // The shortest digits that give the float back (std::to_chars for floats is missing from the
    // web's C++ library).
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
    }
    return double(value);
}

}  // namespace engine
