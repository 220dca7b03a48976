/*
 * Builds PNG, zlib, gzip and base64 data in memory, and lowers or lifts the process's soft limit
 * on address space. A picture grows from the inside out: solidData compresses the rows, chunk
 * frames them with length, type and CRC, and png joins the pieces behind the signature. The
 * builders share no state. The limit is process-wide, so a bound set here holds until
 * unboundAddressSpace is called.
 */
#include "tests/hostile/HostileFiles.h"

#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace hostile {

namespace {
void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

// The output is sized from deflateBound, so a single Z_FINISH call has room for the whole stream.
// windowBits also picks the wrapper, zlib or gzip.
Bytes deflated(const Bytes& raw, int windowBits) {
    z_stream stream{};
    deflateInit2(&stream, 1, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&stream, uLong(raw.size())) + 64);
    stream.next_in = const_cast<Bytef*>(raw.data());
    stream.avail_in = uInt(raw.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The address space in use now, from /proc/self/status (VmSize, in kB).
std::size_t addressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The seven characters of the label are cut off; stoull then skips the blanks and stops
        // before "kB".
        if (line.rfind("VmSize:", 0) == 0) return std::size_t(std::stoull(line.substr(7))) * 1024;
    }
    // Zero means the size could not be read, and boundAddressSpace then sets no limit.
    return 0;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif
}  // namespace

// An overriding length changes only the length field. The CRC covers type and data, so it still
// matches the bytes really written.
Bytes chunk(const char type[4], const Bytes& data, long long length) {
    Bytes out;
    putBigEndian(out, length >= 0 ? std::uint32_t(length) : std::uint32_t(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBigEndian(out, std::uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
    return out;
}

Bytes header(std::uint32_t width, std::uint32_t height) {
    Bytes data;
    putBigEndian(data, width);
    putBigEndian(data, height);
    for (std::uint8_t b : {8, 6, 0, 0, 0}) data.push_back(b);  // 8 bits, RGBA, deflate, adaptive, none
    return chunk("IHDR", data);
}

Bytes solidData(std::uint32_t width, std::uint32_t height, std::uint32_t rgba) {
    // Row by row through one stream, so that a large picture never exists raw in memory.
    Bytes row(std::size_t(width) * 4 + 1, 0);
    // Red is the top byte: 0xffd040ff gives ff d0 40 ff. row[0] stays 0, the row's filter type.
    for (std::size_t x = 0; x < width; ++x)
        for (int c = 0; c < 4; ++c) row[1 + x * 4 + std::size_t(c)] = std::uint8_t(rgba >> (24 - 8 * c));
    z_stream stream{};
    deflateInit(&stream, 1);
    Bytes out;
    std::uint8_t buffer[1 << 16];
    // One pass more than there are rows: with height 2, passes 0 and 1 feed a row and pass 2 only
    // finishes the stream.
    for (std::uint32_t y = 0; y <= height; ++y) {
        bool last = y == height;
        stream.next_in = last ? nullptr : row.data();
        stream.avail_in = last ? 0 : uInt(row.size());
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            // A completely filled buffer may mean that more output is waiting, so deflate runs
            // again until some room is left over.
            out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

Bytes png(const std::vector<Bytes>& chunks, bool end) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const Bytes& piece : chunks) out.insert(out.end(), piece.begin(), piece.end());
    if (end) {
        Bytes iend = chunk("IEND", {});
        out.insert(out.end(), iend.begin(), iend.end());
    }
    return out;
}

Bytes solidPng(std::uint32_t width, std::uint32_t height, std::uint32_t rgba) {
    return png({header(width, height), chunk("IDAT", solidData(width, height, rgba))});
}

Bytes gzipped(const Bytes& bytes) {
    // 15 is the largest window, 32 KB; adding 16 asks zlib for a gzip wrapper.
    return deflated(bytes, 15 + 16);
}

std::string base64(const Bytes& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes make four digits, and missing bytes count as zero: the single byte 0x4D
        // gives 19, 16 and padding, "TQ==".
        unsigned int group = unsigned(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= unsigned(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= unsigned(bytes[i + 2]);
        text += digits[(group >> 18) & 63];
        text += digits[(group >> 12) & 63];
        text += i + 1 < bytes.size() ? digits[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? digits[group & 63] : '=';
    }
    return text;
}

// Only the path is put together; creating and removing the folder is left to the caller.
std::string tempFolder(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("lagunella-" + name + "-" + std::to_string(::getpid())))
        .string();
}

bool boundAddressSpace(std::size_t bytes) {
    if (kAddressSanitizer) return false;
    std::size_t inUse = addressSpaceInUse();
    if (inUse == 0) return false;
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    // Only the soft limit moves. The hard one stays, so that unboundAddressSpace can raise the
    // soft limit again without privileges.
    limit.rlim_cur = rlim_t(inUse + bytes);
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

void unboundAddressSpace() {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_AS, &limit);
}

}  // namespace hostile
