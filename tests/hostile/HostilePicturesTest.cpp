// Hostile pictures delivered as the title screen's title: huge headers, decompression bombs within
// a plausible file, empty and lying chunks. Each opens the title screen with graphics (so the
// picture is decoded), under a bound on the address space, and shows the title as the ordinary
// placeholder, never at a size the header claims beyond the limits, with one log line naming it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/Engine.h"
#include "tests/hostile/HostileFiles.h"
#include "tools/run/GameStage.h"

namespace hostile {
namespace {

struct HostilePicture {
    const char* name;
    std::function<Bytes()> make;
    int wide, high;     // the title's size as shown
    bool placeholder;   // drawn as the checker
    const char* fault;  // the log line after "Main_Title.png: ", or null for none
};

void PrintTo(const HostilePicture& picture, std::ostream* out) {
    *out << picture.name;
}

constexpr std::uint32_t kTeal = 0x20a0a0ff;

const HostilePicture kPictures[] = {
    {"header_claims_60000_square",
     [] {
         return png({header(60000, 60000), chunk("IDAT", Bytes(200, 7))});
     },
     64, 64, true, "60000x60000 pixels, more than 8192 a side"},
    {"valid_but_wider_than_a_texture", [] { return solidPng(8193, 1, kTeal); }, 64, 64, true,
     "8193x1 pixels, more than 8192 a side"},
    // 8192 x 8192 compresses to 1 MB and would decode to 256 MB twice over.
    {"valid_bomb_beyond_the_pixel_budget", [] { return solidPng(8192, 8192, kTeal); }, 64, 64, true,
     "8192x8192 pixels, more than 16777216 pixels in all"},
    {"empty_first_image_chunk",
     [] {
         return png({header(40, 30), chunk("IDAT", {}), chunk("IDAT", solidData(40, 30, kTeal))});
     },
     40, 30, false, nullptr},
    {"chunk_length_beyond_the_file",
     [] {
         Bytes data = solidData(40, 30, kTeal);
         return png({header(40, 30), chunk("IDAT", data, 0x7ffffff0)});
     },
     40, 30, true, "PNG chunk of 2147483632 bytes runs past the end of the file"},
    {"cut_after_the_header", [] { return png({header(40, 30)}, false); }, 40, 30, true,
     "PNG cut short: no end chunk"},
    {"cut_inside_the_data",
     [] {
         Bytes whole = solidPng(40, 30, kTeal);
         whole.resize(whole.size() - 20);
         return whole;
     },
     40, 30, true, "PNG chunk of"},
};

class HostilePictureTest : public ::testing::TestWithParam<HostilePicture> {
  protected:
    std::filesystem::path folder = tempFolder("hostile-" + std::string(GetParam().name));
    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        unboundAddressSpace();
        std::filesystem::remove_all(folder);
    }
};

TEST_P(HostilePictureTest, TheTitleIsThePlaceholderWithOneLineAndBoundedMemory) {
    const HostilePicture& picture = GetParam();
    {
        Bytes bytes = picture.make();
        std::ofstream(folder / "Main_Title.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    runner::GameStageOptions options;
    options.graphics = true;
    options.assets = folder.string();
    runner::GameStage game(options);
    engine::testing::Stage& stage = game.stage();
    // Decoding a picture of 4096 x 4096 takes 64 MB, twice while it is copied: 384 MB is room for
    // anything the limits let through, and far from what the refused pictures would take.
    bool bounded = boundAddressSpace(384u << 20);
    stage.pixel(1.0f, 1.0f);  // the first frame drawn decodes the title
    stage.advance(1.0);
    stage.pixel(1.0f, 1.0f);
    unboundAddressSpace();
    if (!bounded) std::printf("(address space not bounded under this build)\n");

    engine::Sprite* title = game.sprite("titleSprite");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->contentSize(), engine::Size(float(picture.wide), float(picture.high)));
    EXPECT_EQ(title->texture()->isPlaceholder(), picture.placeholder);
    std::vector<std::string> lines;
    for (const std::string& line : stage.log()) {
        if (line.find("Main_Title.png") != std::string::npos) lines.push_back(line);
    }
    if (picture.fault) {
        ASSERT_EQ(lines.size(), 1u) << "one line naming the file";
        EXPECT_NE(lines[0].find(std::string("Main_Title.png: ") + picture.fault), std::string::npos)
            << lines[0];
    } else {
        EXPECT_TRUE(lines.empty()) << lines[0];
    }
    if (!picture.placeholder) {
        engine::Rect box = title->boundingBox();
        engine::Color4B middle = stage.pixel(box.midX(), box.midY());
        EXPECT_EQ((std::array<int, 3>{middle.r, middle.g, middle.b}), (std::array<int, 3>{0x20, 0xa0, 0xa0}));
    }
    // The title takes no tap of its own: the sound button still only switches the sound.
    ASSERT_TRUE(game.tapNode("soundButton"));
    stage.advance(2.0);
    EXPECT_EQ(game.screenName(), "HelloWorld");
}

INSTANTIATE_TEST_SUITE_P(Pictures, HostilePictureTest, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<HostilePicture>& picture) {
                             return std::string(picture.param.name);
                         });

}  // namespace
}  // namespace hostile
