// Taking up a brush makes the mask canvas whole again by redrawing only the box the eraser went
// over since the last reset: texel for texel what a reset of the whole canvas draws (read back
// from the target), wherever the strokes went, and nothing at all when no stamp went in since.

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/RenderTexture.h"
#include "tests/spa/SpaStage.h"

namespace spa_test {
namespace {

using engine::Vec2;

const Vec2 kOrangeBrushIcon{75.0f, 470.0f};  // design point
const Vec2 kTip{60.0f, 40.0f};               // the eraser from the finger, at design scale

// Strokes since the last reset: each a drag of its own finger (touch 1, 2, ...) through its
// points, and eraser centres stamped straight into the canvas where no finger brings the brush.
struct ResetCase {
    const char* what;
    engine::Size size;
    std::vector<std::vector<Vec2>> strokes;  // screen points of the finger
    std::vector<Vec2> stamps;                // screen points of the eraser's centre
};
void PrintTo(const ResetCase& c, std::ostream* out) {
    *out << c.what;
}

class SpaCanvasReset : public SpaTest, public ::testing::WithParamInterface<ResetCase> {
  protected:
    std::vector<std::uint8_t> canvasTexels() {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(stage().readTarget(spa()->maskCanvas, rgba));
        return rgba;
    }
    // The canvas's alpha at a screen point (the canvas covers the screen texel for texel, rows
    // bottom up), clamped to the canvas.
    int alphaAt(const std::vector<std::uint8_t>& rgba, Vec2 point) const {
        int wide = spa()->maskCanvas->pixelsWide(), high = spa()->maskCanvas->pixelsHigh();
        int x = std::clamp(int(point.x), 0, wide - 1), y = std::clamp(int(point.y), 0, high - 1);
        return rgba[(std::size_t(high - 1 - y) * std::size_t(wide) + std::size_t(x)) * 4 + 3];
    }
    static int opened(const std::vector<std::uint8_t>& rgba) {
        int count = 0;
        for (std::size_t i = 3; i < rgba.size(); i += 4) count += rgba[i] != 255;
        return count;
    }
};

TEST_P(SpaCanvasReset, APickUpAfterStrokesLeavesTheCanvasAsAWholeResetWould) {
    const ResetCase& c = GetParam();
    boot(c.size, true);
    ASSERT_NE(spa()->maskCanvas, nullptr);
    down(at(kOrangeBrushIcon.x, kOrangeBrushIcon.y));
    ASSERT_EQ(spa()->activeTool, SPA_View::kOrangeBrush);
    int finger = 1;
    for (const std::vector<Vec2>& stroke : c.strokes) {
        stage().down(finger, stroke.front());
        for (Vec2 point : stroke) stage().move(finger, point);
        ++finger;
    }
    if (!c.stamps.empty()) {
        spa()->eraserStamps = c.stamps;
        spa()->drawTexture();
    }
    std::vector<std::uint8_t> stroked = canvasTexels();
    for (const std::vector<Vec2>& stroke : c.strokes)
        EXPECT_EQ(alphaAt(stroked, stroke.back() + kTip), 0) << c.what << ": a stroke that erased nothing";
    for (Vec2 stamp : c.stamps)
        EXPECT_EQ(alphaAt(stroked, stamp), 0) << c.what << ": a stamp that erased nothing";

    // Every finger lifted, and the brush taken up again.
    for (int lifted = finger - 1; lifted >= 1; --lifted) stage().up(lifted, c.strokes[lifted - 1].back());
    up(at(kOrangeBrushIcon.x, kOrangeBrushIcon.y));
    down(at(kOrangeBrushIcon.x, kOrangeBrushIcon.y));
    ASSERT_EQ(spa()->activeTool, SPA_View::kOrangeBrush);
    std::vector<std::uint8_t> pickedUp = canvasTexels();
    const engine::TargetCover& cover = spa()->maskCanvas->texture()->cover;
    EXPECT_TRUE(cover.opaque && cover.hole.isEmpty()) << c.what << ": the next pick-up would redraw again";

    // The same canvas reset whole: the Renderer made to forget where it is known to be opaque.
    spa()->maskCanvas->texture()->cover.opaque = false;
    spa()->clearTexture();
    std::vector<std::uint8_t> whole = canvasTexels();
    ASSERT_EQ(pickedUp.size(), whole.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) differing += pickedUp[i] != whole[i];
    EXPECT_EQ(differing, 0u) << c.what << ": bytes differing from a whole reset";
    EXPECT_EQ(opened(pickedUp), 0) << c.what;
    up(at(kOrangeBrushIcon.x, kOrangeBrushIcon.y));
}

// The orange mask lies over the middle of the face; the eraser stands 60 right of and 40 above
// the finger.
INSTANTIATE_TEST_SUITE_P(Strokes, SpaCanvasReset,
                         ::testing::Values(ResetCase{"a stroke across the face",
                                                     {1024.0f, 768.0f},
                                                     {{{380.0f, 330.0f}, {500.0f, 360.0f}, {640.0f, 395.0f}}},
                                                     {}},
                                           ResetCase{"two strokes far apart",
                                                     {1024.0f, 768.0f},
                                                     {{{380.0f, 450.0f}, {420.0f, 450.0f}},
                                                      {{600.0f, 200.0f}, {640.0f, 190.0f}}},
                                                     {}},
                                           ResetCase{"stamps over the canvas's corners and edge",
                                                     {1024.0f, 768.0f},
                                                     {},
                                                     {{0.0f, 0.0f}, {1023.5f, 767.5f}, {512.0f, 767.0f}}},
                                           ResetCase{"a stroke on a screen of odd size",
                                                     {1023.0f, 767.0f},
                                                     {{{381.0f, 331.0f}, {503.0f, 362.0f}}},
                                                     {{1.5f, 400.5f}}}));

// A fresh canvas has no hole: the first brush taken up draws nothing into it (the canvas
// painted all red beforehand stays all red).
TEST_F(SpaCanvasReset, APickUpWithNothingErasedSinceDrawsNothing) {
    boot({1024.0f, 768.0f}, true);
    ASSERT_NE(spa()->maskCanvas, nullptr);
    spa()->maskCanvas->clear(1.0f, 0.0f, 0.0f, 1.0f);
    down(at(kOrangeBrushIcon.x, kOrangeBrushIcon.y));
    ASSERT_EQ(spa()->activeTool, SPA_View::kOrangeBrush);
    up(at(kOrangeBrushIcon.x, kOrangeBrushIcon.y));
    down(at(kOrangeBrushIcon.x, kOrangeBrushIcon.y));  // once more, with no stroke between
    std::vector<std::uint8_t> rgba = canvasTexels();
    ASSERT_FALSE(rgba.empty());
    std::size_t notRed = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        notRed += !(rgba[i] == 255 && rgba[i + 1] == 0 && rgba[i + 2] == 0 && rgba[i + 3] == 255);
    EXPECT_EQ(notRed, 0u);
    up(at(kOrangeBrushIcon.x, kOrangeBrushIcon.y));
}

}  // namespace
}  // namespace spa_test
