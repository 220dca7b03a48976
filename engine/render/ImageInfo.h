#pragma once
// A picture's size from its file header, without decoding it: the IHDR chunk of a PNG.

#include <string>

namespace engine {

// True and the size in pixels if `path` starts like a PNG with a sane IHDR; otherwise false and a
// short fault ("cannot be opened", "not a PNG file", "truncated header", "bad header").
bool readPictureSize(const std::string& path, int& width, int& height, std::string& fault);

}  // namespace engine
