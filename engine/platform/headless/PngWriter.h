#pragma once
// Writes RGBA8 pixels to a PNG file (stb_image_write): screenshots of the headless stage and
// picture fixtures made by tests.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::platform::headless {

// `rgba` holds width * height * 4 bytes, top row first. False if the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine::platform::headless
