#include <algorithm>

#include "engine/platform/Platform.h"

namespace engine::platform {

namespace {
// A step is run once this share of it is owed: timestamps of a 60 Hz display wobble around 1/60 s.
constexpr double kSlack = 0.95;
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
