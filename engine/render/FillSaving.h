#pragma once
// Drawing less without changing a pixel: the quad arithmetic the render device uses to leave out
// what cannot show. Plain functions on vertices (no GL), so they are tested on their own.
//
// Why the pixels stay the same: with a blend that leaves the target unchanged under a fully
// transparent source (blendIgnoresTransparent), a fragment whose filtered sample is transparent
// changes nothing. A linear sample reaches half a texel beyond a texel's centre, so every sample
// taken more than that outside the shown texels is transparent; the trimmed quad keeps one whole
// texel around them, and inside it keeps the original quad's corners' mapping (the same affine map
// from points to texture coordinates).

#include <cstdint>

#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/render/VisibleArea.h"

namespace engine {

// Texels of a picture, from its top left corner.
struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// What a quad may sample of a `pictureWide` x `pictureHigh` picture whose shown texels are `area`:
// those and one texel around them (a linear sample reaches half a texel out), within the picture.
TexelRect keptTexels(const VisibleArea& area, int pictureWide, int pictureHigh);

// True if drawing a texel of alpha 0 with `blend` leaves every channel of the target as it was.
bool blendIgnoresTransparent(BlendFunc blend);

enum class QuadTrim {
    Unchanged,     // drawn as it was (it needs the whole picture, or is not a plain picture quad)
    Trimmed,       // `quad` now covers only what can show
    NothingShows,  // no fragment of it can change a pixel
};

// Cuts `quad` (lower left, lower right, upper left, upper right; u along the lower edge and v up the
// left one, as sprites draw) down to the shown part of a `pictureWide` x `pictureHigh` picture.
// Only upright rectangles are cut: turned or sheared quads, or quads whose corners differ in colour,
// stay unchanged.
QuadTrim trimToVisible(Vertex (&quad)[4], const VisibleArea& area, int pictureWide, int pictureHigh);

// The vertex colour that draws a picture of one colour `texel` with a white texel, exactly as the
// picture tinted by `tint` draws; false when 8-bit arithmetic cannot promise the same result (a
// channel where neither side is 0 or 255 and the tint is not 255).
bool solidTint(const std::uint8_t (&texel)[4], Color4B tint, Color4B& combined);

// The area of the quad's parallelogram in points, and of its part within `bounds`
// (estimated from its bounding box where it leaves them; exact for unrotated quads).
float quadArea(const Vertex (&quad)[4]);
float quadAreaWithin(const Vertex (&quad)[4], const Rect& bounds);

}  // namespace engine
