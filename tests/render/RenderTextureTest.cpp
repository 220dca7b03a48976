// Render textures through the real device: what is drawn into them, how they show on screen, and
// the make-up and spa stamp (blend zero/zero with only alpha open) that clears exactly the brush's
// rectangle of alpha and keeps every colour. All comparisons are exact on llvmpipe.

#include "RenderTestSupport.h"
#include "engine/director/Director.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace render_test {
namespace {

using engine::Color4B;

// Texel (x, y) from the lower left of a top-row-first RGBA readback of `width` x `height`.
Color4B texel(const std::vector<std::uint8_t>& rgba, int width, int height, int x, int y) {
    const std::uint8_t* p = &rgba[(std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 4];
    return Color4B{p[0], p[1], p[2], p[3]};
}

class RenderTextureTest : public HeadlessGlTest {
  protected:
    RenderTextureTest() { deviceSettings.spareTargets = engine::render::gles2::kSpareTargetsForScreens; }
    std::vector<std::uint8_t> contentOf(engine::RenderTexture* canvas) {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(device().readTarget(*canvas->texture(), rgba));
        return rgba;
    }
};

TEST_F(RenderTextureTest, ClearFillsEveryTexelAtOnce) {
    engine::RenderTexture* canvas = engine::RenderTexture::create(33, 17);
    ASSERT_NE(canvas, nullptr);
    canvas->clear(0.2f, 0.4f, 0.6f, 1.0f);
    std::vector<std::uint8_t> rgba = contentOf(canvas);
    ASSERT_EQ(rgba.size(), 33u * 17u * 4u);
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 33; ++x)
            ASSERT_EQ(texel(rgba, 33, 17, x, y), (Color4B{51, 102, 153, 255})) << x << "," << y;
    }
}

TEST_F(RenderTextureTest, NodesKeepTheirScreenPlacesInsideAndItShowsUpright) {
    writePicture("quadrants.png", 20, 20, quadrantPixels(20));
    engine::RenderTexture* canvas = engine::RenderTexture::create(40, 40);
    engine::Node* root = engine::Node::create();
    root->addChild(canvas);
    engine::Node* holder = engine::Node::create();
    engine::Sprite* picture = engine::Sprite::create("quadrants.png");
    picture->setPosition(20.0f, 20.0f);  // the middle of the target: world points are texels
    holder->addChild(picture);

    canvas->clear(0.0f, 0.0f, 0.0f, 0.0f);
    canvas->begin();
    canvas->visitInto(picture);
    canvas->end();

    std::vector<std::uint8_t> rgba = contentOf(canvas);
    EXPECT_EQ(texel(rgba, 40, 40, 15, 25), kRed);  // top left, as on screen
    EXPECT_EQ(texel(rgba, 40, 40, 25, 15), kWhite);
    EXPECT_EQ(texel(rgba, 40, 40, 9, 20), (Color4B{0, 0, 0, 0}));

    canvas->setPosition(80.0f, 60.0f);
    drawFrame(root);
    EXPECT_EQ(pixel(75, 65), kRed);
    EXPECT_EQ(pixel(85, 65), kGreen);
    EXPECT_EQ(pixel(75, 55), kBlue);
    EXPECT_EQ(pixel(85, 55), kWhite);
    EXPECT_EQ(pixel(65, 60), kBlack) << "transparent texels show what lies below";
}

