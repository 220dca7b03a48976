#include "engine/platform/headless/PngWriter.h"

#include <cstdlib>

#include <zlib.h>

// stb's own deflate spends ~50 ms on a 1024 x 768 screenshot; zlib at its fastest level a few,
// which keeps a scripted shot from dominating a run. stb frees the result with free().
static unsigned char* compressWithZlib(unsigned char* data, int length, int* outLength, int quality) {
    uLongf size = compressBound(uLong(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out) return nullptr;
    if (compress2(out, &size, data, uLong(length), Z_BEST_SPEED) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = int(size);
    return out;
}
#define STBIW_ZLIB_COMPRESS compressWithZlib
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
// Static on purpose (no clash with another copy of stb in the program); its unused parts
// and its C-style initialisers are fine.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::platform::headless {

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4)
        return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace engine::platform::headless
