// Inflating embedded picture data. Compiled twice: against zlib (native builds) and against
// stb_image's inflater (what the web build uses), so both answer the same.

#include <gtest/gtest.h>

#include "ParticleTestSupport.h"
#include "engine/particles/Inflate.h"

namespace particle_test {
namespace {

// 7 and 251 share no factor, so the values run through 0 to 250 and repeat every 251 bytes:
// compressible, yet a shifted or lost byte shows.
std::vector<std::uint8_t> sample() {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 5000; ++i) bytes.push_back(std::uint8_t((i * 7) % 251));
    return bytes;
}

// 1,048,576 bytes, far above the sample's 5000, so the limit plays no part where it is passed.
constexpr std::size_t kLimit = 1 << 20;

TEST(Inflate, GzipAndZlibStreamsComeBackWhole) {
    for (auto pack : {gzipped, zlibbed}) {
        std::vector<std::uint8_t> out;
        std::string fault;
        ASSERT_TRUE(engine::inflateGzipOrZlib(pack(sample()), out, fault, kLimit)) << fault;
        EXPECT_EQ(out, sample());
    }
}

TEST(Inflate, BrokenStreamsAreRefusedWithAReason) {
    std::vector<std::uint8_t> truncated = gzipped(sample());
    truncated.resize(truncated.size() / 2);
    std::vector<std::uint8_t> corrupt = zlibbed(sample());
    // Starting at 2 spares the two-byte zlib header, so the damage is met in the body.
    for (std::size_t i = 2; i < corrupt.size(); i += 3) corrupt[i] ^= 0x5a;
    struct Case {
        std::vector<std::uint8_t> data;
        // The last row ends inside the ten-byte gzip header.
        const char* fault;
    } cases[] = {{truncated, "truncated"}, {corrupt, "corrupt"}, {{0x1f, 0x8b, 8}, "truncated"}};
    for (const Case& c : cases) {
        // Filled beforehand, so that the check for emptiness proves a failure clears it.
        std::vector<std::uint8_t> out{1, 2, 3};
        std::string fault;
        EXPECT_FALSE(engine::inflateGzipOrZlib(c.data, out, fault, kLimit));
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        EXPECT_TRUE(out.empty());
    }
}

TEST(Inflate, OutputBeyondTheLimitIsRefused) {
    std::vector<std::uint8_t> out;
    std::string fault;
    // 4000 is below the sample's 5000: the output is refused, not cut short.
    EXPECT_FALSE(engine::inflateGzipOrZlib(gzipped(sample()), out, fault, 4000));
    EXPECT_EQ(fault, "compressed data too large");
}

}  // namespace
}  // namespace particle_test
