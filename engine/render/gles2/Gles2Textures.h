#pragma once
// Small GL helpers for the device's textures and framebuffers. All work on the current context
// and leave the texture unit's binding and the framebuffer binding as they found them.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::render::gles2 {

// Whether a helper asks glGetError after its upload (Now), or leaves it to its caller (Later: on
// WebGL every glGetError waits for the GPU process, so a caller may ask once for many uploads).
enum class ErrorCheck { Now, Later };

// An RGBA8 texture of `width` x `height` pixels from `rgba` (rows in upload order; null gives
// transparent black, or, with `clearIfNull` false, texels left for uploadRows to fill). Linear
// filtering, clamped edges (any size works on GLES2). 0 on failure.
unsigned int createTexture(int width, int height, const std::uint8_t* rgba, bool clearIfNull = true,
                           ErrorCheck check = ErrorCheck::Now);
// A texture like createTexture's whose texels `fill` gives, called with the texture bound to
// GL_TEXTURE_2D (it calls glTexImage2D or its like). 0 if `fill` returns false or GL fails.
unsigned int createTextureFilledBy(const std::function<bool()>& fill, ErrorCheck check = ErrorCheck::Now);
// Replaces texel rows [firstRow, firstRow + rows) of `texture` (`width` wide) with `rgba`.
bool uploadRows(unsigned int texture, int firstRow, int width, int rows, const std::uint8_t* rgba);
// A framebuffer whose colour attachment is `texture`; 0 (and the texture untouched) if the driver
// cannot render into it.
unsigned int createFramebuffer(unsigned int texture);
// Reads `width` x `height` RGBA8 pixels of `framebuffer` from its lower left corner, bottom row
// first (GL's order) or top row first.
void readFramebuffer(unsigned int framebuffer, int width, int height, bool topRowFirst,
                     std::vector<std::uint8_t>& rgba);
// Reverses the row order of an RGBA8 image in place.
void flipRows(std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace engine::render::gles2
