#pragma once
// What of a picture can show: the rectangle of its texels with alpha above 0, whether every texel
// is opaque, and whether every texel has one and the same colour. Found once, right after a picture is
// decoded (no GL), and kept with its texture, so the render device can draw a picture as the quad of what
// shows and a picture of one colour as a solid quad (see Gles2Device).

#include <cstdint>

namespace engine {

struct VisibleArea {
    int x = 0, y = 0;             // first shown texel, from the picture's top left corner
    int width = 0, height = 0;    // texels; 0 when every texel is fully transparent
    bool opaque = false;          // every texel has alpha 255
    bool solid = false;           // every texel has exactly the RGBA of `colour`
    std::uint8_t colour[4] = {};  // that colour (straight alpha), when `solid`

    bool isEmpty() const { return width <= 0 || height <= 0; }
};

// Scans `width` x `height` RGBA8 texels (rows top first, `rgba` holds all of them).
VisibleArea findVisibleArea(const std::uint8_t* rgba, int width, int height);

}  // namespace engine
