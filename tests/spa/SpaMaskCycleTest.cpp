// The mask cycle by its numbers: a brushed mask washes away in 85 steps of 3 and goes on the 86th,
// taking the face dirt with it; drops wet in 83 steps; the towel dries them; each treatment's loop
// starts at most once per drag and every lift stops all effects.

#include <algorithm>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "src/shell/GameState.h"
#include "tests/spa/SpaStage.h"

namespace spa_test {
namespace {

using engine::Vec2;

const Vec2 kOrangeBrushIcon{75.0f, 470.0f};
const Vec2 kOrangeShowerIcon{58.0f, 362.0f};
const Vec2 kOrangeTowelIcon{75.0f, 151.0f};
const Vec2 kPinkBrushIcon{73.0f, 474.0f};
const Vec2 kLeftCheek{420.0f, 180.0f};  // on the masks, away from every drop and pimple

class SpaMaskCycle : public SpaTest {
  protected:
    // Picks up the tool at `icon` (design point) and drags it over `points` (design), then lifts.
    void dragTool(Vec2 icon, std::initializer_list<Vec2> points) {
        down(at(icon.x, icon.y));
        Vec2 last = at(icon.x, icon.y);
        for (Vec2 p : points) move(last = at(p.x, p.y));
        up(last);
    }
    // One brush move over the mask: it is shown at full opacity.
    void brushOrange() { dragTool(kOrangeBrushIcon, {kLeftCheek}); }
    // Wash moves alternate between two nearby points around `where` (design).
    void washMove(Vec2 where, int n) { move(at(where.x + float(n % 2), where.y)); }
};

TEST_F(SpaMaskCycle, ABrushedMaskWashesAwayInEightySixStepsAndTakesTheDirt) {
    brushOrange();
    engine::Sprite* mask = spa()->orangeMask;
    ASSERT_TRUE(mask->isVisible());
    ASSERT_EQ(mask->opacity(), 255);
    ASSERT_EQ(mask->localZOrder(), 2);

    down(at(kOrangeShowerIcon.x, kOrangeShowerIcon.y));
    for (int step = 1; step <= 90; ++step) {
        washMove(kLeftCheek, step);
        SCOPED_TRACE("wash step " + std::to_string(step));
        if (step <= 85) {
            ASSERT_TRUE(mask->isVisible());
            ASSERT_EQ(mask->opacity(), 255 - 3 * step);
            ASSERT_EQ(spa()->faceDirtSprite->opacity(), 255);
        } else {
            ASSERT_FALSE(mask->isVisible());
            ASSERT_EQ(spa()->faceDirtSprite->opacity(), 0);
        }
    }
    up(at(kLeftCheek.x, kLeftCheek.y));
}

TEST_F(SpaMaskCycle, MasksWashOneAtATimeOrangeFirst) {
    brushOrange();
    turnToPage(1);
    dragTool(kPinkBrushIcon, {kLeftCheek});
    turnToPage(0);
    down(at(kOrangeShowerIcon.x, kOrangeShowerIcon.y));
    for (int step = 1; step <= 86; ++step) washMove(kLeftCheek, step);
    EXPECT_FALSE(spa()->orangeMask->isVisible());
    EXPECT_EQ(spa()->pinkMask->opacity(), 255);
    washMove(kLeftCheek, 87);
    EXPECT_EQ(spa()->pinkMask->opacity(), 252);
}

TEST_F(SpaMaskCycle, BrushingAWashedMaskShowsItAtFullOpacityAgain) {
    brushOrange();
    dragTool(kOrangeShowerIcon, {kLeftCheek, kLeftCheek + Vec2(1.0f, 0.0f)});
    EXPECT_EQ(spa()->orangeMask->opacity(), 249);
    brushOrange();
    EXPECT_EQ(spa()->orangeMask->opacity(), 255);
}

TEST_F(SpaMaskCycle, TheBrushHidesThePimplesUnderItsEraser) {
    Vec2 pimple9 = spa()->pimples[9]->position();
    Vec2 finger = pimple9 - Vec2(60.0f, 40.0f);
    ASSERT_TRUE(spa()->orangeMask->boundingBox().containsPoint(finger));
    down(at(kOrangeBrushIcon.x, kOrangeBrushIcon.y));
    move(finger);
    EXPECT_EQ(spa()->eraserBrush->position(), pimple9);
    EXPECT_EQ(spa()->pimples[9]->scaleX(), 0.0f);
    EXPECT_EQ(spa()->pimples[2]->scaleX(), 1.0f);
    EXPECT_EQ(spa()->orangeMask->localZOrder(), 2);
    up(finger);
}

// A bad event taking the brush to (1e8, 1e8) and back: the way back stamps only the part of it on
// the screen, not the hundred million points beyond.
TEST_F(SpaMaskCycle, ABrushComingBackFromFarOffStampsOnlyWhatCanShow) {
    down(at(kOrangeBrushIcon.x, kOrangeBrushIcon.y));
    move({1e8f, 1e8f});
    move(at(kLeftCheek.x, kLeftCheek.y));
    engine::Size eraser = spa()->eraserBrush->boundingBox().size;
    float spacing = std::min(eraser.width, eraser.height) / 2.0f;
    engine::Size screen = engine::Director::instance().visibleSize();
    ASSERT_GT(spacing, 0.0f);
    EXPECT_GT(spa()->eraserStamps.size(), 1u) << "the way across the screen is stamped";
    EXPECT_LE(float(spa()->eraserStamps.size()), (screen.width + screen.height + 4.0f * 300.0f) / spacing);
    up(at(kLeftCheek.x, kLeftCheek.y));
}

TEST_F(SpaMaskCycle, BrushOutsideItsMaskShowsTheMaskSilentlyAndStampsNothing) {
    // The mask's rectangle is only a guess of the placeholder's size; stay well outside it.
    Vec2 outside{900.0f, 700.0f};
    ASSERT_FALSE(spa()->orangeMask->boundingBox().containsPoint(at(outside.x, outside.y)));
    dragTool(kOrangeBrushIcon, {outside, outside + Vec2(2.0f, 0.0f)});
    EXPECT_TRUE(spa()->orangeMask->isVisible());
    EXPECT_EQ(spa()->orangeMask->localZOrder(), 1);  // no stamp raised it
    EXPECT_TRUE(effects("Scrubber.mp3").empty());
}

TEST_F(SpaMaskCycle, ADropIsFullyWetAfterEightyThreeStepsOverIt) {
    Vec2 drop1{417.0f, 428.0f};
    down(at(kOrangeShowerIcon.x, kOrangeShowerIcon.y));
    for (int step = 1; step <= 83; ++step) {
        washMove(drop1, step);
        int expected = step <= 82 ? 3 * step : 255;
        ASSERT_EQ(spa()->drops[1]->opacity(), expected) << "step " << step;
    }
    EXPECT_EQ(spa()->drops[7]->opacity(), 0);  // never reached
    up(at(drop1.x, drop1.y));
}

// Rectangles overlap with their edges included: a shower whose head just touches a drop's edge
// wets it, half a point further off it does not.
TEST_F(SpaMaskCycle, AShowerTouchingADropsEdgeWetsIt) {
    struct Case {
        float gap;
        int opacity;
    };
    for (Case c : {Case{0.0f, 3}, Case{0.5f, 0}}) {
        boot();
        engine::Rect drop = spa()->drops[1]->boundingBox();
        float headHalfWidth = spa()->wetSensor->boundingBox().size.width / 2.0f;
        Vec2 finger{drop.minX() - headHalfWidth - c.gap, drop.midY()};
        down(at(kOrangeShowerIcon.x, kOrangeShowerIcon.y));
        move(finger);
        EXPECT_EQ(spa()->wetSensor->boundingBox().maxX() + c.gap, drop.minX());
        EXPECT_EQ(spa()->drops[1]->opacity(), c.opacity) << "gap " << c.gap;
        up(finger);
    }
}

TEST_F(SpaMaskCycle, TheTowelDriesDropsButLeavesThePimpleBeneath) {
    Vec2 drop4{380.0f, 198.0f};
    spa()->drops[4]->setOpacity(200);
    spa()->pimples[4]->setScale(0.0f);
    dragTool(kOrangeTowelIcon, {drop4});
    EXPECT_EQ(spa()->drops[4]->opacity(), 0);
    EXPECT_EQ(spa()->pimples[4]->scaleX(), 0.0f);
}

TEST_F(SpaMaskCycle, TheShowerUncoversPimplesItPasses) {
    Vec2 pimple3{337.0f, 248.0f};
    spa()->pimples[3]->setScale(0.0f);
    spa()->pimples[8]->setScale(0.0f);
    dragTool(kOrangeShowerIcon, {pimple3});
    EXPECT_EQ(spa()->pimples[3]->scaleX(), 1.0f);
    EXPECT_EQ(spa()->pimples[8]->scaleX(), 0.0f);
}

TEST_F(SpaMaskCycle, TheShowerSprayFollowsFromAboveAndLeavesOnTheLift) {
    down(at(kOrangeShowerIcon.x, kOrangeShowerIcon.y));
    move({400.0f, 300.0f});
    EXPECT_EQ(spa()->waterSpray->position(), Vec2(400.0f, 400.0f));
    EXPECT_EQ(spa()->wetSensor->position(), Vec2(400.0f, 300.0f));
    up({400.0f, 300.0f});
    EXPECT_EQ(spa()->waterSpray->position(), Vec2(50000.0f, 5000.0f));
}

struct LoopCase {
    const char* name;
    Vec2 icon;
    const char* sound;
    const char* iconNode;
    const char* heldNode;
};

class SpaLoops : public SpaMaskCycle, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(SpaLoops, EachDragStartsItsLoopOnceAndTheLiftStopsAllEffects) {
    const LoopCase& c = GetParam();
    for (int drag = 1; drag <= 2; ++drag) {
        dragTool(c.icon, {kLeftCheek, kLeftCheek + Vec2(3.0f, 0.0f), kLeftCheek + Vec2(6.0f, 2.0f)});
        auto loops = effects(c.sound);
        ASSERT_EQ(int(loops.size()), drag);
        EXPECT_TRUE(loops.back().loop);
        EXPECT_EQ(stopCount(), drag);
        EXPECT_FALSE(spa()->scrubSoundOn || spa()->showerSoundOn);
        EXPECT_TRUE(spa()->towelSoundArmed);
    }
    // The stop comes after the loop it ends.
    const auto& calls = stage().audio().calls();
    EXPECT_EQ(calls.back().op, "stopAllEffects");
}

INSTANTIATE_TEST_SUITE_P(Tools, SpaLoops,
                         ::testing::Values(LoopCase{"brush", kOrangeBrushIcon, "Scrubber.mp3",
                                                    "orangeBrushIcon", "orangeBrushHeld"},
                                           LoopCase{"shower", kOrangeShowerIcon, "Shower.mp3",
                                                    "orangeShowerIcon", "orangeShowerHeld"},
                                           LoopCase{"towel", kOrangeTowelIcon, "towel rub.mp3",
                                                    "orangeTowelIcon", "orangeTowelHeld"}),
                         [](const auto& toolCase) { return std::string(toolCase.param.name); });

TEST_F(SpaMaskCycle, WithSoundOffNoLoopStartsAndEveryLiftStillStopsAllEffects) {
    MUSIC = 0;
    boot();
    down(at(kOrangeBrushIcon.x, kOrangeBrushIcon.y));
    move(at(kLeftCheek.x, kLeftCheek.y));
    EXPECT_FALSE(spa()->scrubSoundOn);
    up(at(kLeftCheek.x, kLeftCheek.y));
    down(at(kOrangeShowerIcon.x, kOrangeShowerIcon.y));
    move(at(kLeftCheek.x, kLeftCheek.y));
    EXPECT_FALSE(spa()->showerSoundOn);
    up(at(kLeftCheek.x, kLeftCheek.y));
    down(at(kOrangeTowelIcon.x, kOrangeTowelIcon.y));
    move(at(kLeftCheek.x, kLeftCheek.y));
    EXPECT_TRUE(spa()->towelSoundArmed);
    up(at(kLeftCheek.x, kLeftCheek.y));
    EXPECT_EQ(effectCount(), 0);
    EXPECT_EQ(stopCount(), 3);
    EXPECT_EQ(spa()->orangeMask->opacity(), 252);  // the treatments themselves still work
}

// A cancelled touch silences the treatment and lets the next drag start its loop again; the tool
// stays in hand where the finger was, and the next drag goes on with it.
TEST_P(SpaLoops, ACancelledDragStopsItsLoopAndKeepsTheToolForTheNextDrag) {
    const LoopCase& c = GetParam();
    down(at(c.icon.x, c.icon.y));
    int tool = spa()->activeTool;
    engine::Node* held = node(c.heldNode);
    engine::Node* icon = node(c.iconNode);
    Vec2 cheek = at(kLeftCheek.x, kLeftCheek.y);
    move(cheek);
    ASSERT_EQ(effects(c.sound).size(), 1u);
    Vec2 spray = spa()->waterSpray->position();
    Vec2 eyeBalls = spa()->eyeBallsSprite->position();

    stage().cancel(0, cheek);
    EXPECT_EQ(stopCount(), 1);
    EXPECT_FALSE(spa()->scrubSoundOn);
    EXPECT_FALSE(spa()->showerSoundOn);
    EXPECT_TRUE(spa()->towelSoundArmed);
    EXPECT_EQ(spa()->activeTool, tool);
    EXPECT_EQ(held->position(), cheek);
    EXPECT_EQ(icon->scaleX(), 0.0f);
    EXPECT_EQ(spa()->waterSpray->position(), spray);
    EXPECT_EQ(spa()->eyeBallsSprite->position(), eyeBalls);

    Vec2 next = cheek + Vec2(5.0f, 3.0f);
    down(next);
    move(next);
    EXPECT_EQ(held->position(), next);
    EXPECT_EQ(effects(c.sound).size(), 2u);
    up(next);
    EXPECT_EQ(stopCount(), 2);
    EXPECT_EQ(spa()->activeTool, SPA_View::kNoTool);
    EXPECT_EQ(icon->scaleX(), 1.0f);
}

TEST_F(SpaMaskCycle, ACancelWithoutAToolStopsTheEffectsAndChangesNothingElse) {
    down(at(300.0f, 300.0f));
    Vec2 eyeBalls = spa()->eyeBallsSprite->position();
    stage().cancel(0, at(300.0f, 300.0f));
    EXPECT_EQ(stopCount(), 1);
    EXPECT_EQ(spa()->activeTool, SPA_View::kNoTool);
    EXPECT_EQ(spa()->eyeBallsSprite->position(), eyeBalls);
}

TEST_F(SpaMaskCycle, EveryMoveIsLoggedWithOrWithoutATool) {
    down({300.0f, 300.0f});
    move({301.0f, 302.0f});
    up({301.0f, 302.0f});
    EXPECT_TRUE(stage().logged("POSX====301,POSY====302"));
}

}  // namespace
}  // namespace spa_test
