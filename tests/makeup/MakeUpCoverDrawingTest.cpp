// The room drawn with the canvas hiding what lies under it (the renderer leaves out the face
// pictures and colour layers wherever the opaque cover hides them) is the room drawn the full way,
// byte for byte, through a whole painting session: strokes, a colour switched while painting,
// rebuilds that bake other cosmetics in, worn pictures above the canvas. And the cover is what
// that relies on: alpha exactly 1 wherever no stamp went, soft edges of the baked layers included.

#include <string>
#include <vector>

#include "engine/platform/headless/HeadlessView.h"
#include "engine/render/Texture.h"
#include "src/shell/GameState.h"
#include "tests/makeup/MakeUpStage.h"

namespace makeup_test {
namespace {

using engine::Vec2;

class CoverDrawing : public MakeUpTest {
  protected:
    void SetUp() override {
        MakeUpTest::SetUp();
        boot({1024.0f, 768.0f}, true);
    }

    // The screen drawn both ways: no byte may differ, and hiding must draw less.
    void expectDrawnAsInFull(const std::string& when) {
        engine::RenderTexture* canvas = room()->canvas;
        canvas->setHidesWhatLiesBelow(false);
        Frame fullWay = drawFrame();
        double fullPixels = view().device().counts().quadPixels;
        canvas->setHidesWhatLiesBelow(true);
        Frame hiding = drawFrame();
        double hidingPixels = view().device().counts().quadPixels;
        ASSERT_EQ(hiding.rgba.size(), fullWay.rgba.size());
        int differing = 0;
        for (std::size_t i = 0; i < hiding.rgba.size(); ++i) differing += hiding.rgba[i] != fullWay.rgba[i];
        EXPECT_EQ(differing, 0) << when << ": bytes differing";
        // The face pictures under the canvas are most of a screen.
        EXPECT_LT(hidingPixels, fullPixels - 0.5 * 1024.0 * 768.0) << when;
    }

    // Every canvas texel outside the hole the renderer knows of has alpha exactly 1.
    void expectOpaqueOutsideTheHole(const std::string& when) {
        const engine::TargetCover& cover = room()->canvas->texture()->cover;
        ASSERT_TRUE(cover.opaque) << when;
        Frame canvas = canvasContent();
        int translucent = 0;
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = 0; x < canvas.width; ++x) {
                bool inHole = float(x) + 1.0f > cover.hole.x0 &&
                              float(x)<cover.hole.x1&& float(y) + 1.0f> cover.hole.y0 &&
                              float(y) < cover.hole.y1;
                translucent += !inHole && canvas.at(x, y).a != 255;
            }
        }
        EXPECT_EQ(translucent, 0) << when;
    }
};

TEST_F(CoverDrawing, APaintingSessionIsDrawnExactlyAsInFull) {
    expectDrawnAsInFull("the bare face");
    expectOpaqueOutsideTheHole("the bare face");
    EXPECT_TRUE(room()->canvas->texture()->cover.hole.isEmpty());

    pickItem(kLips, 2);
    paint(at(600.0f, 40.0f), at(800.0f, 45.0f), 10);
    expectDrawnAsInFull("lipstick 2 on the lower lip");
    EXPECT_FALSE(room()->canvas->texture()->cover.hole.isEmpty());

    pickItem(kBlush, 3);
    paint(at(520.0f, 150.0f), at(600.0f, 170.0f), 6);
    expectDrawnAsInFull("blush on one cheek, lipstick baked in");

    // A colour switched while the finger paints: the earlier holes show the new colour too.
    pickItem(kEyeshadow, 5);
    down(at(600.0f, 280.0f));
    for (int i = 1; i <= 4; ++i) move(at(600.0f + 20.0f * float(i), 280.0f));
    SELECTED_EYESHADOW = 2;
    for (int i = 5; i <= 8; ++i) move(at(600.0f + 20.0f * float(i), 280.0f));
    expectDrawnAsInFull("eye shadow while its colour changes");
    up(at(760.0f, 280.0f));

    // Every other cosmetic shown and baked in whole by the lipstick's rebuild, soft edges and all.
    pickItem(kMascara, 4);
    paint(at(640.0f, 300.0f), at(760.0f, 300.0f), 5);
    pickItem(kEyebrow, 6);
    paint(at(620.0f, 280.0f), at(780.0f, 290.0f), 5);
    pickItem(kLips, 5);
    down(at(20.0f, 20.0f));
    expectOpaqueOutsideTheHole("every cosmetic baked in");
    EXPECT_TRUE(room()->canvas->texture()->cover.hole.isEmpty()) << "a rebuild closes every hole";
    expectDrawnAsInFull("every cosmetic baked in");
    for (int i = 1; i <= 6; ++i) move(at(20.0f + 120.0f * float(i), 20.0f + 60.0f * float(i)));
    up(at(740.0f, 380.0f));
    expectOpaqueOutsideTheHole("a long stroke over everything");
    expectDrawnAsInFull("a long stroke over everything");

    // Worn pictures lie above the canvas and are drawn as they are.
    pickItem(kHair, 4);
    pickItem(kEarring, 2);
    pickItem(kEyeball, 3);
    expectDrawnAsInFull("hair, earrings and lenses worn");
}

