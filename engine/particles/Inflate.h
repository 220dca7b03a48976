#pragma once
// Inflating gzip or zlib data (the header says which), for pictures embedded in particle files.
// Native builds use zlib (InflateZlib.cpp); the web build uses stb_image's inflater
// (InflateStb.cpp), because Debian's zlib is a host library and Emscripten's zlib port would be
// downloaded at build time. CMake compiles exactly one of the two.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Inflates `compressed` into `bytes`, at most `limit` bytes of output. False, with a reason in
// `fault` ("corrupt compressed data", "compressed data truncated", "compressed data too
// large"), otherwise; `bytes` is then empty.
bool inflateGzipOrZlib(const std::vector<std::uint8_t>& compressed, std::vector<std::uint8_t>& bytes,
                       std::string& fault, std::size_t limit);

}  // namespace engine
