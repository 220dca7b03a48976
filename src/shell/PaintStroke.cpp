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

void PaintStroke::begin(engine::Vec2 touchDown) {
    start_ = touchDown;
    end_ = touchDown;
}

const std::vector<engine::Vec2>& PaintStroke::moveTo(engine::Vec2 finger, float spacing) {
    end_ = finger;
    stampCentres(start_, end_, spacing, centres_);
    start_ = end_;
    return centres_;
}

}  // namespace shell