// A picture at a device's full resolution: with a scale, every screen point is that many texels,
// and readPixels hands back what was drawn, top row first.
TEST_F(RenderTextureTest, AScaledVisitDrawsEveryPointAsThatManyTexels) {
    writePicture("quadrants.png", 20, 20, quadrantPixels(20));
    engine::Node* holder = engine::Node::create();
    engine::Sprite* picture = engine::Sprite::create("quadrants.png");
    picture->setPosition(20.0f, 20.0f);  // the middle of a 40 x 40 point screen
    holder->addChild(picture);
    struct Case {
        float scale;
        int side;  // texels
    };
    for (Case c : {Case{1.0f, 40}, Case{2.0f, 80}, Case{3.0f, 120}}) {
        engine::RenderTexture* canvas = engine::RenderTexture::create(c.side, c.side);
        ASSERT_NE(canvas, nullptr);
        canvas->clear(0.0f, 0.0f, 0.0f, 0.0f);
        canvas->begin();
        canvas->visitInto(picture, c.scale);
        canvas->end();
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(canvas->readPixels(rgba));
        ASSERT_EQ(rgba.size(), std::size_t(c.side) * std::size_t(c.side) * 4);
        auto at = [&](float x, float y) {
            return texel(rgba, c.side, c.side, int(x * c.scale), int(y * c.scale));
        };
        EXPECT_EQ(at(10.5f, 29.5f), kRed) << "scale " << c.scale;  // the picture's corners, in points
        EXPECT_EQ(at(29.5f, 29.5f), kGreen) << "scale " << c.scale;
        EXPECT_EQ(at(10.5f, 10.5f), kBlue) << "scale " << c.scale;
        EXPECT_EQ(at(29.5f, 10.5f), kWhite) << "scale " << c.scale;
        EXPECT_EQ(at(9.4f, 20.0f), (Color4B{0, 0, 0, 0})) << "scale " << c.scale;
        EXPECT_EQ(at(30.6f, 20.0f), (Color4B{0, 0, 0, 0})) << "scale " << c.scale;
    }
}

// visitInto draws a node where it shows on screen: through its parent's place, scale and turn.
TEST_F(RenderTextureTest, AVisitedNodeIsDrawnThroughItsParentsTransform) {
    struct Case {
        const char* name;
        engine::Vec2 parentAt;
        float parentScale;
        float parentTurn;  // degrees clockwise
        // Target texels: in the picture's top left (red) and bottom right (white) quadrants, and
        // outside it (where an untransformed picture would be).
        engine::Vec2 red, white, clear;
    };
    const Case cases[] = {
        {"moved", {8.0f, 4.0f}, 1.0f, 0.0f, {23.0f, 29.0f}, {33.0f, 19.0f}, {15.0f, 25.0f}},
        {"halved", {10.0f, 10.0f}, 0.5f, 0.0f, {17.0f, 23.0f}, {23.0f, 17.0f}, {12.0f, 20.0f}},
        {"turned round", {40.0f, 40.0f}, 1.0f, 180.0f, {25.0f, 15.0f}, {15.0f, 25.0f}, {35.0f, 35.0f}},
    };
    writePicture("quadrants.png", 20, 20, quadrantPixels(20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RenderTexture* canvas = engine::RenderTexture::create(40, 40);
        engine::Node* holder = engine::Node::create();
        holder->setPosition(c.parentAt);
        holder->setScale(c.parentScale);
        holder->setRotation(c.parentTurn);
        engine::Sprite* picture = engine::Sprite::create("quadrants.png");
        picture->setPosition(20.0f, 20.0f);  // in the parent's space
        holder->addChild(picture);

        canvas->clear(0.0f, 0.0f, 0.0f, 0.0f);
        canvas->begin();
        canvas->visitInto(picture);
        canvas->end();

        std::vector<std::uint8_t> rgba = contentOf(canvas);
        EXPECT_EQ(texel(rgba, 40, 40, int(c.red.x), int(c.red.y)), kRed);
        EXPECT_EQ(texel(rgba, 40, 40, int(c.white.x), int(c.white.y)), kWhite);
        EXPECT_EQ(texel(rgba, 40, 40, int(c.clear.x), int(c.clear.y)), (Color4B{0, 0, 0, 0}));
        engine::AutoreleasePool::drain();
    }
}

// A clear fills every channel whatever mask the drawing before it left (the make-up and spa stamps
// leave only alpha open).
TEST_F(RenderTextureTest, AClearReopensEveryColourChannel) {
    struct Mask {
        bool r, g, b, a;
    };
    const Mask masks[] = {
        {false, false, false, true}, {true, false, false, false}, {false, false, false, false}};
    for (const Mask& m : masks) {
        SCOPED_TRACE(::testing::Message() << "mask " << m.r << m.g << m.b << m.a);
        engine::RenderTexture* canvas = engine::RenderTexture::create(8, 8);
        canvas->clear(1.0f, 1.0f, 1.0f, 1.0f);
        canvas->begin();
        canvas->setColorMask(m.r, m.g, m.b, m.a);
        canvas->end();
        canvas->clear(0.2f, 0.4f, 0.6f, 0.0f);
        std::vector<std::uint8_t> rgba = contentOf(canvas);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(texel(rgba, 8, 8, x, y), (Color4B{51, 102, 153, 0})) << x << "," << y;
        }
        engine::AutoreleasePool::drain();
    }
}

