/*
 * Turns PNG bytes into RGBA8 pixels and the area of them that shows. Bytes from a plain file or an
 * asset end up in decodePngBytes, which runs its checks from cheap to costly: layout, then the
 * size in the header, then the full decode. The image is reset on entry and filled only after the
 * last check, so a failed call leaves it empty and the reason in the fault. The placeholder
 * checker is computed and needs no file.
 */
#include "engine/render/ImageDecoder.h"

#include <cstdio>
#include <limits>

#include "engine/base/AssetFiles.h"
#include "engine/render/PictureLimits.h"
#include "engine/render/PngLayout.h"
#include "engine/render/Texture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_MAX_DIMENSIONS (1 << 14)  // a second fence behind PictureLimits
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
// Static on purpose (no clash with another copy of stb in the program); its unused parts are fine.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// stb's own reasons are terse ("bad IHDR len") and may quote a corrupt chunk's raw type bytes;
// prefix them and keep them printable so that a log line reads on its own.
std::string describeStbFailure() {
    const char* reason = stbi_failure_reason();
    std::string text = reason && *reason ? reason : "corrupt data";
    for (char& ch : text) {
        // Where char is signed, bytes from 0x80 up are negative and fall under the first test;
        // where it is unsigned, the second test catches them.
        if (ch < 0x20 || ch > 0x7e) ch = '?';
    }
    return "cannot decode PNG (" + text + ")";
}

// A file of no bytes succeeds here with an empty vector; decodePngBytes then reports it as "empty
// file".
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& fault) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        fault = "cannot open file";
        return false;
    }
    // The size first: a file beyond the asset limit is refused before a byte of it is held.
    long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1L;
    // Measuring left the position at the end, so without this seek back the read would get
    // nothing.
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        fault = "cannot read file";
        return false;
    }
    // The cast is sound only because a negative size has already returned; -1 would turn into a
    // huge number.
    if (std::size_t(size) > AssetFiles::kDefaultMaxBytes) {
        std::fclose(file);
        fault = "larger than " + std::to_string(AssetFiles::kDefaultMaxBytes) + " bytes";
        return false;
    }
    bytes.resize(std::size_t(size));
    std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    if (got != bytes.size()) {
        bytes.clear();
        fault = "cannot read file";
        return false;
    }
    return true;
}

}  // namespace

bool decodePngBytes(const std::uint8_t* data, std::size_t size, DecodedImage& image, std::string& fault) {
    image = DecodedImage();
    if (!data || size == 0) {
        fault = "empty file";
        return false;
    }
    // stb takes the length as an int, so a larger size would not survive the casts below.
    if (size > std::size_t(std::numeric_limits<int>::max())) {
        fault = "file too large";
        return false;
    }
    // Declared at this level because `data` may point into it until the decode is done; when it
    // stays empty, the caller's bytes are decoded.
    std::vector<std::uint8_t> mended;
    if (!checkPngLayout(data, size, mended, fault)) return false;
    if (!mended.empty()) {
        data = mended.data();
        size = mended.size();
    }
    int width = 0, height = 0, channels = 0;
    // This reads only the header, so a picture beyond the limits is refused before memory for its
    // pixels is taken.
    if (!stbi_info_from_memory(data, int(size), &width, &height, &channels)) {
        fault = describeStbFailure();
        return false;
    }
    if (!pictureSizeAllowed(width, height, fault)) return false;
    // The 4 asks for RGBA whatever the file stores; `channels` still gets the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, int(size), &width, &height, &channels, 4);
    if (!pixels) {
        fault = describeStbFailure();
        return false;
    }
    image.width = width;
    image.height = height;
    // Four bytes a pixel: 3 x 2 pixels give 24. Widening before the multiplication keeps the
    // product out of int.
    image.rgba.assign(pixels, pixels + std::size_t(width) * std::size_t(height) * 4);
    stbi_image_free(pixels);
    image.visible = findVisibleArea(image.rgba.data(), width, height);
    return true;
}

bool decodePngFile(const std::string& path, DecodedImage& image, std::string& fault) {
    image = DecodedImage();
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path, bytes, fault)) return false;
    return decodePngBytes(bytes.data(), bytes.size(), image, fault);
}

bool decodePicture(const std::string& name, DecodedImage& image, std::string& fault) {
    image = DecodedImage();
    std::vector<std::uint8_t> bytes;
    if (!AssetFiles::read(name, bytes, fault)) return false;
    return decodePngBytes(bytes.data(), bytes.size(), image, fault);
}

DecodedImage placeholderImage() {
    DecodedImage image;
    image.width = Texture::kPlaceholderSize;
    image.height = Texture::kPlaceholderSize;
    image.rgba.resize(std::size_t(image.width) * std::size_t(image.height) * 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Pixel (8, 0) gives 1 + 0, odd, so black; (8, 8) gives 1 + 1, even, so magenta again.
            bool magenta = ((x / kPlaceholderSquare) + (y / kPlaceholderSquare)) % 2 == 0;
            std::uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace engine
