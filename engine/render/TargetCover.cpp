#include "engine/render/TargetCover.h"

#include <algorithm>

namespace engine {

Box boxOf(const Vertex (&quad)[4]) {
    Box box{quad[0].x, quad[0].y, quad[0].x, quad[0].y};
    for (const Vertex& corner : quad) {
        box.x0 = std::min(box.x0, corner.x);
        box.y0 = std::min(box.y0, corner.y);
        box.x1 = std::max(box.x1, corner.x);
        box.y1 = std::max(box.y1, corner.y);
    }
    return box;
}

bool blendKeepsOpaque(BlendFunc blend) {
    // Straight alpha's alpha is As + Ad (1 - As): 1 when Ad is 1. With a destination factor of
    // one the sum only grows, and saturates at 1.
    return blend == BlendFunc::alphaStraight() || blend.dst == blend::kOne;
}

void TargetCover::noteClear(const Color4F& colour, bool alphaOpen, bool clipped, const Box& clip) {
    if (!alphaOpen) return;
    if (clipped) {
        // Alpha 1 inside the clip keeps what was known, and closes a hole the clip holds with a
        // point to spare; below 1 somewhere unknown, nothing is.
        if (colour.a < 1.0f) {
            opaque = false;
        } else if (opaque && !clip.isEmpty() &&
                   clip.contains(Box{hole.x0 - 1.0f, hole.y0 - 1.0f, hole.x1 + 1.0f, hole.y1 + 1.0f})) {
            hole = Box{};
        }
        return;
    }
    opaque = colour.a >= 1.0f;
    hole = Box{};
}

void TargetCover::noteQuad(const Vertex (&quad)[4], BlendFunc blend) {
    if (!opaque || blendKeepsOpaque(blend)) return;
    hole.add(boxOf(quad));
}

}  // namespace engine
