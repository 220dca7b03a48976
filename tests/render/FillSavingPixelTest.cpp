// Drawing less without changing a pixel: pictures with transparent margins drawn cut down to what
// shows, pictures of one colour drawn untextured, large opaque ones unblended, quads that cannot
// show left out and never decoded. Each placement is drawn with the saving on and off, from fresh textures,
// and the two screens must match exactly; the device's counts prove that the saving happened at all.

#include <ostream>
#include <string>

#include "RenderTestSupport.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace render_test {
namespace {

using engine::Node;
using engine::Sprite;
using engine::Texture;

// 40 x 30 texels, shown only inside (12, 8, 14, 12) from the top left: a gradient with a soft
// edge of translucent texels, and around it transparent texels that still carry colour, as
// drawn pictures' margins do (what linear filtering would bleed in if the cut were too tight).
std::vector<std::uint8_t> marginPicture() {
    constexpr int kWide = 40, kHigh = 30;
    std::vector<std::uint8_t> rgba(kWide * kHigh * 4);
    for (int y = 0; y < kHigh; ++y) {
        for (int x = 0; x < kWide; ++x) {
            std::uint8_t* p = &rgba[std::size_t(y * kWide + x) * 4];
            bool inside = x >= 12 && x < 26 && y >= 8 && y < 20;
            bool edge = inside && (x == 12 || x == 25 || y == 8 || y == 19);
            p[0] = std::uint8_t(inside ? 40 + x * 7 : 250);
            p[1] = std::uint8_t(inside ? 200 - y * 5 : 10);
            p[2] = std::uint8_t(inside ? (x * y) % 256 : 250);
            p[3] = std::uint8_t(!inside ? 0 : edge ? 90 : 255);
        }
    }
    return rgba;
}

// 160 x 110 opaque texels of a gradient: large enough to be drawn without blending.
std::vector<std::uint8_t> opaqueGradient() {
    std::vector<std::uint8_t> rgba(160 * 110 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        std::size_t texel = i / 4;
        rgba[i] = std::uint8_t(texel % 160), rgba[i + 1] = std::uint8_t(texel / 160 * 2), rgba[i + 2] = 77;
        rgba[i + 3] = 255;
    }
    return rgba;
}

std::vector<std::uint8_t> oneColour(int wide, int high, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                    std::uint8_t a) {
    std::vector<std::uint8_t> rgba(std::size_t(wide * high) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = r, rgba[i + 1] = g, rgba[i + 2] = b, rgba[i + 3] = a;
    return rgba;
}

struct Placement {
    const char* name;
    float x, y;  // the first sprite's centre; the others follow to the right
    float scaleX, scaleY;
    bool flipX;
    int opacity;
    float rotation;
};

void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.name;
}

class FillSavingPixelTest : public HeadlessGlTest, public ::testing::WithParamInterface<Placement> {
  protected:
    // One frame of the three pictures at the placement, from fresh textures, read back whole.
    std::vector<std::uint8_t> drawScene(const Placement& p, bool saving) {
        device().setSavingFill(saving);
        Texture* pictures[] = {
            Texture::createPixels("margins", 40, 30, marginPicture()),
            Texture::createPixels("opaque", 16, 16, oneColour(16, 16, 30, 200, 90, 255)),
            Texture::createPixels("translucent", 16, 16, oneColour(16, 16, 30, 200, 90, 128)),
        };
        Node* root = Node::create();
        // A backdrop that is not black, so that any stray transparent colour would show.
        Sprite* backdrop = Sprite::createWithTexture(Texture::createPixels(
            "backdrop", 2, 2, {90, 90, 160, 255, 160, 90, 90, 255, 90, 160, 90, 255, 0, 0, 0, 255}));
        backdrop->setPosition(80.0f, 60.0f);
        backdrop->setScale(80.0f, 60.0f);
        root->addChild(backdrop);
        // Over it, an opaque picture (drawn unblended when saving), half a pixel off where the
        // placement is between pixels.
        Sprite* cover = Sprite::createWithTexture(Texture::createPixels("cover", 160, 110, opaqueGradient()));
        cover->setPosition(80.0f + (p.x - float(int(p.x))), 60.0f + (p.y - float(int(p.y))));
        root->addChild(cover);
        float x = p.x;
        for (Texture* picture : pictures) {
            Sprite* sprite = Sprite::createWithTexture(picture);
            sprite->setPosition(x, p.y);
            sprite->setScale(p.scaleX, p.scaleY);
            sprite->setFlippedX(p.flipX);
            sprite->setOpacity(p.opacity);
            sprite->setRotation(p.rotation);
            root->addChild(sprite);
            x += 45.0f;
        }
        drawFrame(root);
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(view().readScreen(rgba));
        return rgba;
    }
};

TEST_P(FillSavingPixelTest, TheScreenIsTheSameWithAndWithoutTheSaving) {
    const Placement& p = GetParam();
    std::vector<std::uint8_t> plain = drawScene(p, false);
    std::vector<std::uint8_t> saved = drawScene(p, true);
    engine::render::gles2::Gles2Counts counts = device().counts();
    ASSERT_EQ(plain.size(), saved.size());
    int differing = 0;
    for (std::size_t i = 0; i < plain.size(); i += 4) {
        differing += !std::equal(plain.begin() + std::ptrdiff_t(i), plain.begin() + std::ptrdiff_t(i + 4),
                                 saved.begin() + std::ptrdiff_t(i));
    }
    EXPECT_EQ(differing, 0) << "pixels that differ";
    if (p.rotation == 0.0f) {
        EXPECT_EQ(counts.quadsTrimmed, 1) << "the picture with margins is drawn cut down";
        EXPECT_GE(counts.quadsSolid, 1) << "the opaque picture of one colour is drawn untextured";
        EXPECT_GE(counts.quadsOpaque, 2) << "the opaque backdrop and cover are drawn unblended";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, FillSavingPixelTest,
    ::testing::Values(Placement{"OneToOne", 30.0f, 60.0f, 1.0f, 1.0f, false, 255, 0.0f},
                      Placement{"BetweenPixels", 30.3f, 59.6f, 1.0f, 1.0f, false, 255, 0.0f},
                      Placement{"WideScreenScale", 31.0f, 61.0f, 1.25f, 0.9375f, false, 255, 0.0f},
                      Placement{"Shrunk", 30.0f, 60.0f, 0.37f, 0.52f, false, 255, 0.0f},
                      Placement{"Magnified", 40.0f, 60.0f, 3.3f, 2.1f, false, 255, 0.0f},
                      Placement{"FlippedAndFaded", 30.5f, 60.5f, 1.1f, 1.7f, true, 77, 0.0f},
                      Placement{"UpsideDown", 30.0f, 60.0f, 1.0f, -1.3f, false, 255, 0.0f},
                      Placement{"Turned", 30.0f, 60.0f, 1.0f, 1.0f, false, 255, 33.0f}),
    [](const ::testing::TestParamInfo<Placement>& placementInfo) {
        return std::string(placementInfo.param.name);
    });

class FillSavingTest : public HeadlessGlTest {};

TEST_F(FillSavingTest, QuadsThatCannotShowAreNeitherDrawnNorDecoded) {
    writePicture("parked.png", 8, 8, oneColour(8, 8, 255, 0, 0, 255));
    writePicture("flat.png", 8, 8, oneColour(8, 8, 0, 255, 0, 255));
    writePicture("clipped.png", 8, 8, oneColour(8, 8, 0, 0, 255, 255));
    writePicture("clear.png", 8, 8, oneColour(8, 8, 0, 0, 255, 0));
    writePicture("shown.png", 8, 8, oneColour(8, 8, 255, 255, 0, 255));
    Node* root = Node::create();
    struct Placed {
        const char* picture;
        float x, y, scale;
        int opacity;
    };
    const Placed placed[] = {
        {"parked.png", 10000.0f, 10000.0f, 1.0f, 255},  // far off the screen, as rooms park their tools
        {"flat.png", 80.0f, 60.0f, 0.0f, 255},          // at scale 0, as pages not shown are
        {"clear.png", 60.0f, 60.0f, 1.0f, 255},         // every texel transparent
        {"shown.png", 40.0f, 60.0f, 1.0f, 0},           // at opacity 0
        {"shown.png", 20.0f, 20.0f, 1.0f, 255},
    };
    std::vector<Sprite*> sprites;
    for (const Placed& p : placed) {
        Sprite* sprite = Sprite::create(p.picture);
        sprite->setPosition(p.x, p.y);
        sprite->setScale(p.scale);
        sprite->setOpacity(p.opacity);
        root->addChild(sprite);
        sprites.push_back(sprite);
    }
    // In a scroll view opened at its top, an item far below its window (still on the screen).
    auto* scroll = engine::ui::ScrollView::create();
    scroll->setContentSize(engine::Size(40.0f, 40.0f));
    scroll->setInnerContainerSize(engine::Size(40.0f, 400.0f));
    scroll->setPosition(100.0f, 60.0f);
    Sprite* below = Sprite::create("clipped.png");
    below->setPosition(20.0f, 330.0f);  // at screen y 30, under the window's 60..100
    scroll->addChild(below);
    root->addChild(scroll);

    drawFrame(root);
    engine::TextureCache& cache = engine::TextureCache::instance();
    EXPECT_EQ(device().counts().decodes, 2) << "the shown picture, and the transparent one (to know it is)";
    EXPECT_EQ(device().counts().quadsDrawn, 1);
    EXPECT_EQ(device().counts().quadsLeftOut, 5);
    for (const char* name : {"parked.png", "flat.png", "clipped.png"})
        EXPECT_EQ(cache.find(name)->gpuHandle, 0u) << name << " was decoded";
    EXPECT_EQ(pixel(20, 20), (engine::Color4B{255, 255, 0, 255}));
    EXPECT_EQ(pixel(100, 30), kBlack);

    // Brought into view, a parked picture is decoded and drawn like any other.
    sprites[0]->setPosition(120.0f, 20.0f);
    drawFrame(root);
    EXPECT_EQ(device().counts().decodes, 3);
    EXPECT_EQ(pixel(120, 20), kRed);
}

TEST_F(FillSavingTest, APictureOfOneColourCostsOneTexelAndDrawsUntextured) {
    writePicture("black.png", 64, 48, oneColour(64, 48, 0, 0, 0, 255));
    Node* root = Node::create();
    Sprite* black = Sprite::create("black.png");
    black->setPosition(80.0f, 60.0f);
    root->addChild(black);
    drawFrame(root);
    EXPECT_EQ(device().counts().textureBytes, 4);
    EXPECT_EQ(device().counts().quadsSolid, 1);
    EXPECT_EQ(device().counts().decodedBytes, 64 * 48 * 4);
    EXPECT_EQ(black->contentSize(), engine::Size(64.0f, 48.0f)) << "the sprite keeps the picture's size";
}

TEST_F(FillSavingTest, AMostlyTransparentPictureKeepsOnlyWhatShowsUntilAQuadNeedsMore) {
    Texture* margins = Texture::createPixels("margins", 40, 30, marginPicture());
    Node* root = Node::create();
    Sprite* sprite = Sprite::createWithTexture(margins);
    sprite->setPosition(60.0f, 60.0f);
    root->addChild(sprite);
    drawFrame(root);
    // The shown 14 x 12 texels and one around them.
    EXPECT_EQ((std::vector<int>{margins->gpuLeft, margins->gpuTop, margins->gpuWide, margins->gpuHigh}),
              (std::vector<int>{11, 7, 16, 14}));
    EXPECT_EQ(device().counts().textureBytes, 16 * 14 * 4);
    EXPECT_EQ(sprite->contentSize(), engine::Size(40.0f, 30.0f)) << "the sprite keeps the picture's size";
    EXPECT_EQ(sprite->boundingBox(), engine::Rect(40.0f, 45.0f, 40.0f, 30.0f));

    // Turned, the quad samples the whole picture: it is uploaded whole, once, and stays so.
    sprite->setRotation(30.0f);
    drawFrame(root);
    EXPECT_EQ(margins->gpuWide, 40);
    EXPECT_EQ(device().counts().textureBytes, 16 * 14 * 4 + 40 * 30 * 4);
    sprite->setRotation(0.0f);
    drawFrame(root);
    EXPECT_EQ(device().counts().decodes, 2);
    EXPECT_EQ(margins->gpuWide, 40);
}

}  // namespace
}  // namespace render_test
