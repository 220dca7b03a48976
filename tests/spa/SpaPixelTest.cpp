// The mask canvas through the real renderer (headless GLES2 on Mesa, placeholder pack): a fresh
// canvas is an exact copy of what lies below it, brush stamps open holes that show the mask, and
// picking up another brush closes them again while the first mask stays on for the next wash.
//
// Tolerance: at most 2 per channel between two frames that should look the same (the canvas copy
// passes through one more blend than the sprites it copies); the holes are told apart from the
// face by far more than that.

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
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

// A spa brought in by a fade (here its own refresh) makes its canvas in parts, at most one a frame
// and none in the frame that made the screen, and shows it whole: texel for texel the canvas
// reset at once.
TEST_F(SpaPixels, ASpaBroughtInByAFadeMakesItsCanvasInPartsAndShowsItWhole) {
    engine::Director& director = engine::Director::instance();
    director.replaceScene(SPA_View::createScene());
    SPA_View* fresh = spa();
    engine::Scene* incoming = director.runningScene();
    ASSERT_NE(fresh->maskCanvas, nullptr);
    int left = fresh->maskCanvas->partsLeft();
    EXPECT_EQ(left, 4) << "made, cleared, the room, the face";
    stage().step(1);  // the frame that made the screen
    EXPECT_EQ(fresh->maskCanvas->partsLeft(), left);
    while (director.shownScene() != incoming) {
        stage().step(1);
        int now = fresh->maskCanvas->partsLeft();
        EXPECT_GE(now, left - 1) << "one part a frame";
        left = now;
    }
    EXPECT_EQ(left, 0) << "whole before the exchange";
    stage().step(40);

    std::vector<std::uint8_t> inParts, atOnce;
    ASSERT_TRUE(stage().readTarget(fresh->maskCanvas, inParts));
    // A reset redraws only where the eraser went: forgetting where the canvas is known to be
    // opaque makes it reset the whole canvas.
    fresh->maskCanvas->texture()->cover.opaque = false;
    fresh->clearTexture();
    ASSERT_TRUE(stage().readTarget(fresh->maskCanvas, atOnce));
    ASSERT_EQ(inParts.size(), atOnce.size());
    EXPECT_TRUE(inParts == atOnce);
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

// Two fingers on the face with the brush in hand: each finger paints from its own last position,
// so the canvas between them stays whole. Touch events in order, touch 0 first picking up the
// orange brush from its icon.
struct TwoFingerCase {
    const char* what;
    struct Event {
        enum Kind { Down, Move } kind;
        int id;
        Vec2 point;
    };
    std::vector<Event> events;
};
void PrintTo(const TwoFingerCase& c, std::ostream* out) {
    *out << c.what;
}

// The two fingers stand 250 points apart on the orange mask; their tips land 60 right of and
// 40 above them.
const Vec2 kLeftFinger{400.0f, 400.0f};
const Vec2 kRightFinger{650.0f, 400.0f};
const Vec2 kBrushIcon{75.0f, 470.0f};

class SpaTwoFingers : public SpaPixels, public ::testing::WithParamInterface<TwoFingerCase> {
  protected:
    // The canvas's alpha at a screen point (the canvas covers the screen texel for texel).
    static int alphaAt(const std::vector<std::uint8_t>& rgba, int x, int y) {
        int row = 767 - y;
        return rgba[(size_t(row) * 1024 + size_t(x)) * 4 + 3];
    }
};

TEST_P(SpaTwoFingers, NothingChangesBetweenTheFingers) {
    using Event = TwoFingerCase::Event;
    Vec2 tip{60.0f, 40.0f};
    engine::Size eraser = spa()->eraserBrush->boundingBox().size;
    Vec2 between = (kLeftFinger + kRightFinger) * 0.5f + tip;
    Color4B faceBetween = stage().pixel(between.x, between.y);

    for (const Event& e : GetParam().events) {
        if (e.kind == Event::Down) {
            stage().down(e.id, e.point);
        } else {
            stage().move(e.id, e.point);
        }
    }
    ASSERT_EQ(spa()->activeTool, SPA_View::kOrangeBrush);

    std::vector<std::uint8_t> canvas;
    ASSERT_TRUE(stage().readTarget(spa()->maskCanvas, canvas));
    ASSERT_EQ(canvas.size(), size_t(1024 * 768 * 4));
    // The band between the two fingers' stamps, over every row a stamp of either reached.
    int left = int(kLeftFinger.x + tip.x + eraser.width / 2.0f) + 2;
    int right = int(kRightFinger.x + tip.x - eraser.width / 2.0f) - 2;
    int bottom = int(kLeftFinger.y + tip.y - eraser.height / 2.0f) - 2;
    int top = int(kLeftFinger.y + tip.y + 40.0f + eraser.height / 2.0f) + 2;
    int opened = 0;
    for (int y = bottom; y <= top; ++y)
        for (int x = left; x <= right; ++x)
            if (alphaAt(canvas, x, y) != 255) ++opened;
    EXPECT_EQ(opened, 0) << GetParam().what << ": canvas texels opened between the fingers";
    Color4B seen = stage().pixel(between.x, between.y);
    EXPECT_TRUE(same(seen, faceBetween)) << GetParam().what << " " << text(seen);

    // Each finger that moved did paint where it went.
    for (const Event& e : GetParam().events) {
        if (e.kind != Event::Move) continue;
        Vec2 stamp = e.point + tip;
        EXPECT_EQ(alphaAt(canvas, int(stamp.x), int(stamp.y)), 0) << GetParam().what << ", touch " << e.id;
    }
    stage().up(1, kRightFinger);
    stage().up(0, kLeftFinger);
}

using E = TwoFingerCase::Event;
INSTANTIATE_TEST_SUITE_P(Brush, SpaTwoFingers,
                         ::testing::Values(TwoFingerCase{"two fingers brushing apart",
                                                         {{E::Down, 0, kBrushIcon},
                                                          {E::Move, 0, kLeftFinger},
                                                          {E::Down, 1, kRightFinger},
                                                          {E::Move, 1, kRightFinger + Vec2(0.0f, 10.0f)},
                                                          {E::Move, 0, kLeftFinger + Vec2(0.0f, 10.0f)},
                                                          {E::Move, 1, kRightFinger + Vec2(0.0f, 20.0f)},
                                                          {E::Move, 0, kLeftFinger + Vec2(0.0f, 20.0f)},
                                                          {E::Move, 1, kRightFinger + Vec2(0.0f, 40.0f)},
                                                          {E::Move, 0, kLeftFinger + Vec2(0.0f, 40.0f)}}},
                                           TwoFingerCase{
                                               "a second finger only touching down on the other cheek",
                                               {{E::Down, 0, kBrushIcon},
                                                {E::Move, 0, kLeftFinger},
                                                {E::Down, 1, kRightFinger},
                                                {E::Move, 0, kLeftFinger + Vec2(0.0f, 20.0f)},
                                                {E::Move, 0, kLeftFinger + Vec2(0.0f, 40.0f)}}}),
                         [](const ::testing::TestParamInfo<TwoFingerCase>& param) {
                             return param.index == 0 ? std::string("BrushingApart")
                                                     : std::string("SecondFingerOnlyDown");
                         });

}  // namespace
}  // namespace spa_test
