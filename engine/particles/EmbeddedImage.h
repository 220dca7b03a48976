#pragma once
// The picture a particle designer file can carry in its "textureImageData": base64 text of gzip
// (or zlib) compressed image bytes; some exporters leave the bytes uncompressed. Only PNG images
// are decoded (through the renderer's ImageDecoder); anything else is refused with a reason, and
// the particle system falls back to the texture file name.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ImageDecoder.h"

namespace engine {

// Base64 text to bytes; whitespace and line breaks are skipped, "=" padding is optional. False
// on any other character.
bool decodeBase64(const std::string& text, std::vector<std::uint8_t>& bytes);

// The whole road: base64, then inflate if compressed, then PNG decoding. False, with a reason
// ("embedded image is TIFF, only PNG is read", "bad base64"...) in `fault`.
bool decodeEmbeddedImage(const std::string& base64, DecodedImage& image, std::string& fault);

}  // namespace engine
