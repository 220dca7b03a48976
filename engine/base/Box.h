#pragma once
// An axis-aligned box by its four edges, in points. Unlike Rect (origin and size) its far edges
// are exactly the numbers they were made from, which matters where edges must compare exactly
// with a quad's corners.

#include <algorithm>

namespace engine {

struct Box {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;

    bool isEmpty() const { return !(x0 < x1 && y0 < y1); }
    // Grows to hold `other` too; an empty one adds nothing.
    void add(const Box& other) {
        if (other.isEmpty()) return;
        if (isEmpty()) {
            *this = other;
            return;
        }
        x0 = std::min(x0, other.x0), y0 = std::min(y0, other.y0);
        x1 = std::max(x1, other.x1), y1 = std::max(y1, other.y1);
    }
    bool contains(const Box& other) const {
        return other.x0 >= x0 && other.x1 <= x1 && other.y0 >= y0 && other.y1 <= y1;
    }
    // Edges included, as Rect::intersectsRect; false if either is empty.
    bool overlaps(const Box& other) const {
        return !isEmpty() && !other.isEmpty() && x0 < other.x1 && other.x0 < x1 && y0 < other.y1 &&
               other.y0 < y1;
    }
    Box intersection(const Box& other) const {
        return Box{std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1),
                   std::min(y1, other.y1)};
    }
    constexpr bool operator==(const Box&) const = default;
};

}  // namespace engine
