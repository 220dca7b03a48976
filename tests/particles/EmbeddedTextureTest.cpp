// Pictures embedded in particle files ("textureImageData"): base64 of gzip-compressed PNG bytes.

#include "ParticleTestSupport.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticleLoader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"

namespace particle_test {
namespace {

// The padding may be left off (both "TWE=" and "TWE" give "Ma"), and line breaks or spaces may
// fall even inside a group of four characters, as in "TW\nFu". Once padding has closed the data,
// further characters are refused.
TEST(Base64, DecodesWhatExportersWrite) {
    struct Case {
        const char* text;
        std::string bytes;
    } cases[] = {
        {"TWFu", "Man"}, {"TWE=", "Ma"}, {"TWE", "Ma"}, {"TQ==", "M"}, {"TW\nFu\r\n TWE=\n", "ManMa"},
        {"", ""}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(engine::decodeBase64(c.text, bytes)) << c.text;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << c.text;
    }
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(engine::decodeBase64("TW*u", bytes));
    EXPECT_FALSE(engine::decodeBase64("TQ==TWFu", bytes)) << "data after the padding";
}

// The decoder is not told which wrapping it gets, so it has to recognise gzip, zlib or bare PNG
// from the bytes themselves.
TEST(EmbeddedImage, GzipZlibOrPlainPngDecode) {
    const engine::Color4B teal{0, 128, 128, 255};
    // Width and height differ so that swapping them would show.
    std::vector<std::uint8_t> png = pngBytes(4, 2, teal);
    for (const std::vector<std::uint8_t>& data : {gzipped(png), zlibbed(png), png}) {
        engine::DecodedImage image;
        std::string fault;
        ASSERT_TRUE(engine::decodeEmbeddedImage(base64(data), image, fault)) << fault;
        EXPECT_EQ(image.width, 4);
        EXPECT_EQ(image.height, 2);
        // Four bytes a pixel: 4 * 2 * 4 = 32. This one stops the test on failure because the lines
        // below index into the buffer; index 1 is the first pixel's green, index 3 its alpha.
        ASSERT_EQ(image.rgba.size(), 4u * 2u * 4u);
        EXPECT_EQ(image.rgba[1], 128);
        EXPECT_EQ(image.rgba[3], 255);
    }
}

TEST(EmbeddedImage, WhatIsNotAPngSaysWhy) {
    // "II*" and a zero byte open a little-endian TIFF file.
    std::vector<std::uint8_t> tiff{'I', 'I', '*', 0, 8, 0, 0, 0};
    std::vector<std::uint8_t> png = pngBytes(2, 2, engine::Color4B{255, 255, 255, 255});
    // Thirty bytes keep the PNG signature (8) but end inside the header chunk, which runs to byte
    // 33. The data is thus recognised as PNG and it is the PNG decoding that fails.
    std::vector<std::uint8_t> cutPng(png.begin(), png.begin() + 30);
    std::vector<std::uint8_t> cutGzip = gzipped(png);
    // The fixed gzip header takes ten bytes, so at most ten bytes of what follows it are left and
    // the inflating fails, before any PNG is looked at.
    cutGzip.resize(20);
    struct Case {
        std::string text;
        const char* fault;
    } cases[] = {{base64(gzipped(tiff)), "embedded image is TIFF, only PNG is read"},
                 {base64(gzipped({'G', 'I', 'F', '8', '9', 'a'})), "embedded image is not a PNG"},
                 {"!!!", "embedded image is not base64"},
                 {base64(gzipped(cutPng)), "embedded image: "},
                 {base64(cutGzip), "embedded image: compressed data"}};
    for (const Case& c : cases) {
        engine::DecodedImage image;
        std::string fault;
        EXPECT_FALSE(engine::decodeEmbeddedImage(c.text, image, fault));
        // Searching backwards from position 0 can match only at the start, so this is a "begins
        // with" test. It lets the last two rows give just the opening of a reason whose ending
        // comes from deeper down.
        EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << fault;
        EXPECT_EQ(image.width, 0);
    }
}

TEST_F(ParticleTest, AnEmbeddedPictureBecomesTheSystemsTexture) {
    std::vector<PlistEntry> entries = plainEmitter(5, 1.0);
    entries.push_back({"textureFileName", string("never_delivered.png")});
    // The sides differ, 3 by 5, and so do the colour channels, so that a mix-up of either would
    // show below.
    entries.push_back(
        {"textureImageData", string(base64(gzipped(pngBytes(3, 5, engine::Color4B{9, 8, 7, 255}))))});
    writeAsset("embedded.plist", plist(entries));
    auto* system = engine::ParticleSystem::create("embedded.plist");
    ASSERT_NE(system->texture(), nullptr);
    EXPECT_EQ(system->texture()->kind(), engine::Texture::Kind::Pixels);
    EXPECT_EQ(system->texture()->pixelsWide(), 3);
    EXPECT_EQ(system->texture()->pixelsHigh(), 5);
    EXPECT_EQ(system->texture()->pixels()[0], 9);
    EXPECT_EQ(system->texture()->name(), "never_delivered.png");
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(logLines.empty()) << "the named picture is not looked for: " << logLines.front();
}

// With no textureFileName to take, the texture still needs a name, and the particle file's own
// name serves.
TEST_F(ParticleTest, AnEmbeddedPictureWithoutAFileNameIsNamedAfterTheParticleFile) {
    std::vector<PlistEntry> entries = plainEmitter(5, 1.0);
    entries.push_back(
        {"textureImageData", string(base64(gzipped(pngBytes(2, 2, engine::Color4B{1, 1, 1, 255}))))});
    writeAsset("bare.plist", plist(entries));
    auto* system = engine::ParticleSystem::create("bare.plist");
    ASSERT_NE(system->texture(), nullptr);
    EXPECT_EQ(system->texture()->name(), "bare.plist");
}

TEST_F(ParticleTest, AnUndecodableEmbeddedPictureFallsBackToTheFileName) {
    std::vector<std::uint8_t> spark = pngBytes(6, 6, engine::Color4B{1, 2, 3, 255});
    // The fallback picture has to be in the asset folder before create() runs, as the system picks
    // its texture while it is being created.
    writeAsset("spark.png", std::string(spark.begin(), spark.end()));
    std::vector<PlistEntry> entries = plainEmitter(5, 1.0);
    entries.push_back({"textureFileName", string("spark.png")});
    // The bytes after the first four differ from those in the TIFF case above, yet the same reason
    // is expected: the first four decide.
    entries.push_back({"textureImageData", string(base64(gzipped({'I', 'I', '*', 0, 1, 2, 3, 4})))});
    writeAsset("tiff.plist", plist(entries));
    auto* system = engine::ParticleSystem::create("tiff.plist");
    // One line covers both the failure and the fallback. The check also guards the index on the
    // next line.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0],
              "tiff.plist: embedded image is TIFF, only PNG is read; using \"spark.png\" instead");
    ASSERT_NE(system->texture(), nullptr);
    EXPECT_EQ(system->texture()->kind(), engine::Texture::Kind::Picture);
    EXPECT_EQ(system->texture()->name(), "spark.png");
    EXPECT_FALSE(system->texture()->isPlaceholder());
    // Five particles living one second make five a second, so half a second is enough for at least
    // one.
    system->update(0.5f);
    EXPECT_GT(system->particleCount(), 0) << "a broken picture does not stop the system";
}

}  // namespace
}  // namespace particle_test
