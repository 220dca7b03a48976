// A sprite as players see it: placement, scale, rotation, flip and opacity, read back from the
// headless screen. The picture has four coloured quadrants so every transform shows in which
// colour lands where. Probes sit in quadrant interiors or one pixel either side of an edge, where
// llvmpipe's results are exact; only opacity has a tolerance (below).

#include <cstdlib>

#include <ostream>

#include "RenderTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace render_test {
namespace {

using engine::Color4B;

struct Probe {
    int dx, dy;  // pixel offset from the sprite's centre pixel (80, 60)
    Color4B expected;
};

struct SpriteCase {
    const char* name;
    float scaleX, scaleY;
    float rotation;  // degrees clockwise
    bool flipX;
    std::vector<Probe> probes;
};

// Test names in listings show the case, not its bytes.
void PrintTo(const SpriteCase& c, std::ostream* os) {
    *os << c.name;
}

class SpritePixelTest : public HeadlessGlTest, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(SpritePixelTest, DrawsWhereAndHowTheNodeSays) {
    const SpriteCase& c = GetParam();
    writePicture("quadrants.png", 20, 20, quadrantPixels(20));
    engine::Node* root = engine::Node::create();
    engine::Sprite* sprite = engine::Sprite::create("quadrants.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(80.0f, 60.0f);
    sprite->setScale(c.scaleX, c.scaleY);
    sprite->setRotation(c.rotation);
    sprite->setFlippedX(c.flipX);
    root->addChild(sprite);

    drawFrame(root);

    for (const Probe& p : c.probes) {
        EXPECT_EQ(pixel(80 + p.dx, 60 + p.dy), p.expected)
            << c.name << " at offset (" << p.dx << ", " << p.dy << ")";
    }
    EXPECT_EQ(device().drawCallsThisFrame(), 1);
    EXPECT_TRUE(logLines().empty());
}

// The sprite covers x 70..90 and y 50..70 at scale 1: pixels 70 and 89 are inside, 69 and 90 not.
INSTANTIATE_TEST_SUITE_P(
    Transforms, SpritePixelTest,
    ::testing::Values(
        SpriteCase{"placement",
                   1.0f,
                   1.0f,
                   0.0f,
                   false,
                   {{-5, 5, kRed},
                    {5, 5, kGreen},
                    {-5, -5, kBlue},
                    {5, -5, kWhite},
                    {-10, -1, kBlue},
                    {-11, -1, kBlack},
                    {9, -1, kWhite},
                    {10, -1, kBlack},
                    {0, 9, kGreen},
                    {0, 10, kBlack},
                    {0, -10, kWhite},
                    {0, -11, kBlack}}},
        // 40 x 30 points: x 60..100, y 45..75.
        SpriteCase{"scale",
                   2.0f,
                   1.5f,
                   0.0f,
                   false,
                   {{-10, 7, kRed},
                    {10, 7, kGreen},
                    {-10, -7, kBlue},
                    {10, -7, kWhite},
                    {-20, -7, kBlue},
                    {-21, -7, kBlack},
                    {19, 7, kGreen},
                    {20, 7, kBlack},
                    {5, 14, kGreen},
                    {5, 15, kBlack},
                    {-5, -15, kBlue},
                    {-5, -16, kBlack}}},
        // A quarter turn clockwise carries the top left quadrant to the top right.
        SpriteCase{"rotation 90",
                   1.0f,
                   1.0f,
                   90.0f,
                   false,
                   {{5, 5, kRed}, {5, -5, kGreen}, {-5, 5, kBlue}, {-5, -5, kWhite}}},
        // An eighth turn: a diamond whose corners point up (top left corner), right, left, down.
        SpriteCase{"rotation 45",
                   1.0f,
                   1.0f,
                   45.0f,
                   false,
                   {{0, 12, kRed},
                    {12, 0, kGreen},
                    {-12, 0, kBlue},
                    {0, -12, kWhite},
                    {8, 8, kBlack},
                    {-9, -9, kBlack}}},
        SpriteCase{"flip",
                   1.0f,
                   1.0f,
                   0.0f,
                   true,
                   {{-5, 5, kGreen}, {5, 5, kRed}, {-5, -5, kWhite}, {5, -5, kBlue}}}),
    [](const ::testing::TestParamInfo<SpriteCase>& caseInfo) {
        std::string name = caseInfo.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

class SpriteOpacityTest : public HeadlessGlTest {};

TEST_F(SpriteOpacityTest, HalfOpacityBlendsHalfwayOverWhatLiesBelow) {
    writePicture("quadrants.png", 20, 20, quadrantPixels(20));
    engine::Node* root = engine::Node::create();
    engine::Sprite* under = engine::Sprite::create("quadrants.png");
    engine::Sprite* over = engine::Sprite::create("quadrants.png");
    under->setPosition(40.0f, 60.0f);
    over->setPosition(40.0f, 60.0f);
    over->setFlippedX(true);  // green over red, red over green, white over blue
    over->setOpacity(128);
    root->addChild(under);
    root->addChild(over);
    drawFrame(root);

    // 128 / 255 of the new colour plus the rest of the old one; the GPU rounds either way, so
    // each channel may be one off.
    auto near = [](Color4B actual, int r, int g, int b) {
        return std::abs(actual.r - r) <= 1 && std::abs(actual.g - g) <= 1 && std::abs(actual.b - b) <= 1;
    };
    EXPECT_PRED4(near, pixel(35, 65), 127, 128, 0);    // green over red
    EXPECT_PRED4(near, pixel(45, 65), 128, 127, 0);    // red over green
    EXPECT_PRED4(near, pixel(35, 55), 128, 128, 255);  // white over blue
    EXPECT_EQ(device().drawCallsThisFrame(), 1) << "same picture, same blend: one batch";
}

}  // namespace
}  // namespace render_test
