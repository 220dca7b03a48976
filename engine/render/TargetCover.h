#pragma once
// Where a render target's content is known to be opaque: everywhere but one rectangle, its hole
// (in the target's points, origin bottom left), worked out from the commands drawn into it. The
// Renderer keeps it up to date for every target (Texture::cover); a render texture that shows an
// opaque target lets what lies below it go undrawn except through the hole
// (engine/scene/RenderTexture.h).
//
// The rules are conservative: a clear to alpha 1 with the alpha channel open makes the whole
// target opaque; a quad whose blend can lower the target's alpha adds its bounding box to the hole
// (whatever the colour mask, which may be opened again without the Renderer seeing it); a clipped
// clear to alpha 1 whose clip holds the hole with a point to spare (the device rounds the clip to
// whole texels) closes it; anything the rules cannot follow (a clip around a clear to alpha below
// 1) forgets that it was opaque. The hole only grows until an opaque clear that reaches it.

#include "engine/base/Box.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"

namespace engine {

// The box of a quad's four corners.
Box boxOf(const Vertex (&quad)[4]);

// True if drawing with `blend` over a texel of alpha 1 leaves alpha 1, whatever is drawn: straight
// alpha (whose alpha channel the device composites "over"), and every blend that keeps all of the
// destination.
bool blendKeepsOpaque(BlendFunc blend);

struct TargetCover {
    bool opaque = false;  // alpha is exactly 1 everywhere outside `hole`
    Box hole;             // target points; empty: opaque everywhere (when `opaque`)

    // A clear to `colour`; `alphaOpen`: the alpha channel is known to be written; `clipped`: a
    // clip limits it to `clip` (target points; empty: not known).
    void noteClear(const Color4F& colour, bool alphaOpen, bool clipped, const Box& clip = {});
    void noteQuad(const Vertex (&quad)[4], BlendFunc blend);
};

}  // namespace engine
