// The spa as it stands after creation: the girl's face, the hidden masks under a canvas of the
// visible size, the marks, page 0 of the panel with its arrows, everything else out of sight.

#include <filesystem>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "src/shell/GameState.h"
#include "tests/spa/SpaStage.h"
#include "tests/support/TempFolder.h"

namespace spa_test {
namespace {

using engine::Sprite;
using engine::Vec2;

// Checks the starting state that the other tests build on: no tool, page 0, full dirt, dry drops
// and all pimples showing.
TEST_F(SpaTest, FreshSpaShowsTheDirtyFaceWithPageZeroAndNothingHeld) {
    SPA_View* view = spa();
    EXPECT_EQ(view->activeTool, SPA_View::kNoTool);
    EXPECT_EQ(view->panelPage, 0);
    EXPECT_TRUE(view->towelSoundArmed);
    // Four flags in one check: a failure says that one of them is set, but not which.
    EXPECT_FALSE(view->scrubSoundOn || view->showerSoundOn || view->pimplesCleared || view->noseStripDone);

    EXPECT_EQ(view->faceDirtSprite->opacity(), 255);
    EXPECT_EQ(view->darkCirclesSprite->opacity(), 255);
    EXPECT_EQ(view->noseDirtSprite->opacity(), 255);
    for (Sprite* mask : {view->orangeMask, view->pinkMask, view->purpleMask}) {
        EXPECT_FALSE(mask->isVisible());
        // Below the canvas at z 3. A brush stamp later raises a mask to 2, so 1 also means not yet
        // brushed.
        EXPECT_EQ(mask->localZOrder(), 1);
    }
    for (int i = 1; i <= SPA_View::kDropCount; ++i) EXPECT_EQ(view->drops[i]->opacity(), 0) << i;
    for (int i = 1; i <= SPA_View::kPimpleCount; ++i) EXPECT_EQ(view->pimples[i]->scaleX(), 1.0f) << i;

    EXPECT_EQ(view->nextArrow->opacity(), 255);
    // At page 0 the back arrow is slightly fainter than the next arrow, 250 against 255.
    EXPECT_EQ(view->prevArrow->opacity(), 250);
    EXPECT_EQ(view->orangeBrushIcon->scaleX(), 1.0f);
    EXPECT_EQ(view->pinkBrushIcon->scaleX(), 0.0f);
    EXPECT_EQ(view->noseStripIcon->scaleX(), 0.0f);
    EXPECT_EQ(view->noseStripApplied->scaleX(), 0.0f);
    EXPECT_EQ(view->orangeBrushHeld->position(), Vec2(10000.0f, 100000.0f));
    EXPECT_EQ(view->waterSpray->position(), Vec2(1000.0f, 10000.0f));
    EXPECT_EQ(view->steamPuff->position(), Vec2(1000.0f, 10000.0f));
    EXPECT_EQ(view->eraserBrush->position(), Vec2(100000.0f, 100000.0f));
    // With both blend factors zero, whatever the brush covers becomes zero, alpha included; that
    // is how it erases instead of painting.
    EXPECT_EQ(view->eraserBrush->blendFunc(), engine::BlendFunc::zeroZero());
    EXPECT_EQ(view->eraserBrush->localZOrder(), -1);
}

// Looking a node up by name must give the same object as the member. Array names count from 1, so
// "pimples[3]" is the member with index 3.
TEST_F(SpaTest, NodesCarryTheirMembersNamesWithTheGamesNumbering) {
    SPA_View* view = spa();
    EXPECT_EQ(node("pimples[3]"), view->pimples[3]);
    EXPECT_EQ(node("drops[7]"), view->drops[7]);
    EXPECT_EQ(node("hairsUp[2]"), view->hairsUp[2]);
    EXPECT_EQ(node("hairsDown[5]"), view->hairsDown[5]);
    EXPECT_EQ(node("maskCanvas"), view->maskCanvas);
    EXPECT_EQ(node("orangeBrushIcon"), view->orangeBrushIcon);
    EXPECT_EQ(node("noseStripApplied"), view->noseStripApplied);
    EXPECT_EQ(node("settingButton"), view->settingButton);
    EXPECT_EQ(view->pimples[3]->position(), Vec2(337.0f, 248.0f));
    // Drop 4 and pimple 4 share one place, so a tool passing there reaches both.
    EXPECT_EQ(view->drops[4]->position(), view->pimples[4]->position());
}

TEST_F(SpaTest, TheFacePictureIsTheChosenGirls) {
    // Has to be set before boot, because the face picture is chosen while the spa is created.
    Char_Select = 3;
    boot();
    EXPECT_EQ(spa()->faceSprite->pictureName(), "SPA_char_3.png");
}

// A visible size with the whole-point canvas and the scale factors it must lead to.
struct CanvasCase {
    engine::Size visible;
    int canvasWide, canvasHigh;
    float sx, sy;
};

class SpaCanvasSize : public SpaTest, public ::testing::WithParamInterface<CanvasCase> {};

// The second size has half a point of width. The canvas drops it and is 1280 wide, while sx keeps
// it as 1280.5 / 1024.
TEST_P(SpaCanvasSize, CanvasCoversTheVisibleAreaInWholePoints) {
    const CanvasCase& c = GetParam();
    boot(c.visible);
    SPA_View* view = spa();
    EXPECT_FLOAT_EQ(view->sx, c.sx);
    EXPECT_FLOAT_EQ(view->sy, c.sy);
    EXPECT_EQ(view->maskCanvas->pixelsWide(), c.canvasWide);
    EXPECT_EQ(view->maskCanvas->pixelsHigh(), c.canvasHigh);
    EXPECT_EQ(view->maskCanvas->localZOrder(), 3);
    // The design centre, scaled, is the middle of the visible area: 640.25 for a width of 1280.5,
    // even though the canvas is only 1280 wide.
    EXPECT_EQ(view->maskCanvas->position(), Vec2(512.0f * c.sx, 384.0f * c.sy));
    EXPECT_FLOAT_EQ(view->eraserBrush->scaleX(), 2.0f * c.sx);
    EXPECT_FLOAT_EQ(view->toolSensor->scaleY(), 1.45f * c.sy);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SpaCanvasSize,
    ::testing::Values(CanvasCase{{1024.0f, 768.0f}, 1024, 768, 1.0f, 1.0f},
                      CanvasCase{{1280.5f, 720.0f}, 1280, 720, 1280.5f / 1024.0f, 720.0f / 768.0f}));

// Runs one brush drag and one shower drag on an empty asset folder, to show that the treatments
// work on placeholders as well.
TEST_F(SpaTest, WithoutItsFilesTheSpaStillRunsOnPlaceholdersAndNamesEachMissingFile) {
    allowAssetFaults();  // every file is missing on purpose
    support::TempFolder empty("spa-no-assets");
    ASSERT_TRUE(empty.made());
    boot({1024.0f, 768.0f}, true, empty.path().string());
    down(at(75.0f, 470.0f));
    move(at(450.0f, 400.0f));
    up(at(450.0f, 400.0f));
    down(at(58.0f, 362.0f));
    move(at(450.0f, 400.0f));
    up(at(450.0f, 400.0f));
    // The brush showed the mask at 255 and the single shower move took off 3.
    EXPECT_EQ(spa()->orangeMask->opacity(), 252);
    EXPECT_TRUE(spa()->backgroundSprite->texture()->isPlaceholder());
    for (const char* file : {"SPA_BG.png", "Water_Shwer.plist", "Smoke.plist", "orange_mask.png"}) {
        int lines = 0;
        // Only lines that begin with the file name and a colon count. Exactly one is wanted, so
        // using a missing file again must not log it again.
        for (const std::string& line : stage().log())
            if (line.rfind(std::string(file) + ":", 0) == 0) ++lines;
        EXPECT_EQ(lines, 1) << file;
    }
}

// Samples at 0.5, 2.0 and 3.5 seconds. The last lies half a second into the second cycle and must
// match the first, which shows that the blink repeats.
TEST_F(SpaTest, ClosedEyesBlinkClosedForHalfOfEveryThreeSeconds) {
    Sprite* closedEyes = spa()->closedEyesSprite;
    stage().advance(0.5);
    EXPECT_FALSE(closedEyes->isVisible());
    stage().advance(1.5);
    EXPECT_TRUE(closedEyes->isVisible());
    stage().advance(1.5);
    EXPECT_FALSE(closedEyes->isVisible());
}

// The lock is probed on both sides of its end, at 0.45 and 0.55 seconds after the tap.
TEST_F(SpaTest, TheGearLocksForHalfASecond) {
    Vec2 gear = at(965.0f, 588.0f);
    tap(gear);
    EXPECT_TRUE(spa()->settingLocked);
    stage().advance(0.45);
    EXPECT_TRUE(spa()->settingLocked);
    stage().advance(0.1);
    EXPECT_FALSE(spa()->settingLocked);
    // Brings the total to 0.75 seconds, just past the 0.7 the drop-down needs.
    stage().advance(0.2);
    EXPECT_TRUE(spa()->settingOpen);  // the drop-down still takes 0.7 s to come alive
}

}  // namespace
}  // namespace spa_test
