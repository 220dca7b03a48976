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
    // Compared as a double first: a segment of 2.6e10 points would overflow an int's count.
    double stamps = std::ceil(double(length) / double(spacing));
    int count = std::max(1, int(std::min(stamps, double(kMostStamps))));
    engine::Vec2 step = (to - from) * (1.0f / float(count));
    for (int k = 1; k < count; ++k) centres.push_back(from + step * float(k));
    centres.push_back(to);
}

engine::Rect paintReach(engine::Size visible, float margin) {
    float m = std::isfinite(margin) ? std::fabs(margin) : 0.0f;
    return engine::Rect(-m, -m, visible.width + 2.0f * m, visible.height + 2.0f * m);
}

namespace {
// Liang-Barsky: cuts the segment a-b to the part inside `box`; false when none of it is inside.
bool clipToBox(engine::Vec2& a, engine::Vec2& b, const engine::Rect& box) {
    double t0 = 0.0, t1 = 1.0;
    double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(a.x) - box.minX(), double(box.maxX()) - a.x, double(a.y) - box.minY(),
                         double(box.maxY()) - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;  // parallel to this edge and outside it
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    engine::Vec2 start = a;
    if (t1 < 1.0) b = engine::Vec2(float(start.x + t1 * dx), float(start.y + t1 * dy));
    if (t0 > 0.0) a = engine::Vec2(float(start.x + t0 * dx), float(start.y + t0 * dy));
    return true;
}
}  // namespace

void stampCentres(engine::Vec2 from, engine::Vec2 to, float spacing, const engine::Rect& reach,
                  std::vector<engine::Vec2>& centres) {
    bool finite =
        std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(to.x) && std::isfinite(to.y);
    if (!finite || !clipToBox(from, to, reach)) {
        centres.clear();
        return;
    }
    stampCentres(from, to, spacing, centres);
}

void PaintStroke::begin(const engine::Touch& touch) {
    start_ = touch.location;
    end_ = touch.location;
    finger_ = touch.id;
}

const std::vector<engine::Vec2>& PaintStroke::moveTo(const engine::Touch& touch, float spacing) {
    follow(touch);
    stampCentres(start_, end_, spacing, centres_);
    start_ = end_;
    return centres_;
}

const std::vector<engine::Vec2>& PaintStroke::moveTo(const engine::Touch& touch, float spacing,
                                                     const engine::Rect& reach) {
    follow(touch);
    stampCentres(start_, end_, spacing, reach, centres_);
    start_ = end_;
    return centres_;
}

void PaintStroke::follow(const engine::Touch& touch) {
    // Another finger than the last one paints from its own last position, not from where the
    // last finger was.
    if (touch.id != finger_) start_ = touch.previousLocation;
    end_ = touch.location;
    finger_ = touch.id;
}

}  // namespace shell
