/*
 * Takes a picture's width and height from the first 24 bytes of a PNG, checking signature, length
 * and IHDR on the way. The outputs are written only once every check has passed.
 */
#include "engine/render/ImageInfo.h"

#include <cstring>
#include <vector>

#include "engine/base/AssetFiles.h"
#include "engine/render/PictureLimits.h"

namespace engine {

namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Each byte is widened before its shift, so a high top byte cannot overflow a signed int. Bytes 00
// 00 01 2c give 256 + 44 = 300.
std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
}  // namespace

bool pictureSizeFromHeader(const std::uint8_t* header, std::size_t got, int& width, int& height,
                           std::string& fault) {
    // Tested before the length, so 10 bytes of some other format are "not a PNG file" and not
    // "truncated header".
    if (got >= sizeof kSignature && std::memcmp(header, kSignature, sizeof kSignature) != 0) {
        fault = "not a PNG file";
        return false;
    }
    if (got < kPictureHeaderBytes) {
        fault = got < sizeof kSignature ? "not a PNG file" : "truncated header";
        return false;
    }
    if (bigEndian(header + 8) != 13 || std::memcmp(header + 12, "IHDR", 4) != 0) {
        fault = "bad header";
        return false;
    }
    std::uint32_t w = bigEndian(header + 16);
    std::uint32_t h = bigEndian(header + 20);
    if (w == 0 || h == 0) {
        fault = "bad header";
        return false;
    }
    // The limit is applied to the unsigned values, ahead of the narrowing to int.
    if (!pictureSizeAllowed(w, h, fault)) return false;
    width = int(w);
    height = int(h);
    return true;
}

bool readPictureSize(const std::string& name, int& width, int& height, std::string& fault) {
    std::vector<std::uint8_t> header;
    if (!AssetFiles::readStart(name, header, fault, kPictureHeaderBytes)) return false;
    return pictureSizeFromHeader(header.data(), header.size(), width, height, fault);
}

}  // namespace engine
