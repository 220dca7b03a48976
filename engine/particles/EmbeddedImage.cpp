/*
 * Turns base64 text into a decoded picture in stages: text to bytes, inflation if the first bytes
 * look like gzip or zlib, a signature check, then PNG decoding. The first stage that fails ends
 * the work and gives the reason. The image is reset at the start, so a failure before PNG decoding
 * leaves it empty.
 */
#include "engine/particles/EmbeddedImage.h"

#include <cstring>

#include "engine/particles/Inflate.h"

namespace engine {

namespace {

// Far above any particle picture (a 1024 x 1024 PNG is a few MB at most); a bound keeps a
// corrupt or hostile file from exhausting memory.
constexpr std::size_t kMaxInflatedBytes = 32u * 1024u * 1024u;

int base64Digit(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The size is passed in because some signatures contain a zero byte, where a string length would
// stop short.
bool startsWith(const std::vector<std::uint8_t>& bytes, const char* magic, std::size_t size) {
    return bytes.size() >= size && std::memcmp(bytes.data(), magic, size) == 0;
}

bool isPng(const std::vector<std::uint8_t>& bytes) {
    return startsWith(bytes, "\x89PNG\r\n\x1a\n", 8);
}
bool isTiff(const std::vector<std::uint8_t>& bytes) {
    return startsWith(bytes, "II*\0", 4) || startsWith(bytes, "MM\0*", 4);
}
bool isGzip(const std::vector<std::uint8_t>& bytes) {
    return startsWith(bytes, "\x1f\x8b", 2);
}
// A zlib stream: deflate method in the low nibble and a header checksum divisible by 31.
bool isZlib(const std::vector<std::uint8_t>& bytes) {
    // For example 78 9c: the low nibble of 0x78 is 8, and 0x789c is 30876 = 31 * 996.
    return bytes.size() >= 2 && (bytes[0] & 0x0f) == 8 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;
}

}  // namespace

bool decodeBase64(const std::string& text, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    bytes.reserve(text.size() * 3 / 4);
    unsigned int accumulator = 0;
    int bits = 0;
    bool padding = false;
    for (unsigned char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int digit = base64Digit(c);
        // After the first "=" only whitespace and more "=" may follow.
        if (digit < 0 || padding) return false;
        // "TQ" is 19 and 16: 19 * 64 + 16 = 1232 in 12 bits, shifted right by 4 gives the byte 77.
        // The 4 bits left at the end are dropped. Older bits shifted out at the top have already
        // been written.
        accumulator = (accumulator << 6) | unsigned(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(std::uint8_t((accumulator >> bits) & 0xff));
        }
    }
    return true;
}

bool decodeEmbeddedImage(const std::string& base64, DecodedImage& image, std::string& fault) {
    image = DecodedImage();
    std::vector<std::uint8_t> raw;
    if (!decodeBase64(base64, raw)) {
        fault = "embedded image is not base64";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    // An uncompressed PNG can't pass for zlib: its first byte, 0x89, has low nibble 9.
    if (isGzip(raw) || isZlib(raw)) {
        std::string inflateFault;
        if (!inflateGzipOrZlib(raw, bytes, inflateFault, kMaxInflatedBytes)) {
            fault = "embedded image: " + inflateFault;
            return false;
        }
    } else {
        bytes = std::move(raw);
    }
    // Would fail the PNG test too; tested first to give a more exact reason.
    if (isTiff(bytes)) {
        fault = "embedded image is TIFF, only PNG is read";
        return false;
    }
    if (!isPng(bytes)) {
        fault = "embedded image is not a PNG";
        return false;
    }
    std::string pngFault;
    if (!decodePngBytes(bytes.data(), bytes.size(), image, pngFault)) {
        fault = "embedded image: " + pngFault;
        return false;
    }
    return true;
}

}  // namespace engine
