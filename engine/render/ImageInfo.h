#pragma once
// A picture's size from its file header, without decoding it: the IHDR chunk of a PNG.

#include <string>

namespace engine {

// True and the size in pixels if `path` starts like a PNG with a sane IHDR; otherwise false and a
// short fault ("cannot be opened", "not a PNG file", "truncated header", "bad header", or a size
// beyond PictureLimits: "20000x20000 pixels, more than 8192 a side").
bool readPictureSize(const std::string& path, int& width, int& height, std::string& fault);

}  // namespace engine