TEST_F(RenderTextureTest, ABeginWithClearClearsEveryChannelThenDrawsInTheSamePass) {
    writePicture("red.png", 2, 2,
                 std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255});
    engine::RenderTexture* canvas = engine::RenderTexture::create(8, 8);
    engine::Node* holder = engine::Node::create();
    engine::Sprite* dot = engine::Sprite::create("red.png");
    dot->setPosition(3.0f, 5.0f);  // texels 2..3 across, 4..5 up
    holder->addChild(dot);
    canvas->clear(1.0f, 1.0f, 1.0f, 1.0f);
    canvas->begin();
    canvas->setColorMask(false, false, false, true);  // left so by earlier drawing
    canvas->end();
    canvas->beginWithClear(0.2f, 0.4f, 0.6f, 0.0f);
    canvas->visitInto(dot);
    canvas->end();
    std::vector<std::uint8_t> rgba = contentOf(canvas);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool onDot = x >= 2 && x < 4 && y >= 4 && y < 6;
            ASSERT_EQ(texel(rgba, 8, 8, x, y), onDot ? kRed : (Color4B{51, 102, 153, 0})) << x << "," << y;
        }
    }
}

TEST_F(RenderTextureTest, TranslucentPicturesKeepAnOpaqueTargetOpaque) {
    // A cover drawn over opaque black must stay alpha 1 everywhere, half-transparent edges
    // included; the colour is the usual straight-alpha mix (127 or 128 of 255: GPU rounding).
    std::vector<std::uint8_t> half(8 * 8 * 4);
    for (std::size_t i = 0; i < half.size(); i += 4) {
        half[i] = 255;
        half[i + 3] = 128;
    }
    writePicture("half.png", 8, 8, half);
    engine::RenderTexture* canvas = engine::RenderTexture::create(8, 8);
    engine::Node* holder = engine::Node::create();
    engine::Sprite* picture = engine::Sprite::create("half.png");
    picture->setPosition(4.0f, 4.0f);
    holder->addChild(picture);
    canvas->clear(0.0f, 0.0f, 0.0f, 1.0f);
    canvas->begin();
    canvas->visitInto(picture);
    canvas->end();
    Color4B mixed = texel(contentOf(canvas), 8, 8, 3, 3);
    EXPECT_EQ(mixed.a, 255);
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_EQ(mixed.g, 0);
}

TEST_F(RenderTextureTest, ItsBlendFunctionDecidesHowItCovers) {
    engine::RenderTexture* canvas = engine::RenderTexture::create(20, 20);
    canvas->clear(0.0f, 0.0f, 1.0f, 0.0f);  // blue, fully transparent
    canvas->setPosition(30.0f, 30.0f);
    engine::Node* root = engine::Node::create();
    root->addChild(canvas);
    drawFrame(root);
    EXPECT_EQ(pixel(30, 30), kBlack) << "straight alpha: alpha 0 shows nothing";
    canvas->setBlendFunc(engine::BlendFunc{engine::blend::kOne, engine::blend::kZero});
    drawFrame(root);
    EXPECT_EQ(pixel(30, 30), (Color4B{0, 0, 255, 0})) << "one/zero copies the texels";
}

