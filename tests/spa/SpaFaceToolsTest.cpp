// The face tools of pages 3 and 4 by their numbers: slices land and slide off, the remover pops
// what lies under its tip (again and again), the tweezers pluck by hair row, the dark circles fade
// to 48 and no lower, the nose strip cleans at once and is used up.

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "tests/spa/SpaStage.h"

namespace spa_test {
namespace {

using engine::Vec2;

// Shared helpers for the tool tests. Places are often compared with plain numbers, which works
// because the spa runs at scale 1 here: a pimple nobody has touched has scaleX 1.
class SpaFaceTools : public SpaTest {
  protected:
    // Picks up the tool whose icon is at the design point `icon` on `page`.
    void pickUp(int page, Vec2 icon) {
        // The page has to be turned first, since the icons of pages 3 and 4 stand at scale 0 after
        // creation. The finger is still down on return, so the test goes on with move and lifts by
        // itself.
        turnToPage(page);
        down(at(icon.x, icon.y));
    }
    // Counts the bursts recorded so far in the test, not those of the last move.
    int bursts() { return int(effects("Pimple Burst.mp3").size()); }
};

// These icon places are design points and repeat the rows of the creation table; moving an icon
// means changing both.
const Vec2 kRemoverIcon{76.0f, 326.0f};
const Vec2 kTweezersIcon{71.0f, 152.0f};
const Vec2 kSteamerIcon{70.0f, 509.0f};
const Vec2 kDarkCircleIcon{73.0f, 321.0f};
const Vec2 kNoseStripIcon{66.0f, 147.0f};
// Offset from the finger to the working tip. To bring the tip onto a target, the tests move the
// finger to target minus tip.
const Vec2 kRemoverTip{-65.0f, 85.0f};
const Vec2 kTweezersTip{-100.0f, 10.0f};

// The sensor carries the offset, 600 - 65 = 535 and 300 + 85 = 385, while the held picture stays
// exactly at the finger.
TEST_F(SpaFaceTools, TheRemoverTipSitsAboveAndLeftOfTheFinger) {
    pickUp(3, kRemoverIcon);
    move({600.0f, 300.0f});
    EXPECT_EQ(spa()->toolSensor->position(), Vec2(535.0f, 385.0f));
    EXPECT_EQ(spa()->removerHeld->position(), Vec2(600.0f, 300.0f));
}

TEST_F(SpaFaceTools, TwoPimplesUnderTheTipPopTogetherWithTwoBursts) {
    Vec2 pimple4 = spa()->pimples[4]->position();
    // Four points apart is close enough for one tip to reach both pimples; pimple 1, left where it
    // was, shows that the pop stays local.
    spa()->pimples[9]->setPosition(pimple4 + Vec2(4.0f, 0.0f));
    pickUp(3, kRemoverIcon);
    move(pimple4 - kRemoverTip);
    EXPECT_EQ(spa()->pimples[4]->scaleX(), 0.0f);
    EXPECT_EQ(spa()->pimples[9]->scaleX(), 0.0f);
    EXPECT_EQ(spa()->pimples[1]->scaleX(), 1.0f);
    EXPECT_EQ(bursts(), 2);
    EXPECT_FALSE(spa()->pimplesCleared);
}

// Popping only shrinks the pimple to scale 0. It remains a target, so five moves over it give five
// bursts.
TEST_F(SpaFaceTools, APoppedPimpleBurstsAgainOnEveryMoveOverIt) {
    Vec2 pimple1 = spa()->pimples[1]->position();
    pickUp(3, kRemoverIcon);
    for (int step = 0; step < 5; ++step) move(pimple1 - kRemoverTip + Vec2(float(step), 0.0f));
    EXPECT_EQ(bursts(), 5);
    up(pimple1);
    EXPECT_EQ(stopCount(), 1);
}

// One move that pops all ten sets pimplesCleared, and from then on nothing brings a pimple back.
// The next test reaches ten popped pimples one move at a time and gets no such flag.
TEST_F(SpaFaceTools, TenAtOnceClearThePimplesForGood) {
    Vec2 spot{500.0f, 150.0f};
    for (int i = 1; i <= SPA_View::kPimpleCount; ++i) spa()->pimples[i]->setPosition(spot);
    pickUp(3, kRemoverIcon);
    move(spot - kRemoverTip);
    up(spot - kRemoverTip);
    EXPECT_EQ(bursts(), 10);
    ASSERT_TRUE(spa()->pimplesCleared);

    // Neither the shower, nor the orange brush, nor a washed-off mask brings one back.
    turnToPage(0);
    down(at(75.0f, 470.0f));
    move(spot);
    up(spot);
    down(at(58.0f, 362.0f));
    // Ninety moves are more than the 86 that wash a brushed mask off, so the mask is surely gone
    // before the pimples are checked.
    for (int step = 0; step < 90; ++step) move(spot + Vec2(float(step % 2), 0.0f));
    up(spot);
    EXPECT_FALSE(spa()->orangeMask->isVisible());
    for (int i = 1; i <= SPA_View::kPimpleCount; ++i) EXPECT_EQ(spa()->pimples[i]->scaleX(), 0.0f) << i;
}

TEST_F(SpaFaceTools, PimplesPoppedOneByOneComeBackUnderTheShower) {
    pickUp(3, kRemoverIcon);
    for (int i = 1; i <= SPA_View::kPimpleCount; ++i) move(spa()->pimples[i]->position() - kRemoverTip);
    up({500.0f, 500.0f});
    EXPECT_FALSE(spa()->pimplesCleared);
    turnToPage(0);
    down(at(58.0f, 362.0f));
    // No tip is subtracted here: the shower works at the finger itself.
    move(spa()->pimples[3]->position());
    EXPECT_EQ(spa()->pimples[3]->scaleX(), 1.0f);
}

struct PluckCase {
    // Serves only as the test's name suffix, where googletest allows no brackets; the hair itself
    // is chosen by the row flag and the index.
    const char* hair;
    bool down;  // the hairs of the lower row pluck with a sound
    int index;
};

class SpaPluck : public SpaFaceTools, public ::testing::WithParamInterface<PluckCase> {};

TEST_P(SpaPluck, TweezersPluckAHairAndPinch) {
    const PluckCase& c = GetParam();
    engine::Sprite* hair = c.down ? spa()->hairsDown[c.index] : spa()->hairsUp[c.index];
    Vec2 start = hair->position();
    pickUp(3, kTweezersIcon);
    move(start - kTweezersTip);
    EXPECT_EQ(spa()->toolSensor->position(), start);
    EXPECT_EQ(int(effects("Twizzer.mp3").size()), c.down ? 1 : 0);
    EXPECT_EQ(spa()->tweezersHeld->pictureName(), "use_puker2.png");
    // The pinched picture lasts less than a quarter of a second, then the open tweezers return.
    stage().advance(0.25);
    EXPECT_EQ(spa()->tweezersHeld->pictureName(), "use_puker1.png");
    // By now the hair has finished its fall of 400 points, straight down.
    stage().advance(3.0);
    EXPECT_NEAR(hair->position().y, start.y - 400.0f, 0.01f);
    EXPECT_FLOAT_EQ(hair->position().x, start.x);
}

INSTANTIATE_TEST_SUITE_P(Hairs, SpaPluck,
                         ::testing::Values(PluckCase{"hairsDown2", true, 2}, PluckCase{"hairsUp5", false, 5}),
                         [](const auto& hairCase) { return std::string(hairCase.param.hair); });

// A hair already falling can be plucked again: the second move adds another 400 points to the
// first, 800 in all.
TEST_F(SpaFaceTools, AHairKeptUnderTheTipSpeedsAway) {
    Vec2 start = spa()->hairsUp[5]->position();
    pickUp(3, kTweezersIcon);
    move(start - kTweezersTip);
    move(start - kTweezersTip + Vec2(1.0f, 0.0f));
    stage().advance(3.0);
    EXPECT_NEAR(spa()->hairsUp[5]->position().y, start.y - 800.0f, 0.01f);
}

TEST_F(SpaFaceTools, DarkCirclesFadeToFortyEightAndNoLower) {
    pickUp(4, kDarkCircleIcon);
    Vec2 circles = spa()->darkCirclesSprite->position();
    for (int step = 1; step <= 70; ++step) {
        move(circles + Vec2(float(step % 2), 0.0f));
        // Each move takes 3 off: 255 - 3 * 69 = 48, and the 70th move leaves it there.
        int expected = step <= 69 ? 255 - 3 * step : 48;
        ASSERT_EQ(spa()->darkCirclesSprite->opacity(), expected) << "move " << step;
    }
}

TEST_F(SpaFaceTools, TheSteamerSteamsWhereItIsHeldAndChangesNothing) {
    pickUp(4, kSteamerIcon);
    move({500.0f, 300.0f});
    EXPECT_EQ(spa()->steamPuff->position(), Vec2(500.0f, 300.0f));
    EXPECT_EQ(spa()->steamerHeld->position(), Vec2(500.0f, 300.0f));
    EXPECT_EQ(spa()->faceDirtSprite->opacity(), 255);
    up({500.0f, 300.0f});
    EXPECT_EQ(spa()->steamPuff->position(), Vec2(10000.0f, 100000.0f));
    EXPECT_EQ(spa()->steamerIcon->scaleX(), 1.0f);
}

TEST_F(SpaFaceTools, ALaidNoseStripCleansAtOnceSlidesOffAndIsUsedUp) {
    pickUp(4, kNoseStripIcon);
    // Reaching the nose is enough. The strip is laid during the move, so the checks below hold
    // before the finger lifts.
    move(at(518.0f, 202.0f));
    EXPECT_TRUE(spa()->noseStripDone);
    EXPECT_EQ(spa()->noseDirtSprite->opacity(), 0);
    EXPECT_EQ(spa()->noseStripApplied->scaleX(), 1.0f);
    EXPECT_EQ(spa()->noseStripHeld->scaleX(), 0.0f);
    up(at(518.0f, 202.0f));
    EXPECT_EQ(spa()->noseStripHeld->position(), Vec2(10000.0f, 10000.0f));

    // The strip rests for about two seconds: still in place at 1.9 s, below the screen by 3.1 s.
    stage().advance(1.9);
    EXPECT_EQ(spa()->noseStripApplied->position(), Vec2(528.0f, 218.0f));
    stage().advance(1.2);
    EXPECT_EQ(spa()->noseStripApplied->position(), Vec2(384.0f, -200.0f));

    down(at(kNoseStripIcon.x, kNoseStripIcon.y));
    // The icon is back in sight, yet touching it picks up nothing once noseStripDone is set.
    EXPECT_EQ(spa()->activeTool, SPA_View::kNoTool);
    EXPECT_EQ(spa()->noseStripIcon->scaleX(), 1.0f);
}

TEST_F(SpaFaceTools, ANoseStripDroppedShortCanBePickedUpAgain) {
    pickUp(4, kNoseStripIcon);
    move({800.0f, 600.0f});
    up({800.0f, 600.0f});
    EXPECT_FALSE(spa()->noseStripDone);
    EXPECT_EQ(spa()->noseDirtSprite->opacity(), 255);
    down(at(kNoseStripIcon.x, kNoseStripIcon.y));
    EXPECT_EQ(spa()->activeTool, SPA_View::kNoseStrip);
}

TEST_F(SpaFaceTools, ASliceLandsOnItsEyeLiesTwoSecondsAndSlidesOff) {
    turnToPage(3);
    down(at(42.0f, 516.0f));
    move({250.0f, 450.0f});
    EXPECT_EQ(spa()->sliceLeft->position(), Vec2(250.0f, 450.0f));
    // Reaching the eye spot at (409, 296) lays the slice, which snaps to its own resting place at
    // (402, 310) and leaves the hand.
    move(at(409.0f, 296.0f));
    EXPECT_FALSE(spa()->sliceLeftHeld);
    EXPECT_EQ(spa()->sliceLeft->position(), Vec2(402.0f, 310.0f));
    move({300.0f, 300.0f});  // with no slice in hand the move changes nothing
    EXPECT_EQ(spa()->sliceLeft->position(), Vec2(402.0f, 310.0f));
    up({300.0f, 300.0f});
    // The lift does not reset the tool, even though the slice has been laid.
    EXPECT_EQ(spa()->activeTool, SPA_View::kSlice);
    stage().advance(1.9);
    EXPECT_EQ(spa()->sliceLeft->position(), Vec2(402.0f, 310.0f));
    stage().advance(1.2);
    EXPECT_EQ(spa()->sliceLeft->position(), Vec2(310.0f, -200.0f));
}

// A lift away from the eye does not drop the slice. Touching down elsewhere leaves it where it
// was, and the next move brings it to the finger.
TEST_F(SpaFaceTools, ASliceStillInHandFollowsTheNextDragAnywhere) {
    turnToPage(3);
    down(at(106.0f, 514.0f));
    move({300.0f, 620.0f});
    up({300.0f, 620.0f});
    down({450.0f, 150.0f});  // the cheek: nothing to pick up there
    EXPECT_EQ(spa()->sliceRight->position(), Vec2(300.0f, 620.0f));
    move({460.0f, 160.0f});
    EXPECT_EQ(spa()->sliceRight->position(), Vec2(460.0f, 160.0f));
    move(at(618.0f, 293.0f));
    EXPECT_EQ(spa()->sliceRight->position(), Vec2(628.0f, 296.0f));
}

TEST_F(SpaFaceTools, ASlicePickedUpWhileSlidingOffStaysInTheHand) {
    turnToPage(3);
    down(at(42.0f, 516.0f));
    move(at(409.0f, 296.0f));
    up(at(409.0f, 296.0f));
    stage().advance(2.5);  // sliding off now
    down(at(42.0f, 516.0f));
    move({250.0f, 450.0f});
    // Long enough for the interrupted slide to have ended, so a slice still at the finger shows
    // that picking it up stopped the slide.
    stage().advance(1.0);
    EXPECT_EQ(spa()->sliceLeft->position(), Vec2(250.0f, 450.0f));
    move(at(409.0f, 296.0f));
    stage().advance(1.9);  // laid again: a full two seconds on the eye
    EXPECT_EQ(spa()->sliceLeft->position(), Vec2(402.0f, 310.0f));
}

}  // namespace
}  // namespace spa_test
