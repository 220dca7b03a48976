// PNG decoding and the placeholder checker, without GL.

#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/headless/PngWriter.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::DecodedImage;

// Round trips pictures through the PNG writer and engine::decodePngFile or decodePngBytes, then
// feeds the decoder input it has to refuse. A test calls goodPng() to put a patterned picture at
// path_, keeps the raw pixels for comparison and may cut the returned file bytes short.
// SpoiledBytesTest builds on this fixture with a table of lengths to keep. The placeholder test
// stands apart and needs no folder.
class ImageDecoderTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.made()); }

    // The pattern gives pixel n the first byte 149 * n modulo 256, so pixel 0 is 0, 37, 74, 111
    // and pixel 1 is 149, 186, 223, 4. Swapped rows, columns or channels, or a changed alpha,
    // therefore show up in a comparison.
    std::vector<std::uint8_t> goodPng(int width, int height, std::vector<std::uint8_t>& rgba) {
        rgba.resize(std::size_t(width) * std::size_t(height) * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = std::uint8_t(i * 37 + i / 4);
        EXPECT_TRUE(engine::platform::headless::writePng(path_, width, height, rgba));
        std::ifstream in(path_, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>());
    }

    support::TempFolder folder_{"decoder"};  // a folder of its own: builds run side by side
    // Built from folder_, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    std::string path_ = folder_.file("picture.png");
};

TEST_F(ImageDecoderTest, DecodesAFileToTheSamePixelsTopRowFirst) {
    std::vector<std::uint8_t> rgba;
    goodPng(7, 5, rgba);
    DecodedImage image;
    std::string fault;
    ASSERT_TRUE(engine::decodePngFile(path_, image, fault)) << fault;
    EXPECT_EQ(image.width, 7);
    EXPECT_EQ(image.height, 5);
    EXPECT_TRUE(image.rgba == rgba);
}

struct Spoiled {
    const char* name;
    std::size_t keep;       // bytes of the good file kept (0: none)
    const char* faultPart;  // part of the reason given
};

// Test names in listings show the case, not its bytes.
void PrintTo(const Spoiled& c, std::ostream* os) {
    *os << c.name;
}

class SpoiledBytesTest : public ImageDecoderTest, public ::testing::WithParamInterface<Spoiled> {};

TEST_P(SpoiledBytesTest, FailsWithAReasonAndNoPixels) {
    std::vector<std::uint8_t> rgba;
    std::vector<std::uint8_t> bytes = goodPng(16, 16, rgba);
    // The minimum keeps resize() from padding a short file with zeros.
    bytes.resize(std::min(bytes.size(), GetParam().keep));
    DecodedImage image;
    std::string fault;
    EXPECT_FALSE(engine::decodePngBytes(bytes.data(), bytes.size(), image, fault));
    EXPECT_NE(fault.find(GetParam().faultPart), std::string::npos) << fault;
    // HeaderOnly keeps the 8 signature bytes and the 25 of the header chunk, so the size could be
    // known by then; it still must not be left in the image.
    EXPECT_TRUE(image.rgba.empty());
    EXPECT_EQ(image.width, 0);
}

INSTANTIATE_TEST_SUITE_P(Bytes, SpoiledBytesTest,
                         ::testing::Values(Spoiled{"Empty", 0, "empty"}, Spoiled{"SignatureOnly", 8, "PNG"},
                                           Spoiled{"HeaderOnly", 33, "PNG"},
                                           Spoiled{"HalfTheData", 60, "PNG"}),
                         [](const ::testing::TestParamInfo<Spoiled>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST_F(ImageDecoderTest, AMissingFileOrOneThatIsNotAPngSaysSo) {
    DecodedImage image;
    std::string fault;
    EXPECT_FALSE(engine::decodePngFile(path_ + ".absent", image, fault));
    EXPECT_EQ(fault, "cannot open file");
    {
        // The inner block closes the stream, so the text is on disk before the decoder opens the
        // file.
        std::ofstream out(path_, std::ios::binary);
        out << "GIF89a but not really";
    }
    EXPECT_FALSE(engine::decodePngFile(path_, image, fault));
    EXPECT_NE(fault.find("PNG"), std::string::npos) << fault;
}

TEST(Placeholder, IsAMagentaAndBlackCheckerOfTheFixedSize) {
    DecodedImage checker = engine::placeholderImage();
    const int side = engine::Texture::kPlaceholderSize;
    ASSERT_EQ(checker.width, side);
    ASSERT_EQ(checker.height, side);
    ASSERT_EQ(checker.rgba.size(), std::size_t(side) * side * 4);
    auto at = [&](int x, int y) { return &checker.rgba[(std::size_t(y) * side + x) * 4]; };
    const int s = engine::kPlaceholderSquare;
    // The points sit on both sides of the square edges: s - 1 is the last pixel of the first
    // square, s the first of the next. A black top right corner also means an even number of
    // squares across.
    for (auto [x, y, magenta] : {std::tuple{0, 0, true},
                                 {s - 1, s - 1, true},
                                 {s, 0, false},
                                 {0, s, false},
                                 {s, s, true},
                                 {side - 1, side - 1, true},
                                 {side - 1, 0, false}}) {
        const std::uint8_t* p = at(x, y);
        EXPECT_EQ(p[0], magenta ? 255 : 0) << x << "," << y;
        EXPECT_EQ(p[1], 0);
        EXPECT_EQ(p[2], magenta ? 255 : 0) << x << "," << y;
        EXPECT_EQ(p[3], 255);
    }
}

}  // namespace