// A rebuild redraws only where the cover changes (the holes stamped since the last one, the layers
// baked in now or left out now): after each, the canvas is texel for texel the cover drawn whole.
TEST_F(CoverDrawing, ARebuildOfWhatChangedAloneGivesTheCoverDrawnWhole) {
    using Rebuild = void (MakeUp_View::*)();
    struct Step {
        const char* when;
        int category, colour;
        Vec2 from, to;  // design points of the stroke after the tool is taken up
        Rebuild rebuild;
    };
    // clang-format off
    const Step steps[] = {
        {"blush on the bare face",                 kBlush,     3, {520, 150}, {600, 170}, &MakeUp_View::clearTexture_Blush},
        {"eye shadow, the blush baked in",         kEyeshadow, 5, {600, 280}, {760, 280}, &MakeUp_View::clearTexture_Eyeshadow},
        {"lipstick, two cosmetics baked in",       kLips,      2, {600,  40}, {800,  45}, &MakeUp_View::clearTexture_Lips},
        {"lipstick again, its last colour baked",  kLips,      5, {620,  60}, {700,  60}, &MakeUp_View::clearTexture_Lips},
        {"blush again, its own colour left out",   kBlush,     6, {800, 150}, {880, 170}, &MakeUp_View::clearTexture_Blush},
        {"mascara",                                kMascara,   4, {640, 300}, {760, 300}, &MakeUp_View::clearTexture_Maskara},
        {"eyebrows, every other cosmetic baked in", kEyebrow,  6, {620, 370}, {780, 370}, &MakeUp_View::clearTexture_Eyebro},
        {"blush over the whole screen first",      kBlush,     2, {20,   20}, {1000, 740}, &MakeUp_View::clearTexture_Blush},
        {"eye shadow after it",                    kEyeshadow, 1, {600, 280}, {620, 280}, &MakeUp_View::clearTexture_Eyeshadow},
    };
    // clang-format on
    MakeUp_View* r = room();
    for (const Step& step : steps) {
        pickItem(step.category, step.colour);
        down(at(step.from.x, step.from.y));  // the tool taken up: the cover rebuilt
        std::vector<std::uint8_t> rebuilt, whole;
        ASSERT_TRUE(stage().readTarget(r->canvas, rebuilt));
        EXPECT_TRUE(r->canvas->texture()->cover.hole.isEmpty()) << step.when << ": every hole closed";
        r->canvas->texture()->cover.opaque = false;  // nothing known of the canvas: drawn whole
        (r->*step.rebuild)();
        ASSERT_TRUE(stage().readTarget(r->canvas, whole));
        ASSERT_EQ(rebuilt.size(), whole.size());
        int differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) differing += rebuilt[i] != whole[i];
        EXPECT_EQ(differing, 0) << step.when << ": bytes differing from the cover drawn whole";
        for (int i = 1; i <= 8; ++i)
            move(at(step.from.x + (step.to.x - step.from.x) * float(i) / 8.0f,
                    step.from.y + (step.to.y - step.from.y) * float(i) / 8.0f));
        up(at(step.to.x, step.to.y));
    }
    expectDrawnAsInFull("after the session");
}

// A room brought in by a fade (here its own refresh) paints its bare face in parts, at most one a
// frame and none in the frame that made the room, and shows it whole: texel for texel the cover of
// clearTexture made at once, and sealed from the first frame it shows.
TEST_F(CoverDrawing, ARoomBroughtInByAFadePaintsItsCoverInPartsAndShowsItWhole) {
    engine::Director& director = engine::Director::instance();
    director.replaceScene(MakeUp_View::createScene());
    engine::Scene* incoming = director.runningScene();
    MakeUp_View* fresh = room();
    ASSERT_NE(fresh->canvas, nullptr);
    int left = fresh->canvas->partsLeft();
    EXPECT_EQ(left, 4) << "made; cleared with the room; face and eye whites; lips, mascara, eyebrows";
    stage().step(1);  // the frame that made the room
    EXPECT_EQ(fresh->canvas->partsLeft(), left);
    while (director.shownScene() != incoming) {
        stage().step(1);
        int now = fresh->canvas->partsLeft();
        EXPECT_GE(now, left - 1) << "one part a frame";
        left = now;
    }
    EXPECT_EQ(left, 0) << "whole before the exchange";
    EXPECT_TRUE(fresh->canvas->texture()->cover.opaque);
    EXPECT_TRUE(fresh->canvas->texture()->cover.hole.isEmpty());
    stage().step(40);
    expectDrawnAsInFull("the room after its fade");

    std::vector<std::uint8_t> inParts, atOnce;
    ASSERT_TRUE(stage().readTarget(fresh->canvas, inParts));
    fresh->canvas->texture()->cover.opaque = false;  // nothing known of the canvas: painted whole
    fresh->clearTexture();
    ASSERT_TRUE(stage().readTarget(fresh->canvas, atOnce));
    ASSERT_EQ(inParts.size(), atOnce.size());
    EXPECT_TRUE(inParts == atOnce);
}

}  // namespace
}  // namespace makeup_test
