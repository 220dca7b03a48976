#pragma once
// The largest picture the engine takes, checked from a picture's header before a pixel is decoded
// (files, embedded particle pictures). A picture beyond them becomes the placeholder.
//
// Why these numbers: no picture the game draws is larger than its 1024x768 design screen, and
// delivered art at twice that (2048x1536) fits with room to spare. 4096 x 4096 pixels (64 MB of
// RGBA, decoded and then uploaded) is as much as one picture may cost on a phone; a side is at
// most 8192, or less where the GL's largest texture is smaller.

#include <string>

namespace engine {

constexpr int kLargestPictureSide = 8192;                  // pixels
constexpr long long kMostPicturePixels = 4096LL * 4096LL;  // width x height

// The device's GL_MAX_TEXTURE_SIZE once known (0: not known, only the constant above holds).
void setLargestTextureSide(int pixels);
int largestPictureSide();  // the smaller of the two, pixels

// True if a picture of width x height pixels may be decoded; otherwise false and a fault naming the
// size and the limit ("16384x16384 pixels, more than 8192 a side").
bool pictureSizeAllowed(long long width, long long height, std::string& fault);

}  // namespace engine
