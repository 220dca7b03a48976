/*
 * Inflates with zlib through a 16 KB stack buffer, appending each chunk to the output until the
 * stream ends, fails or would pass the limit. Only reaching the stream's end counts as success;
 * otherwise the partial output is cleared.
 */
#include <zlib.h>

#include "engine/particles/Inflate.h"

namespace engine {

bool inflateGzipOrZlib(const std::vector<std::uint8_t>& compressed, std::vector<std::uint8_t>& bytes,
                       std::string& fault, std::size_t limit) {
    bytes.clear();
    z_stream stream{};
    // 15 window bits + 32: zlib detects a gzip or a zlib header by itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        fault = "cannot start inflating";
        return false;
    }
    // The cast is for zlib's non-const field; inflate only reads its input.
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = uInt(compressed.size());
    std::uint8_t chunk[16 * 1024];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        // With all input given and no progress possible, inflate answers Z_BUF_ERROR: truncated.
        status = inflate(&stream, Z_NO_FLUSH);
        // The call that reports the stream's end can also deliver the last bytes, so it goes on to
        // the append.
        if (status != Z_OK && status != Z_STREAM_END) break;
        std::size_t produced = sizeof chunk - stream.avail_out;
        // Checked before appending, so the output never exceeds the limit.
        if (bytes.size() + produced > limit) {
            status = Z_MEM_ERROR;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + produced);
    }
    inflateEnd(&stream);
    if (status == Z_STREAM_END) return true;
    bytes.clear();
    if (status == Z_MEM_ERROR) {
        fault = "compressed data too large";
    } else if (status == Z_BUF_ERROR) {
        fault = "compressed data truncated";
    } else {
        fault = "corrupt compressed data";
    }
    return false;
}

}  // namespace engine
