// The room's own touches, without drawing: the lens glance, taking up a tool by priority, painting
// moves with the tip offsets and the gap-free stroke, putting the tool down, cancel, and a category
// tap that strands a tool.

#include <cmath>

#include "src/shell/GameState.h"
#include "src/shell/PaintStroke.h"
#include "tests/makeup/MakeUpStage.h"

namespace makeup_test {
namespace {

using engine::Vec2;

// A point on the face, right of the bar and the lists and away from the overlay.
constexpr Vec2 kCheek{560.0f, 200.0f};

// A failed EXPECT_NEAR here reports this helper's own lines, so `what` is what tells the calls
// apart.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

struct Glance {
    Vec2 touch;
    Vec2 shift;
};

class LensGlance : public MakeUpTest, public ::testing::WithParamInterface<Glance> {};

// One touch shifts the lens by 1/200 of each touch coordinate: (600, 400) gives (3, 2). Shifts add
// up while fingers are down, yet the first lift brings the lens straight home, although finger 1
// is still down.
TEST_P(LensGlance, MovesByAFiveHundredthOfTheTouchAndHomeOnLift) {
    const Glance& g = GetParam();
    Vec2 home = at(700.0f, 288.0f);
    down(g.touch);
    expectNear(room()->eyeBallSprite->position(), home + g.shift, "glance");
    down(g.touch, 1);  // a second finger adds its own glance
    expectNear(room()->eyeBallSprite->position(), home + g.shift * 2.0f, "second glance");
    up(g.touch);
    expectNear(room()->eyeBallSprite->position(), home, "home on lift");
}

// Both parts of the shift change sign together: the touch at x 300 gives (-1.5, -2), while x 512
// still gives a positive (2.56, 0.5).
INSTANTIATE_TEST_SUITE_P(Touches, LensGlance,
                         ::testing::Values(Glance{{600.0f, 400.0f}, {3.0f, 2.0f}},
                                           Glance{{300.0f, 400.0f}, {-1.5f, -2.0f}},
                                           Glance{{512.0f, 100.0f}, {2.56f, 0.5f}}),
                         [](const ::testing::TestParamInfo<Glance>& param) {
                             // Names come from x alone, so a new row needs an x of its own: gtest
                             // requires unique names within a suite.
                             return "atX" + std::to_string(int(param.param.touch.x));
                         });

TEST_F(MakeUpTest, TheFirstArmedToolInPriorityOrderIsTakenUp) {
    MakeUp_View* r = room();
    pickItem(kEyebrow, 2);
    pickItem(kLips, 7);
    // A touch-down takes up one tool only and uses up its Chosen flag as it sets ToolActive. The
    // lipstick keeps its flag, and its icon stays hidden until its own turn has ended with a lift.
    down(kCheek);
    EXPECT_TRUE(r->eyebrowToolActive);
    EXPECT_FALSE(r->eyebrowChosen);
    EXPECT_TRUE(r->lipsChosen) << "lipstick waits for the next touch";
    EXPECT_FALSE(r->lipsToolActive);
    expectNear(r->eyebrowTool->position(), at(168.0f, 546.0f), "pick-up point");
    up(kCheek);
    EXPECT_FALSE(r->eyebrowToolActive);
    // Each tool has its own parking point, so these numbers can't be shared between tools. Near
    // 100000 neighbouring floats are about 0.008 apart, so the 0.01 tolerance allows barely one
    // step.
    expectNear(r->eyebrowTool->position(), at(100000.0f, 10000.0f), "eyebrow parking");
    EXPECT_TRUE(r->eyebrowToolIcon->isVisible());
    EXPECT_FALSE(r->lipsToolIcon->isVisible());

    down(kCheek);
    EXPECT_TRUE(r->lipsToolActive);
    EXPECT_FALSE(r->lipsChosen);
    up(kCheek);
    expectNear(r->lipsTool->position(), at(10000.0f, 10000.0f), "lipstick parking");
    EXPECT_TRUE(r->lipsToolIcon->isVisible());

    down(kCheek);
    EXPECT_FALSE(r->lipsToolActive) << "nothing armed: nothing taken up";
    up(kCheek);
}

TEST_F(MakeUpTest, PaintingFollowsTheFingerAndStampsAtTheTip) {
    // At this size the tip offset has to be scaled by sx and sy, where the tests at the default
    // size add it as it stands. The room is fetched after the boot so that the pointer belongs to
    // this one.
    boot({1280.0f, 720.0f});
    MakeUp_View* r = room();
    pickItem(kBlush, 3);
    down(kCheek);
    expectNear(r->blushTool->position(), at(168.0f, 546.0f),
               "shown at the pick-up point until the first move");
    EXPECT_FALSE(r->blushLayers[3]->isVisible());

    Vec2 finger = kCheek + Vec2(6.0f, 0.0f);
    move(finger);
    expectNear(r->blushTool->position(), finger, "under the finger");
    // Colours count from 1 and index the layers directly. The check covers all ten, so a second
    // layer left visible fails as well as a missing one.
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(r->blushLayers[size_t(n)]->isVisible(), n == 3) << n;
    Vec2 tip(40.0f * r->sx, 30.0f * r->sy);
    ASSERT_FALSE(r->brushStamps.empty());
    expectNear(r->brushStamps.back(), finger + tip, "last stamp at the tip");
    expectNear(r->brush->position(), finger + tip, "the brush stays at the last stamp");
    // moveTo leaves the start at the finger once the stamps are made, so start and end are equal
    // between moves.
    expectNear(r->strokeStart(), finger, "the next move starts here");
    expectNear(r->strokeEnd(), finger, "the finger now");

    // Changing the colour while painting switches the uncovered layer at the next move.
    SELECTED_BLUSH = 5;
    move(finger + Vec2(1.0f, 0.0f));
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(r->blushLayers[size_t(n)]->isVisible(), n == 5) << n;
    up(finger);
    EXPECT_TRUE(r->blushLayers[5]->isVisible()) << "the shown layer stays after the lift";
}

TEST_F(MakeUpTest, AFastMoveStampsAlongItsWholeSegment) {
    MakeUp_View* r = room();
    pickItem(kLips, 1);
    Vec2 tip(10.0f, 60.0f);
    // The spacing is half the brush's shorter side. The check for more than zero matters because
    // the count below divides by it.
    float spacing = shell::stampSpacing(r->brush->boundingBox().size);
    ASSERT_GT(spacing, 0.0f);

    down({600.0f, 100.0f});
    move({900.0f, 100.0f});  // the first move starts at the touch-down point
    // 300 units at a spacing of 12, say, need at least 25 stamps. The loop then measures every
    // gap, the first one from the touch-down point's tip.
    ASSERT_GE(r->brushStamps.size(), size_t(std::ceil(300.0f / spacing)));
    Vec2 previous = Vec2(600.0f, 100.0f) + tip;
    for (Vec2 centre : r->brushStamps) {
        EXPECT_LE(previous.distance(centre), spacing + 0.01f);
        EXPECT_NEAR(centre.y, 160.0f, 0.01f);
        previous = centre;
    }
    expectNear(r->brushStamps.back(), Vec2(900.0f, 100.0f) + tip, "ends at the finger's tip");

    move({900.0f, 300.0f});  // the next move starts where the finger was
    // brushStamps holds the stamps of the latest move only, so front() is the first stamp of this
    // move. It lies past the old finger position, which isn't stamped twice.
    Vec2 first = r->brushStamps.front();
    EXPECT_NEAR(first.x, 900.0f + tip.x, 0.01f);
    EXPECT_GT(first.y, 100.0f + tip.y);
    EXPECT_LE(first.y, 100.0f + tip.y + spacing + 0.01f) << "from the previous position";

    // A second finger's move paints from its own last position, not from the first finger's.
    down({650.0f, 500.0f}, 1);
    move({650.0f, 505.0f}, 1);
    // Finger 0 was last at (900, 300). Had the stroke begun at finger 1's (650, 505), the first
    // stamp would lie near x 660 instead of 910.
    move({900.0f, 310.0f}, 0);
    EXPECT_NEAR(r->brushStamps.front().x, 900.0f + tip.x, 0.01f) << "no stripe between the two fingers";
    up({900.0f, 310.0f}, 0);
    up({650.0f, 505.0f}, 1);
}

// A bad event (or a bad script) moving the finger to (1e8, 1e8), or beyond an int's count of
// stamps, costs the stamps that can lie on the screen and no more, and painting goes on.
TEST_F(MakeUpTest, AMoveFarOffTheScreenStampsOnlyWhatCanShow) {
    MakeUp_View* r = room();
    pickItem(kLips, 1);
    float spacing = shell::stampSpacing(r->brush->boundingBox().size);
    engine::Size screen = engine::Director::instance().visibleSize();
    // A straight path inside a rectangle is never longer than width plus height. The 4 * 200
    // widens the screen by 200 on each side, for stamps that are centred outside but may still
    // show.
    size_t mostOnScreen = size_t(std::ceil((screen.width + screen.height + 4.0f * 200.0f) / spacing));
    down({600.0f, 100.0f});
    // The moves are chained: the last one starts at (-3e10, 100) and runs level to x 600, so it
    // crosses 600 units of screen. That is where the lower bound after the loop comes from.
    for (Vec2 far : {Vec2{1e8f, 1e8f}, Vec2{-3e10f, 100.0f}, Vec2{600.0f, 100.0f}}) {
        move(far);
        EXPECT_LE(r->brushStamps.size(), mostOnScreen) << far.x << ", " << far.y;
    }
    EXPECT_GE(float(r->brushStamps.size()) * spacing, 600.0f)
        << "back from far off: the part on the screen is stamped";
    up({600.0f, 100.0f});
}

// The pick is spent at touch-down, not by the first stamp, so a plain tap uses it up. The brush is
// still at its off-screen place because only a move brings it in.
TEST_F(MakeUpTest, TouchDownAndLiftWithoutAMovePaintsNothingAndUsesThePickUp) {
    MakeUp_View* r = room();
    pickItem(kMascara, 4);
    down(kCheek);
    EXPECT_TRUE(r->mascaraToolActive);
    up(kCheek);
    EXPECT_TRUE(r->brushStamps.empty());
    EXPECT_EQ(r->brush->position(), (Vec2{100000.0f, 100000.0f}));
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(r->mascaraLayers[size_t(n)]->isVisible());
    expectNear(r->mascaraTool->position(), at(100000.0f, 100000.0f), "parked");
    down(kCheek);
    EXPECT_FALSE(r->mascaraToolActive) << "the colour must be picked again";
    up(kCheek);
}

// Cancel does none of the lift's work: the tool isn't parked, its flag stays set and the lens
// isn't sent home.
TEST_F(MakeUpTest, CancelLeavesTheToolActiveForTheNextTouch) {
    MakeUp_View* r = room();
    pickItem(kEyeshadow, 2);
    down(kCheek);
    move(kCheek + Vec2(5.0f, 5.0f));
    Vec2 lens = r->eyeBallSprite->position();
    stage().cancel(0, kCheek + Vec2(5.0f, 5.0f));
    stage().step(1);
    EXPECT_TRUE(r->eyeshadowToolActive);
    expectNear(r->eyeshadowTool->position(), kCheek + Vec2(5.0f, 5.0f), "stays on the face");
    expectNear(r->eyeBallSprite->position(), lens, "the lens stays where it glanced");

    // The colour is set directly, without pickItem, so nothing is armed. The next touch can paint
    // only because the tool is still active from before the cancel.
    SELECTED_EYESHADOW = 6;
    down({700.0f, 300.0f});
    move({710.0f, 300.0f});
    EXPECT_TRUE(r->eyeshadowLayers[6]->isVisible()) << "painting goes on without a new pick";
    expectNear(r->brushStamps.back(), Vec2(710.0f + 10.0f, 300.0f + 40.0f), "eye-shadow tip");
    up({710.0f, 300.0f});
    EXPECT_FALSE(r->eyeshadowToolActive);
}

TEST_F(MakeUpTest, ACategoryTapWhilePaintingStrandsTheTool) {
    MakeUp_View* r = room();
    pickItem(kLips, 3);
    down(kCheek);
    move(kCheek + Vec2(4.0f, 0.0f));
    ASSERT_TRUE(r->lipsToolActive);
    Vec2 stranded = r->lipsTool->position();
    Vec2 brushAt = r->brush->position();

    // A second finger taps the lipstick category again (still in view) while the first paints.
    engine::ui::Button* lips = r->categoryButtons[kLips];
    // The button's position is relative to the bar's scrolling inner container, so it must be
    // converted to screen coordinates. The check that follows makes sure that the point is inside
    // the bar's visible window.
    Vec2 lipsAt = r->categoryBar->innerContainer()->convertToWorldSpace(lips->position());
    ASSERT_TRUE(r->categoryBar->windowContains(lipsAt));
    stage().down(1, lipsAt);
    stage().step(1);
    stage().up(1, lipsAt);
    stage().step(1);
    // The first play belongs to pickItem, the second to this tap, which proves that the tap
    // reached the button.
    EXPECT_EQ(effectCount("Bottoms.mp3"), 2);
    // The category tap clears the active flag without parking the tool. Moves and the lift act
    // only on an active tool, so nothing moves it afterwards.
    EXPECT_FALSE(r->lipsToolActive);
    EXPECT_TRUE(r->lipsToolIcon->isVisible());

    move(kCheek + Vec2(40.0f, 0.0f));
    EXPECT_EQ(r->brush->position(), brushAt) << "further moves paint nothing";
    EXPECT_EQ(r->lipsTool->position(), stranded);
    up(kCheek + Vec2(40.0f, 0.0f));
    EXPECT_EQ(r->lipsTool->position(), stranded) << "the lift leaves it where it was";
}

// The touch on the gear reaches the room too, so one touch-down both locks the settings and takes
// up the armed blush. With no move there are no stamps, and the lift parks the tool as usual.
TEST_F(MakeUpTest, AGearTapWithAColourPickedAlsoTakesUpTheTool) {
    MakeUp_View* r = room();
    pickItem(kBlush, 1);
    Vec2 gear = r->settingButton->position();
    down(gear);
    EXPECT_TRUE(r->settingLocked);
    EXPECT_TRUE(r->blushToolActive);
    up(gear);
    EXPECT_FALSE(r->blushToolActive);
    expectNear(r->blushTool->position(), at(11000.0f, 1000.0f), "blush parking");
    EXPECT_TRUE(r->brushStamps.empty());
}

TEST_F(MakeUpTest, RefreshStartsAfreshButKeepsThePicks) {
    MakeUp_View* first = room();
    pickItem(kLips, 4);
    paint({650.0f, 40.0f}, {700.0f, 40.0f}, 4);
    ASSERT_TRUE(first->lipsLayers[4]->isVisible());
    down(first->settingButton->position());
    up(first->settingButton->position());
    stage().advance(0.8);
    Vec2 refresh = at(965.0f, 286.0f);
    down(refresh);
    up(refresh);
    // The extra 0.1 goes past the end of the fade, so room() returns the new room. From here
    // `first` is only compared, never dereferenced.
    stage().advance(engine::Director::kFadeSeconds + 0.1);
    MakeUp_View* fresh = room();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, first);
    // The picked colour is a global and outlives the room, while layers, armed flags and active
    // flags belong to the room and start again.
    EXPECT_EQ(SELECTED_LIPS, 4);
    EXPECT_FALSE(fresh->lipsLayers[4]->isVisible()) << "painted make-up is lost";
    EXPECT_FALSE(fresh->lipsChosen);
    EXPECT_FALSE(fresh->lipsToolActive);
}

TEST_F(MakeUpTest, EveryMoveIsLoggedWithOrWithoutATool) {
    down({300.0f, 200.0f});
    move({321.0f, 205.0f});
    up({321.0f, 205.0f});
    // The log line is written although nothing was picked, so it can't depend on an active tool.
    EXPECT_TRUE(stage().logged("POSX====321,POSY====205"));
    EXPECT_EQ(room()->brush->position(), (Vec2{100000.0f, 100000.0f})) << "no tool: nothing painted";
}

}  // namespace
}  // namespace makeup_test
