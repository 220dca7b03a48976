#include <cstdlib>

// A private copy of stb_image (static functions, PNG only: the smallest build that has the
// inflater); the renderer's copy is private to its own file. stb reads zlib streams and raw
// deflate data, so a gzip member's header is stepped over here.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/particles/Inflate.h"

namespace engine {

namespace {

constexpr std::uint8_t kGzipHeaderCrc = 0x02, kGzipExtra = 0x04, kGzipName = 0x08, kGzipComment = 0x10;

// Where the deflate data of a gzip member starts, or 0 if the header is cut short.
std::size_t gzipDataStart(const std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t kFixedHeader = 10;
    if (bytes.size() < kFixedHeader || bytes[2] != 8) return 0;
    std::uint8_t flags = bytes[3];
    std::size_t at = kFixedHeader;
    if (flags & kGzipExtra) {
        if (at + 2 > bytes.size()) return 0;
        at += 2 + (std::size_t(bytes[at]) | (std::size_t(bytes[at + 1]) << 8));
    }
    for (std::uint8_t zeroTerminated : {kGzipName, kGzipComment}) {
        if (!(flags & zeroTerminated)) continue;
        while (at < bytes.size() && bytes[at] != 0) ++at;
        ++at;
    }
    if (flags & kGzipHeaderCrc) at += 2;
    return at < bytes.size() ? at : 0;
}

}  // namespace

bool inflateGzipOrZlib(const std::vector<std::uint8_t>& compressed, std::vector<std::uint8_t>& bytes,
                       std::string& fault, std::size_t limit) {
    bytes.clear();
    bool gzip = compressed.size() >= 2 && compressed[0] == 0x1f && compressed[1] == 0x8b;
    std::size_t start = gzip ? gzipDataStart(compressed) : 0;
    if (gzip && start == 0) {
        fault = "compressed data truncated";
        return false;
    }
    const char* input = reinterpret_cast<const char*>(compressed.data()) + start;
    int inputSize = int(compressed.size() - start);
    int outputSize = 0;
    char* output =
        gzip ? stbi_zlib_decode_noheader_malloc(input, inputSize, &outputSize)
             : stbi_zlib_decode_malloc_guesssize_headerflag(input, inputSize, 16384, &outputSize, 1);
    if (!output) {
        fault = "corrupt or truncated compressed data";
        return false;
    }
    if (std::size_t(outputSize) > limit) {
        std::free(output);
        fault = "compressed data too large";
        return false;
    }
    bytes.assign(output, output + outputSize);
    std::free(output);
    return true;
}

}  // namespace engine