TEST_F(RenderTextureTest, AlphaOnlyZeroZeroStampClearsExactlyTheBrushRectangle) {
    // A brush picture that is half transparent and coloured: none of that may matter.
    std::vector<std::uint8_t> brushPixels(10 * 6 * 4);
    for (std::size_t i = 0; i < brushPixels.size(); i += 4) {
        brushPixels[i] = 200;
        brushPixels[i + 3] = (i / 4) % 2 ? 0 : 255;
    }
    writePicture("brush.png", 10, 6, brushPixels);
    writePicture("quadrants.png", 20, 20, quadrantPixels(20));

    const int wide = 64, high = 48;
    engine::RenderTexture* canvas = engine::RenderTexture::create(wide, high);
    engine::Node* holder = engine::Node::create();
    engine::Sprite* cover = engine::Sprite::create("quadrants.png");
    cover->setPosition(32.0f, 24.0f);
    cover->setScale(3.2f, 2.4f);  // fills the canvas
    engine::Sprite* brush = engine::Sprite::create("brush.png");
    brush->setBlendFunc(engine::BlendFunc::zeroZero());
    brush->setPosition(30.0f, 20.0f);  // covers x 25..35, y 17..23
    holder->addChild(cover);
    holder->addChild(brush);

    canvas->clear(0.0f, 0.0f, 0.0f, 1.0f);
    canvas->begin();
    canvas->visitInto(cover);
    canvas->end();
    std::vector<std::uint8_t> before = contentOf(canvas);

    engine::Director::instance().renderer().flush();
    canvas->begin();
    canvas->setColorMask(false, false, false, true);
    canvas->visitInto(brush);
    canvas->setColorMask(true, true, true, true);
    canvas->end();
    std::vector<std::uint8_t> after = contentOf(canvas);

    int cleared = 0;
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            Color4B was = texel(before, wide, high, x, y), is = texel(after, wide, high, x, y);
            bool underBrush = x >= 25 && x < 35 && y >= 17 && y < 23;
            ASSERT_EQ(is.a, underBrush ? 0 : 255) << "texel " << x << "," << y;
            ASSERT_EQ((Color4B{is.r, is.g, is.b, 0}), (Color4B{was.r, was.g, was.b, 0}))
                << "texel " << x << "," << y;
            cleared += underBrush;
        }
    }
    EXPECT_EQ(cleared, 60);
    EXPECT_EQ(texel(after, wide, high, 26, 22), (Color4B{0, 0, 255, 0})) << "colour kept under the hole";
}

