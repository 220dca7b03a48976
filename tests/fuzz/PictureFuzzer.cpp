// Any bytes as a PNG file: decoding either fails with a reason or gives pixels of a size within the
// picture limits, never a crash, a leak or undefined behaviour.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/ImageDecoder.h"
#include "engine/render/PictureLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::DecodedImage image;
    std::string fault;
    if (engine::decodePngBytes(data, size, image, fault)) {
        std::string unused;
        if (!engine::pictureSizeAllowed(image.width, image.height, unused)) std::abort();
        if (image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4) std::abort();
    } else if (fault.empty() || !image.rgba.empty()) {
        std::abort();
    }
    return 0;
}
