#include "src/shell/CanvasRedraw.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"

namespace shell {

namespace {

// Clip margin beyond the changed boxes, points: a canvas centred on the screen has whole texels
// (half a point off it on an odd size), and the device rounds the clip to whole texels.
constexpr float kClipMargin = 2.0f;

}  // namespace

void redrawCanvas(engine::RenderTexture& canvas, bool whole, const engine::Box& changed,
                  const engine::Color4F& colour, const std::function<void()>& draw) {
    if (whole) {
        // Cleared and drawn in one pass over the canvas.
        canvas.beginWithClear(colour.r, colour.g, colour.b, colour.a);
        draw();
        canvas.end();
        return;
    }
    if (changed.isEmpty()) return;  // the canvas holds it already
    engine::Rect clip(std::floor(changed.x0 - kClipMargin), std::floor(changed.y0 - kClipMargin), 0.0f, 0.0f);
    clip.size = engine::Size(std::ceil(changed.x1 + kClipMargin) - clip.origin.x,
                             std::ceil(changed.y1 + kClipMargin) - clip.origin.y);
    engine::Renderer& renderer = engine::Director::instance().renderer();
    canvas.begin();
    renderer.pushScissor(clip);
    renderer.setColorMask(true, true, true, true);  // a clear fills every channel
    renderer.clear(colour);
    draw();
    renderer.popScissor();
    canvas.end();
}

}  // namespace shell
