// The mask canvas through the real renderer (headless GLES2 on Mesa, placeholder pack): a fresh
// canvas is an exact copy of what lies below it, brush stamps open holes that show the mask, and
// picking up another brush closes them again while the first mask stays on for the next wash.
//
// Tolerance: at most 2 per channel between two frames that should look the same (the canvas copy
// passes through one more blend than the sprites it copies); the holes are told apart from the
// face by far more than that.

#include <cstdlib>

#include "engine/scene/RenderTexture.h"
#include "tests/spa/SpaStage.h"

namespace spa_test {
namespace {

using engine::Color4B;
using engine::Vec2;

constexpr int kSameTolerance = 2;

bool same(Color4B a, Color4B b) {
    return std::abs(a.r - b.r) <= kSameTolerance && std::abs(a.g - b.g) <= kSameTolerance &&
           std::abs(a.b - b.b) <= kSameTolerance;
}

std::string text(Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class SpaPixels : public SpaTest {
protected:
    void SetUp() override {
        SpaTest::SetUp();
        boot({1024.0f, 768.0f}, true);
    }
    // What the screen shows at `point` with the canvas taken away: the face and the shown masks.
    Color4B underCanvas(Vec2 point) {
        spa()->maskCanvas->setVisible(false);
        Color4B seen = stage().pixel(point.x, point.y);
        spa()->maskCanvas->setVisible(true);
        return seen;
    }
};

// A finger whose brush tip lands on the forehead, where the face is flat skin well around the
// tip (and 50 points to its right), clear of the marks drawn over the canvas.
const Vec2 kFinger{400.0f, 400.0f};
const Vec2 kTip{460.0f, 440.0f};

TEST_F(SpaPixels, AFreshCanvasLooksExactlyLikeTheFaceBelowIt) {
    for (Vec2 point : {Vec2{512.0f, 384.0f}, kTip, Vec2{300.0f, 600.0f}, Vec2{700.0f, 150.0f}}) {
        Color4B withCanvas = stage().pixel(point.x, point.y);
        Color4B without = underCanvas(point);
        EXPECT_TRUE(same(withCanvas, without)) << text(withCanvas) << " vs " << text(without);
    }
}

TEST_F(SpaPixels, BrushingTheOrangeMaskShowsOrangeThroughTheHoles) {
    Color4B face = stage().pixel(kTip.x, kTip.y);
    Vec2 beside = kTip + Vec2(spa()->eraserBrush->boundingBox().size.width, 0.0f);
    Color4B faceBeside = stage().pixel(beside.x, beside.y);
    down(at(75.0f, 470.0f));
    move(kFinger);
    ASSERT_TRUE(spa()->orangeMask->boundingBox().containsPoint(kFinger));
    Color4B hole = stage().pixel(kTip.x, kTip.y);
    EXPECT_FALSE(same(hole, face)) << text(hole);
    EXPECT_TRUE(same(hole, underCanvas(kTip))) << text(hole) << " vs " << text(underCanvas(kTip));
    EXPECT_GT(hole.r, hole.b + 60) << "orange " << text(hole);

    // Beside the eraser's rectangle the canvas is whole and hides the mask.
    EXPECT_TRUE(same(stage().pixel(beside.x, beside.y), faceBeside));
    EXPECT_FALSE(same(faceBeside, underCanvas(beside)));
    up(kFinger);
}

TEST_F(SpaPixels, AFastStrokeLeavesNoGapBetweenItsMoves) {
    Vec2 between = kTip + Vec2(50.0f, 0.0f);
    Color4B face = stage().pixel(between.x, between.y);
    down(at(75.0f, 470.0f));
    move(kFinger);
    move(kFinger + Vec2(100.0f, 0.0f));
    Color4B stroked = stage().pixel(between.x, between.y);
    EXPECT_FALSE(same(stroked, face)) << text(stroked);
    EXPECT_TRUE(same(stroked, underCanvas(between))) << text(stroked);
    up(kFinger);
}

TEST_F(SpaPixels, PickingUpThePinkBrushCoversTheOrangeHolesButOrangeStaysForTheWash) {
    Color4B face = stage().pixel(kTip.x, kTip.y);
    down(at(75.0f, 470.0f));
    move(kFinger);
    up(kFinger);
    ASSERT_FALSE(same(stage().pixel(kTip.x, kTip.y), face));

    turnToPage(1);
    down(at(73.0f, 474.0f));
    Color4B covered = stage().pixel(kTip.x, kTip.y);
    EXPECT_TRUE(same(covered, face)) << text(covered) << " vs " << text(face);
    up(at(73.0f, 474.0f));
    EXPECT_TRUE(spa()->orangeMask->isVisible());

    down(at(57.0f, 362.0f));  // the pink page's shower washes orange first
    move(kFinger);
    EXPECT_EQ(spa()->orangeMask->opacity(), 252);
    up(kFinger);
}

}  // namespace
}  // namespace spa_test