// A released target's texture serves the next target of its size (a screen's canvas made again
// allocates nothing), and that one starts transparent black as a new one does, whether it is
// first drawn into, shown or read.
TEST_F(RenderTextureTest, AReleasedTargetsTextureServesTheNextOfItsSizeStartingTransparent) {
    auto paintedAndLetGo = [](int wide, int high) {
        engine::RenderTexture* canvas = engine::RenderTexture::create(wide, high);
        canvas->clear(1.0f, 0.0f, 0.0f, 1.0f);
        unsigned int handle = canvas->texture()->gpuHandle;
        engine::AutoreleasePool::drain();  // nothing holds it: released
        return handle;
    };
    const Color4B transparent{0, 0, 0, 0};

    unsigned int first = paintedAndLetGo(40, 30);
    EXPECT_EQ(device().spareTargets(), 1);
    engine::RenderTexture* read = engine::RenderTexture::create(40, 30);
    read->begin();  // made on the device, nothing drawn
    read->end();
    std::vector<std::uint8_t> rgba = contentOf(read);
    EXPECT_EQ(read->texture()->gpuHandle, first) << "reused";
    EXPECT_EQ(device().spareTargets(), 0);
    for (int y = 0; y < 30; y += 3)
        for (int x = 0; x < 40; x += 3) ASSERT_EQ(texel(rgba, 40, 30, x, y), transparent) << x << "," << y;
    engine::AutoreleasePool::drain();

    // Shown before anything is drawn into it: nothing shows.
    paintedAndLetGo(40, 30);
    engine::Node* root = engine::Node::create();
    engine::RenderTexture* shown = engine::RenderTexture::create(40, 30);
    shown->setPosition(50.0f, 50.0f);
    root->addChild(shown);
    drawFrame(root);
    EXPECT_EQ(pixel(50, 50), kBlack);
    EXPECT_EQ(pixel(35, 40), kBlack);

    // Drawn into with colour writes limited to alpha: the colour it starts from is black.
    paintedAndLetGo(40, 30);
    engine::RenderTexture* masked = engine::RenderTexture::create(40, 30);
    masked->begin();
    masked->setColorMask(false, false, false, true);
    engine::Director::instance().renderer().clear(engine::Color4F{1.0f, 1.0f, 1.0f, 1.0f});
    masked->setColorMask(true, true, true, true);
    masked->end();
    EXPECT_EQ(texel(contentOf(masked), 40, 30, 20, 15), (Color4B{0, 0, 0, 255}));

    // Of the four let go now, the last kSpareTargets are kept; another size makes its own.
    engine::AutoreleasePool::drain();
    const int kept = engine::render::gles2::kSpareTargetsForScreens;
    EXPECT_EQ(device().spareTargets(), kept);
    engine::RenderTexture* other = engine::RenderTexture::create(24, 24);
    other->clear(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(device().spareTargets(), kept);
    EXPECT_EQ(texel(contentOf(other), 24, 24, 12, 12), kBlue);
}

// The driver's warm-up ends by making one spare target of the view's size, once a context: the
// first canvas of that size takes it (starting transparent, as any new target); the next of that
// size, with no spare left, makes its own. Without spare targets (Android's settings) none is made.
class RenderTextureWithoutSparesTest : public RenderTextureTest {
  protected:
    RenderTextureWithoutSparesTest() { deviceSettings.spareTargets = 0; }
};

void warmUpFully(engine::render::gles2::Gles2Device& device) {
    for (int step = 0; step < 100 && device.warmUp(); ++step) {
    }
}

TEST_F(RenderTextureTest, TheWarmUpMakesOneSpareOfTheViewsSizeForTheFirstCanvas) {
    drawFrame(engine::Node::create());  // the view's size is known from the first frame
    EXPECT_EQ(device().spareTargets(), 0);
    warmUpFully(device());
    EXPECT_EQ(device().warmUpsLeft(), 0);
    EXPECT_EQ(device().spareTargets(), 1) << "made after the states";
    EXPECT_FALSE(device().warmUp());
    EXPECT_EQ(device().spareTargets(), 1) << "once";
    EXPECT_EQ(device().drawCallsThisFrame(), 0) << "counted as no draw";

    engine::RenderTexture* first = engine::RenderTexture::create(kScreenWide, kScreenHigh);
    first->begin();
    first->end();
    EXPECT_EQ(device().spareTargets(), 0) << "the first canvas of the view's size took it";
    std::vector<std::uint8_t> rgba = contentOf(first);
    for (int y = 0; y < kScreenHigh; y += 7)
        for (int x = 0; x < kScreenWide; x += 7)
            ASSERT_EQ(texel(rgba, kScreenWide, kScreenHigh, x, y), (Color4B{0, 0, 0, 0})) << x << "," << y;
    engine::RenderTexture* second = engine::RenderTexture::create(kScreenWide, kScreenHigh);
    second->clear(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NE(second->texture()->gpuHandle, first->texture()->gpuHandle);
    EXPECT_EQ(texel(contentOf(second), kScreenWide, kScreenHigh, 10, 10), kBlue);
    EXPECT_FALSE(device().warmUp()) << "not made again in this context";
    EXPECT_EQ(device().spareTargets(), 0);

    view().loseContext();
    ASSERT_TRUE(view().restoreContext());
    warmUpFully(device());
    EXPECT_EQ(device().spareTargets(), 1) << "a new context makes its own";
}

TEST_F(RenderTextureWithoutSparesTest, TheWarmUpMakesNoSpare) {
    drawFrame(engine::Node::create());
    warmUpFully(device());
    EXPECT_EQ(device().warmUpsLeft(), 0);
    EXPECT_EQ(device().spareTargets(), 0);
}

TEST_F(RenderTextureTest, SpareTargetsGoWithALostContext) {
    engine::RenderTexture* canvas = engine::RenderTexture::create(16, 16);
    canvas->clear(0.0f, 1.0f, 0.0f, 1.0f);
    engine::AutoreleasePool::drain();
    ASSERT_EQ(device().spareTargets(), 1);
    view().loseContext();
    ASSERT_TRUE(view().restoreContext());
    EXPECT_EQ(device().spareTargets(), 0);
    engine::RenderTexture* again = engine::RenderTexture::create(16, 16);
    again->begin();
    again->end();
    EXPECT_EQ(texel(contentOf(again), 16, 16, 8, 8), (Color4B{0, 0, 0, 0}));
}

TEST_F(RenderTextureTest, DrawingRunsAsCalledWithoutAFrame) {
    // Headless frames are drawn only on request; render-texture work may not wait for one.
    engine::RenderTexture* canvas = engine::RenderTexture::create(8, 8);
    canvas->clear(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(engine::Director::instance().renderer().commands().empty());
    EXPECT_EQ(texel(contentOf(canvas), 8, 8, 3, 3), kRed);
}

TEST_F(RenderTextureTest, ASideBelowOnePixelIsRefusedWithOneLine) {
    EXPECT_EQ(engine::RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(loggedLinesWith("0x10"), 1);
}

// The web checks uploads for GL errors once a frame (each ask waits for the GPU process), and a
// render target made then is not asked either. One GL cannot make (wider than any texture) is
// found by its framebuffer's check, named once, and leaves no error behind for the next picture's
// own check to take for its own.
class RenderTextureCheckedOnceTest : public RenderTextureTest {
  public:
    RenderTextureCheckedOnceTest() { deviceSettings.checkUploadsOncePerFrame = true; }
};

TEST_F(RenderTextureCheckedOnceTest, ATargetGlCannotMakeLeavesNoErrorForTheNextPicture) {
    engine::RenderTexture* made = engine::RenderTexture::create(40, 40);
    made->clear(0.0f, 0.0f, 1.0f, 1.0f);
    std::vector<std::uint8_t> rgba = contentOf(made);
    ASSERT_EQ(rgba.size(), 40u * 40u * 4u);
    EXPECT_EQ(texel(rgba, 40, 40, 20, 20), kBlue) << "a target made unchecked draws as any other";

    engine::RenderTexture* tooWide = engine::RenderTexture::create(1 << 16, 2);
    ASSERT_NE(tooWide, nullptr);
    tooWide->clear(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(loggedLinesWith("cannot draw into it"), 1);

    writePicture("quadrants.png", 20, 20, quadrantPixels(20));
    engine::Node* root = engine::Node::create();
    engine::Sprite* picture = engine::Sprite::create("quadrants.png");
    picture->setPosition(40.0f, 60.0f);
    root->addChild(picture);
    drawFrame(root);
    EXPECT_EQ(pixel(35, 65), kRed) << "the picture, not the placeholder";
    EXPECT_EQ(pixel(45, 55), kWhite);
    EXPECT_EQ(int(logLines().size()), 1) << logLines().back();
}

}  // namespace
}  // namespace render_test
