#pragma once
// One textured quad for a node's content rectangle, as sprites and buttons draw themselves.

#include "engine/base/Box.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"

namespace engine {

class Renderer;
class Texture;

// The rectangle (0, 0, size) through `toWorld`, the whole picture mapped onto it (flipped as
// asked), tinted white with alpha = opacity (0..255). Nothing is drawn for a null texture.
void drawPictureQuad(Renderer& renderer, Texture* texture, BlendFunc blend, const Transform& toWorld,
                     Size size, int opacity, bool flipX, bool flipY);

// The box of the corners drawPictureQuad draws for the same transform and size, computed the same
// way, so that its edges are exactly the drawn quad's.
Box pictureQuadBox(const Transform& toWorld, Size size);

}  // namespace engine
