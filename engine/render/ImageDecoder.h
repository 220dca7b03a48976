#pragma once
// Picture decoding: PNG assets, files or bytes to RGBA8 pixels (stb_image), and the placeholder
// checker drawn in place of a picture that cannot be read. Used by the picture loader's workers,
// by the render device when a picture is drawn before it was loaded, and by particle systems for
// embedded images. No GL, no logging, no shared state: safe on any thread; the caller logs the
// fault with the file's name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/VisibleArea.h"

namespace engine {

struct DecodedImage {
    int width = 0;                   // pixels
    int height = 0;                  // pixels
    std::vector<std::uint8_t> rgba;  // RGBA8, straight alpha, top row first
    VisibleArea visible;             // what of it shows, found right after decoding
};

// Decodes the picture asset `name`, read through AssetFiles. On failure returns false, leaves
// `image` empty and puts a short reason ("not found", "truncated PNG data"...) in `fault`.
bool decodePicture(const std::string& name, DecodedImage& image, std::string& fault);
// Decodes the PNG file at `path` (a file outside the assets: screenshots, test fixtures) into `image`. On
// failure returns false, leaves `image` empty and puts a short reason ("cannot open file", "truncated PNG
// data"...) in `fault`.
bool decodePngFile(const std::string& path, DecodedImage& image, std::string& fault);
// The same for PNG bytes in memory (`size` bytes at `data`, not retained).
bool decodePngBytes(const std::uint8_t* data, std::size_t size, DecodedImage& image, std::string& fault);

// The placeholder picture: a magenta and black checker of Texture::kPlaceholderSize square
// pixels, in squares of kPlaceholderSquare pixels, magenta in the top left square.
constexpr int kPlaceholderSquare = 8;
DecodedImage placeholderImage();

}  // namespace engine
