#pragma once
// A picture's size from its file header, without decoding it: the IHDR chunk of a PNG. The file
// is read through AssetFiles (only its first bytes).

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Bytes of a PNG that hold its size: signature, chunk length, "IHDR", width, height.
constexpr std::size_t kPictureHeaderBytes = 8 + 4 + 4 + 8;

// True and the size in pixels if the asset `name` starts like a PNG with a sane IHDR; otherwise
// false and a short fault ("not found", "not a PNG file", "truncated header", "bad header", or a
// size beyond PictureLimits: "20000x20000 pixels, more than 8192 a side").
bool readPictureSize(const std::string& name, int& width, int& height, std::string& fault);
// The same for the first `size` bytes of a file already in memory.
bool pictureSizeFromHeader(const std::uint8_t* bytes, std::size_t size, int& width, int& height,
                           std::string& fault);

}  // namespace engine
