#pragma once
// PNG encoding in memory: RGBA8 pixels to the bytes of a PNG file (stb_image_write, its own
// deflate, so the web build needs no zlib). Used for pictures the game hands to its host (a
// saved photo). No GL, no logging.

#include <cstdint>
#include <vector>

namespace engine {

// `rgba` holds width * height * 4 bytes, straight alpha, top row first. On success `png` holds
// the whole file and true is returned; false (and `png` empty) for an empty or mis-sized image.
bool encodePng(int width, int height, const std::vector<std::uint8_t>& rgba, std::vector<std::uint8_t>& png);

}  // namespace engine
