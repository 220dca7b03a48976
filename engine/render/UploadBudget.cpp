/*
 * Keeps the last steady frame times in a ring and turns their median, less the last frame's own
 * work, into the next upload allowance.
 */
#include "engine/render/UploadBudget.h"

#include <algorithm>

namespace engine {

void UploadBudget::noteFrame(double ownSeconds, bool steady) {
    lastOwn_ = std::max(ownSeconds, 0.0);
    if (!steady) return;
    steady_[std::size_t(next_)] = lastOwn_;
    next_ = (next_ + 1) % kKept;
    count_ = std::min(count_ + 1, kKept);
}

double UploadBudget::steadySeconds() const {
    if (count_ == 0) return 0.0;
    std::array<double, kKept> sorted = steady_;
    auto end = sorted.begin() + count_;
    // Only the first count_ slots hold samples until the ring fills. An even count takes the upper
    // middle: of 4 samples, index 2.
    auto middle = sorted.begin() + count_ / 2;
    std::nth_element(sorted.begin(), middle, end);
    return *middle;
}

double UploadBudget::secondsFor(bool atFullBlack, double ceilingSeconds, double floorSeconds) const {
    if (count_ == 0) return ceilingSeconds;
    double left = (atFullBlack ? ceilingSeconds : steadySeconds()) - lastOwn_;
    // The inner min keeps the lower bound from passing the upper, which std::clamp requires. A
    // steady 10 ms less 7 ms of own work leaves 3 ms, if within the bounds.
    return std::clamp(left, std::min(floorSeconds, ceilingSeconds), ceilingSeconds);
}

void UploadBudget::reset() {
    steady_.fill(0.0);
    count_ = 0;
    next_ = 0;
    lastOwn_ = 0.0;
}

}  // namespace engine
