/*
 * Walks a PNG file's chunks from the signature to the end chunk and checks their framing alone: no
 * CRC is compared and no data decompressed. Empty IDAT chunks are noted on the way. The copy
 * without them is made only after the whole walk has succeeded, so a refused file leaves it empty.
 */
#include "engine/render/PngLayout.h"

#include <cstring>

namespace engine {

namespace {
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kChunkFrame = 12;  // length, type, CRC

std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
}  // namespace

bool checkPngLayout(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& withoutEmptyData,
                    std::string& fault) {
    withoutEmptyData.clear();
    if (!data || size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) {
        fault = "not a PNG file";
        return false;
    }
    std::vector<std::pair<std::size_t, std::size_t>> emptyData;  // [start, end) of empty IDAT chunks
    bool imageData = false;
    std::size_t at = sizeof kSignature;
    for (bool first = true;; first = false) {
        if (size - at < kChunkFrame) {
            fault = at == size ? "PNG cut short: no end chunk" : "PNG cut short inside a chunk";
            return false;
        }
        std::uint32_t length = bigEndian(data + at);
        const std::uint8_t* type = data + at + 4;
        // Compared with what is left, not added to the offset first, so a huge length cannot wrap
        // round. With 20 bytes left, a chunk may carry at most 8 of data.
        if (length > size - at - kChunkFrame) {
            fault = "PNG chunk of " + std::to_string(length) + " bytes runs past the end of the file";
            return false;
        }
        if (first && (std::memcmp(type, "IHDR", 4) != 0 || length != 13)) {
            fault = "bad PNG header";
            return false;
        }
        std::size_t end = at + kChunkFrame + length;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (length == 0)
                emptyData.emplace_back(at, end);
            else
                imageData = true;
        }
        if (std::memcmp(type, "IEND", 4) == 0) break;
        at = end;
    }
    if (!imageData) {
        fault = "PNG without image data";
        return false;
    }
    if (!emptyData.empty()) {
        withoutEmptyData.reserve(size);
        std::size_t from = 0;
        // Copies the stretches between the noted chunks. An empty IDAT right after the header
        // spans [33, 45), so bytes 0 to 32 are copied and the next stretch begins at 45.
        for (auto [start, end] : emptyData) {
            withoutEmptyData.insert(withoutEmptyData.end(), data + from, data + start);
            from = end;
        }
        withoutEmptyData.insert(withoutEmptyData.end(), data + from, data + size);
    }
    return true;
}

}  // namespace engine
