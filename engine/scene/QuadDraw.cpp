/*
 * Puts a content rectangle's four corners through a transform, then either submits them as one
 * tinted quad or reduces them to an axis-aligned box; keep both corner computations identical,
 * since RenderTexture takes the box as the area its quad covers.
 */
#include "engine/scene/QuadDraw.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine {

void drawPictureQuad(Renderer& renderer, Texture* texture, BlendFunc blend, const Transform& toWorld,
                     Size size, int opacity, bool flipX, bool flipY) {
    if (!texture) return;
    // v = 0 is the picture's top row, so the lower corners take v = 1.
    float left = flipX ? 1.0f : 0.0f;
    // Flips swap texture coordinates and leave the corners alone, so pictureQuadBox needs no flip
    // arguments.
    float right = 1.0f - left;
    float bottom = flipY ? 0.0f : 1.0f;
    float top = 1.0f - bottom;
    // The cast doesn't clamp: an opacity of 256 would wrap to 0.
    Color4B tint{255, 255, 255, static_cast<unsigned char>(opacity)};
    Vec2 corners[4] = {toWorld.apply({0.0f, 0.0f}), toWorld.apply({size.width, 0.0f}),
                       toWorld.apply({0.0f, size.height}), toWorld.apply({size.width, size.height})};
    // Same order as corners: lower left, lower right, upper left, upper right.
    float us[4] = {left, right, left, right};
    float vs[4] = {bottom, bottom, top, top};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = Vertex{corners[i].x, corners[i].y, us[i], vs[i], tint};
    renderer.addQuad(texture, blend, quad);
}

Box pictureQuadBox(const Transform& toWorld, Size size) {
    Vec2 corners[4] = {toWorld.apply({0.0f, 0.0f}), toWorld.apply({size.width, 0.0f}),
                       toWorld.apply({0.0f, size.height}), toWorld.apply({size.width, size.height})};
    // Starting from a corner, not zeros, keeps the origin out of the box.
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    // Rotation can make any corner extreme: a 4 x 2 rectangle turned 90 degrees counterclockwise
    // spans x -2..0, y 0..4.
    for (const Vec2& corner : corners) {
        box.x0 = std::min(box.x0, corner.x), box.x1 = std::max(box.x1, corner.x);
        box.y0 = std::min(box.y0, corner.y), box.y1 = std::max(box.y1, corner.y);
    }
    return box;
}

}  // namespace engine
