#pragma once
// Redrawing a painting canvas only where it changed. The make-up room's cover and the spa's mask
// canvas are opaque copies of pictures that brush stamps open holes in; taking up a tool makes
// them whole again. Outside the boxes that changed since the last redraw the canvas already holds
// what a whole redraw would draw there (the same pictures in the same places, drawn the same
// way), and within the clip every texel gets exactly the draws of a whole redraw, so the canvas
// ends up texel for texel the same as if it had been cleared and drawn whole.
//
// Boxes are in the canvas's points (origin bottom left); a canvas whose hole the Renderer knows
// (Texture::cover) passes that hole, plus the boxes of whatever it now draws differently.

#include <functional>

#include "engine/base/Box.h"
#include "engine/base/Geometry.h"

namespace engine {
class RenderTexture;
}

namespace shell {

// Clears `canvas` to `colour` and runs `draw` (visitInto calls, between the canvas's begin and
// end): over the whole canvas in one pass if `whole`; else clipped to `changed` grown by a
// margin for the device's rounding, and not at all if `changed` is empty. The colour mask is
// left open on every channel.
void redrawCanvas(engine::RenderTexture& canvas, bool whole, const engine::Box& changed,
                  const engine::Color4F& colour, const std::function<void()>& draw);

}  // namespace shell
