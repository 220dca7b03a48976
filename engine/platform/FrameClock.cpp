#include <algorithm>

#include "engine/platform/Platform.h"

namespace engine::platform {

namespace {
// A step is run once this share of it is owed. Timestamps of a display wobble around its refresh
// (taken when the callback runs, they wobble by milliseconds on a busy phone): with three quarters,
// a 60 Hz refresh up to a quarter step early still gets its step and one that late no second, and
// the half step a 120 Hz refresh brings never makes one on its own.
constexpr double kSlack = 0.75;
}  // namespace

int FrameClock::stepsDue(double nowSeconds, double interval) {
    if (!started_) {
        started_ = true;
        owedSeconds_ = interval;  // the first frame at once
    } else {
        owedSeconds_ += std::max(0.0, nowSeconds - lastSeconds_);
    }
    lastSeconds_ = nowSeconds;
    int steps = 0;
    while (owedSeconds_ >= interval * kSlack && steps < kMaxStepsAtOnce) {
        owedSeconds_ -= interval;
        ++steps;
    }
    if (steps == kMaxStepsAtOnce) owedSeconds_ = 0.0;  // after a stall: no racing to catch up
    if (owedSeconds_ < -interval) owedSeconds_ = 0.0;
    return steps;
}

double FrameClock::secondsToNextStep(double interval) const {
    if (!started_) return 0.0;
    return std::max(0.0, interval * kSlack - owedSeconds_);
}

}  // namespace engine::platform
