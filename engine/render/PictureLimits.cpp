/*
 * Judges a picture by its size alone, first for emptiness, then by its sides, then by its area,
 * with the side limit lowered to the device's once that is set.
 */
#include "engine/render/PictureLimits.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<int> deviceLargestSide{0};  // read by decoding threads
}

void setLargestTextureSide(int pixels) {
    deviceLargestSide.store(std::max(pixels, 0));
}

int largestPictureSide() {
    // Loaded once, so the test and the minimum use the same value even if another thread stores
    // meanwhile.
    int device = deviceLargestSide.load();
    return device > 0 ? std::min(device, kLargestPictureSide) : kLargestPictureSide;
}

bool pictureSizeAllowed(long long width, long long height, std::string& fault) {
    std::string size = std::to_string(width) + "x" + std::to_string(height) + " pixels";
    if (width <= 0 || height <= 0) {
        fault = size + ", an empty picture";
        return false;
    }
    int side = largestPictureSide();
    if (width > side || height > side) {
        fault = size + ", more than " + std::to_string(side) + " a side";
        return false;
    }
    // The side check comes first, so this product cannot overflow. 8192x2048 just passes;
    // 8192x4096 is refused though both sides are allowed.
    if (width * height > kMostPicturePixels) {
        fault = size + ", more than " + std::to_string(kMostPicturePixels) + " pixels in all";
        return false;
    }
    return true;
}

}  // namespace engine
