// Pictures that cannot be read: the magenta and black checker where the picture would be, and one
// log line naming the file and the fault, however often it is drawn. Never a crash.

#include <fstream>
#include <iterator>

#include <ostream>

#include "RenderTestSupport.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace render_test {
namespace {

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct BadPicture {
    const char* name;
    // Spoils a good 40 x 40 PNG's bytes; false: write no file at all.
    bool (*spoil)(std::vector<std::uint8_t>& bytes);
    int wide, high;  // the size the sprite keeps
};

// Test names in listings show the case, not its bytes.
void PrintTo(const BadPicture& c, std::ostream* os) {
    *os << c.name;
}

class PlaceholderTest : public HeadlessGlTest, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(PlaceholderTest, ShowsTheCheckerAndLogsOnce) {
    const BadPicture& c = GetParam();
    std::vector<std::uint8_t> bytes = fileBytes(writePicture("good.png", 40, 40, quadrantPixels(40)));
    if (c.spoil(bytes)) writeBytes(std::string(c.name) + ".png", bytes);

    engine::Node* root = engine::Node::create();
    engine::Sprite* sprite = engine::Sprite::create(std::string(c.name) + ".png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(80.0f, 60.0f);
    root->addChild(sprite);
    drawFrame(root);
    drawFrame(root);

    EXPECT_EQ(sprite->contentSize(), (engine::Size(float(c.wide), float(c.high))));
    EXPECT_TRUE(sprite->texture()->isPlaceholder());
    // The checker's top left square is magenta, the next one black, wherever the quad lies.
    int left = 80 - c.wide / 2, top = 60 + c.high / 2 - 1;
    float perSquareX = float(c.wide) / float(engine::Texture::kPlaceholderSize) * 8.0f;
    float perSquareY = float(c.high) / float(engine::Texture::kPlaceholderSize) * 8.0f;
    EXPECT_EQ(pixel(left + int(perSquareX / 2), top - int(perSquareY / 2)), kMagenta);
    EXPECT_EQ(pixel(left + int(perSquareX * 1.5f), top - int(perSquareY / 2)), kBlack);
    EXPECT_EQ(pixel(left + int(perSquareX * 1.5f), top - int(perSquareY * 1.5f)), kMagenta);
    EXPECT_EQ(loggedLinesWith(std::string(c.name) + ".png"), 1) << "one line naming the file";
    EXPECT_EQ(int(logLines().size()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PlaceholderTest,
    ::testing::Values(BadPicture{"missing", [](std::vector<std::uint8_t>&) { return false; },
                                 engine::Texture::kPlaceholderSize, engine::Texture::kPlaceholderSize},
                      // The header (signature and IHDR, 33 bytes) is whole; the picture data stops short.
                      BadPicture{"truncated",
                                 [](std::vector<std::uint8_t>& bytes) {
                                     bytes.resize(bytes.size() / 2);
                                     return true;
                                 },
                                 40, 40},
                      BadPicture{"corrupt",
                                 [](std::vector<std::uint8_t>& bytes) {
                                     // Past the IHDR chunk and the IDAT chunk's length and type: the
                                     // compressed data.
                                     for (std::size_t i = 41; i < bytes.size(); ++i)
                                         bytes[i] = std::uint8_t(bytes[i] * 7 + 3);
                                     return true;
                                 },
                                 40, 40}),
    [](const ::testing::TestParamInfo<BadPicture>& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace render_test
