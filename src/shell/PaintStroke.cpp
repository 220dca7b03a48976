#include "src/shell/PaintStroke.h"

#include <algorithm>
#include <cmath>

namespace shell {

float stampSpacing(engine::Size brushSize) {
    float shorter = std::min(std::fabs(brushSize.width), std::fabs(brushSize.height));
    return shorter / 2.0f;
}

void stampCentres(engine::Vec2 from, engine::Vec2 to, float spacing, std::vector<engine::Vec2>& centres) {
    centres.clear();
    float length = from.distance(to);
    // Non-finite input (or no spacing) must not become an endless run of stamps.
    if (!(spacing > 0.0f) || !std::isfinite(length) || length == 0.0f) {
        centres.push_back(to);
        return;
    }
    int count = std::max(1, int(std::ceil(length / spacing)));
    engine::Vec2 step = (to - from) * (1.0f / float(count));
    for (int k = 1; k < count; ++k) centres.push_back(from + step * float(k));
    centres.push_back(to);
}

void PaintStroke::begin(const engine::Touch& touch) {
    start_ = touch.location;
    end_ = touch.location;
    finger_ = touch.id;
}

const std::vector<engine::Vec2>& PaintStroke::moveTo(const engine::Touch& touch, float spacing) {
    // Another finger than the last one paints from its own last position, not from where the
    // last finger was.
    if (touch.id != finger_) start_ = touch.previousLocation;
    end_ = touch.location;
    stampCentres(start_, end_, spacing, centres_);
    start_ = end_;
    finger_ = touch.id;
    return centres_;
}

}  // namespace shell
