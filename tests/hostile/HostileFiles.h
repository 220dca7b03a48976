#pragma once
// Makers of hostile files for the tests (PNG pictures with chosen chunks, compressed streams) and
// a bound on the test process's address space.

#include <cstdint>
#include <string>
#include <vector>

namespace hostile {

using Bytes = std::vector<std::uint8_t>;

// One PNG chunk: length, type, data, CRC. `length` overrides the written length when >= 0.
Bytes chunk(const char type[4], const Bytes& data, long long length = -1);
// IHDR of an 8-bit RGBA picture of width x height.
Bytes header(std::uint32_t width, std::uint32_t height);
// The zlib stream of a width x height RGBA picture of one colour (rows filtered "none").
Bytes solidData(std::uint32_t width, std::uint32_t height, std::uint32_t rgba);
// A whole PNG: signature, the chunks given, IEND when `end`.
Bytes png(const std::vector<Bytes>& chunks, bool end = true);
Bytes solidPng(std::uint32_t width, std::uint32_t height, std::uint32_t rgba);
// gzip of `bytes`.
Bytes gzipped(const Bytes& bytes);
std::string base64(const Bytes& bytes);

// A folder for one test's files, named per process: suites of several builds (or worktrees) may
// run the same test at once on one machine.
std::string tempFolder(const std::string& name);

// Limits the process's address space to what it uses now plus `bytes`, so that an allocation
// beyond the bound fails (and the test with it). False, changing nothing, where the address space
// cannot be a bound: under AddressSanitizer, which reserves terabytes of shadow memory.
bool boundAddressSpace(std::size_t bytes);
void unboundAddressSpace();

}  // namespace hostile
