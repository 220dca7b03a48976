// A render texture known to be opaque hides what its parent drew before it: the sprites wholly
// under it are left out or clipped to its hole, and it draws itself without blending elsewhere.
// Every case compares the screen byte for byte with the same scene drawn the full way
// (setHidesWhatLiesBelow(false)), and says whether less was drawn.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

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

// Every texel a different colour, alpha `alpha` (255: opaque).
std::vector<std::uint8_t> busyPixels(int wide, int high, int alpha) {
    std::vector<std::uint8_t> rgba(std::size_t(wide) * std::size_t(high) * 4);
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(wide) + std::size_t(x)) * 4];
            p[0] = std::uint8_t(x * 7 + y * 3), p[1] = std::uint8_t(x * 2 + y * 11),
            p[2] = std::uint8_t(x ^ y);
            p[3] = std::uint8_t(alpha < 0 ? (x * 5 + y * 9) % 256 : alpha);
        }
    }
    return rgba;
}

struct Case {
    const char* what;
    engine::Vec2 canvasAt;  // its centre, screen points
    float rotation = 0.0f;  // degrees
    float scale = 1.0f;
    int opacity = 255;
    float clearAlpha = 1.0f;
    bool stamps = true;
    double hidden;  // pixels of the sprites below left undrawn, at least (0: exactly none)
};

class CoveredDrawingTest : public HeadlessGlTest, public ::testing::WithParamInterface<Case> {
  protected:
    std::vector<std::uint8_t> screen() {
        int wide = 0, high = 0;
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(device().readScreen(wide, high, rgba));
        return rgba;
    }
};

TEST_P(CoveredDrawingTest, EveryPixelIsAsDrawnTheFullWay) {
    const Case& c = GetParam();
    writePicture("room.png", kScreenWide, kScreenHigh, busyPixels(kScreenWide, kScreenHigh, 255));
    writePicture("soft.png", 30, 20, busyPixels(30, 20, -1));
    writePicture("face.png", 100, 80, busyPixels(100, 80, -1));
    writePicture("brush.png", 9, 7, busyPixels(9, 7, 255));

    engine::Node* root = engine::Node::create();
    engine::Sprite* room = engine::Sprite::create("room.png");  // opaque, the whole screen
    room->setPosition(80.0f, 60.0f);
    root->addChild(room);
    engine::Sprite* under = engine::Sprite::create("soft.png");  // wholly under the canvas
    under->setPosition(60.0f, 50.0f);
    root->addChild(under);
    engine::Sprite* outside = engine::Sprite::create("soft.png");  // partly beyond it
    outside->setPosition(20.0f, 60.0f);
    root->addChild(outside);
    engine::Sprite* turned = engine::Sprite::create("soft.png");  // under it, but turned
    turned->setPosition(90.0f, 70.0f);
    turned->setRotation(30.0f);
    root->addChild(turned);
    engine::Node* group = engine::Node::create();  // a node with children: drawn as it is
    engine::Sprite* inGroup = engine::Sprite::create("soft.png");
    inGroup->setPosition(100.0f, 45.0f);
    group->addChild(inGroup);
    root->addChild(group);

    engine::RenderTexture* canvas = engine::RenderTexture::create(100, 80);
    canvas->setPosition(c.canvasAt);
    canvas->setRotation(c.rotation);
    canvas->setScale(c.scale);
    canvas->setOpacity(c.opacity);
    root->addChild(canvas);
    engine::Sprite* above = engine::Sprite::create("soft.png");
    above->setPosition(70.0f, 60.0f);
    root->addChild(above);

    // The cover: a translucent picture over an opaque clear, then two stamps of alpha only.
    engine::Node* holder = engine::Node::create();
    engine::Sprite* face = engine::Sprite::create("face.png");
    face->setPosition(50.0f, 40.0f);
    engine::Sprite* brush = engine::Sprite::create("brush.png");
    brush->setBlendFunc(engine::BlendFunc::zeroZero());
    holder->addChild(face);
    holder->addChild(brush);
    canvas->beginWithClear(0.1f, 0.2f, 0.3f, c.clearAlpha);
    canvas->visitInto(face);
    canvas->end();
    if (c.stamps) {
        canvas->begin();
        canvas->setColorMask(false, false, false, true);
        for (engine::Vec2 at : {engine::Vec2(40.3f, 30.6f), engine::Vec2(47.0f, 33.0f)}) {
            brush->setPosition(at);
            canvas->visitInto(brush);
        }
        canvas->setColorMask(true, true, true, true);
        canvas->end();
    }

    canvas->setHidesWhatLiesBelow(false);
    drawFrame(root);
    std::vector<std::uint8_t> fullWay = screen();
    double fullPixels = device().counts().quadPixels;
    canvas->setHidesWhatLiesBelow(true);
    drawFrame(root);
    std::vector<std::uint8_t> hiding = screen();
    double hidingPixels = device().counts().quadPixels;

    ASSERT_EQ(hiding.size(), fullWay.size());
    int differing = 0, firstX = -1, firstY = -1;
    for (std::size_t i = 0; i < hiding.size(); i += 4) {
        bool same = std::equal(&hiding[i], &hiding[i] + 4, &fullWay[i]);
        if (!same && differing++ == 0) {
            firstX = int(i / 4) % kScreenWide;
            firstY = int(i / 4) / kScreenWide;
        }
    }
    EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY << " (top row 0)";
    if (c.hidden > 0.0) {
        EXPECT_GE(fullPixels - hidingPixels, c.hidden);
    } else {
        EXPECT_EQ(hidingPixels, fullPixels);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Canvases, CoveredDrawingTest, ::testing::Values(
    // The sprite wholly under the canvas is 30 x 20; the stamps' hole takes 23 x 16 of it.
    Case{"opaque, no holes", {70.0f, 60.0f}, 0.0f, 1.0f, 255, 1.0f, false, 600.0},
    Case{"opaque with two stamps", {70.0f, 60.0f}, 0.0f, 1.0f, 255, 1.0f, true, 200.0},
    Case{"between pixels, filtered", {70.3f, 59.6f}, 0.0f, 1.0f, 255, 1.0f, true, 200.0},
    Case{"magnified between pixels", {80.4f, 60.3f}, 0.0f, 1.37f, 255, 1.0f, true, 200.0},
    Case{"turned", {70.0f, 60.0f}, 10.0f, 1.0f, 255, 1.0f, true, 0.0},
    Case{"translucent", {70.0f, 60.0f}, 0.0f, 1.0f, 200, 1.0f, true, 0.0},
    Case{"cleared translucent", {70.0f, 60.0f}, 0.0f, 1.0f, 255, 0.5f, false, 0.0}),
    [](const ::testing::TestParamInfo<Case>& param) {
        std::string name = param.param.what;
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });
// clang-format on

}  // namespace
}  // namespace render_test
