#include "engine/render/ImageInfo.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/render/PictureLimits.h"

namespace engine {

namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kHeaderBytes = 8 + 4 + 4 + 8;  // signature, chunk length, "IHDR", width, height

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
}  // namespace

bool readPictureSize(const std::string& path, int& width, int& height, std::string& fault) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        fault = "cannot be opened";
        return false;
    }
    unsigned char header[kHeaderBytes];
    size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (got >= sizeof kSignature && std::memcmp(header, kSignature, sizeof kSignature) != 0) {
        fault = "not a PNG file";
        return false;
    }
    if (got < sizeof header) {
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
    if (!pictureSizeAllowed(w, h, fault)) return false;
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace engine
