// Touch down in the spa: the eye balls glance, the panel pages turn by their arrows, and a tool is
// picked up from the current page in a fixed order; the lift puts it back.

#include <string>
#include <vector>

#include "src/shell/GameState.h"
#include "tests/spa/SpaStage.h"

namespace spa_test {
namespace {

using engine::Vec2;

// The expected move of the eye balls from their home at (518, 296) for one touch. In the three
// rows below, its size on each axis is the touch divided by 200: (600, 300) gives 3 and 1.5, and
// (512, 200) gives 2.56 and 1.
struct GlanceCase {
    Vec2 touch;
    Vec2 shift;
};

class SpaGlance : public SpaTest, public ::testing::WithParamInterface<GlanceCase> {};

TEST_P(SpaGlance, EyeBallsGlanceTowardsTheTouchAndComeHomeOnTheLift) {
    const GlanceCase& c = GetParam();
    down(c.touch);
    Vec2 moved = spa()->eyeBallsSprite->position();
    EXPECT_FLOAT_EQ(moved.x, 518.0f + c.shift.x);
    EXPECT_FLOAT_EQ(moved.y, 296.0f + c.shift.y);
    up(c.touch);
    EXPECT_EQ(spa()->eyeBallsSprite->position(), Vec2(518.0f, 296.0f));
}

// The third touch is as high as the first, yet both of its signs are negative, so x and y turn
// over together. The change does not happen at the eye balls' own x of 518: a touch at x = 512
// still gives a positive shift.
INSTANTIATE_TEST_SUITE_P(Touches, SpaGlance,
                         ::testing::Values(GlanceCase{{600.0f, 300.0f}, {3.0f, 1.5f}},
                                           GlanceCase{{512.0f, 200.0f}, {2.56f, 1.0f}},
                                           GlanceCase{{100.0f, 300.0f}, {-0.5f, -1.5f}}));

// Neither finger is lifted before the check, so both shifts of 3 stand: 518 + 3 + 3 = 524. A
// glance worked out from home each time would stop at 521.
TEST_F(SpaTest, GlancesOfFingersDownTogetherAddUp) {
    stage().down(0, {600.0f, 300.0f});
    stage().down(1, {600.0f, 300.0f});
    EXPECT_FLOAT_EQ(spa()->eyeBallsSprite->position().x, 524.0f);
}

// What each page shows; every other page's pictures are at scale 0.
const std::vector<std::vector<std::string>> kPagePictures = {
    {"orangeLabel", "orangeBrushIcon", "orangeShowerIcon", "orangeTowelIcon"},
    {"pinkLabel", "pinkBrushIcon", "pinkShowerIcon", "pinkTowelIcon"},
    {"purpleLabel", "purpleBrushIcon", "purpleShowerIcon", "purpleTowelIcon"},
    {"trayIcon", "sliceIconLeft", "sliceIconRight", "removerIcon", "tweezersIcon"},
    {"steamerIcon", "darkCircleIcon", "noseStripIcon"},
};

// Goes from page 0 to page 4 and back by single taps. The pictures of all five pages are checked
// after each tap, so a picture left over from the page before fails the test just as a missing one
// does.
TEST_F(SpaTest, ArrowsTurnThroughAllFivePagesAndBack) {
    struct Turn {
        const char* arrow;
        int page;
        int nextOpacity, prevOpacity;
    };
    // Opacity 250 marks an arrow with no page to turn to: next on page 4, prev on page 0. On the
    // pages between, both arrows are at 255.
    const Turn turns[] = {
        {"nextArrow", 1, 255, 255}, {"nextArrow", 2, 255, 255}, {"nextArrow", 3, 255, 255},
        {"nextArrow", 4, 250, 255}, {"prevArrow", 3, 255, 255}, {"prevArrow", 2, 255, 255},
        {"prevArrow", 1, 255, 255}, {"prevArrow", 0, 255, 250},
    };
    int clicks = 0;
    for (const Turn& turn : turns) {
        tap(node(turn.arrow)->position());
        ++clicks;
        SCOPED_TRACE(std::string(turn.arrow) + " to page " + std::to_string(turn.page));
        EXPECT_EQ(spa()->panelPage, turn.page);
        EXPECT_EQ(spa()->nextArrow->opacity(), turn.nextOpacity);
        EXPECT_EQ(spa()->prevArrow->opacity(), turn.prevOpacity);
        // The recorded calls are counted from the boot on, so this holds only if each turn plays
        // the sound once and nothing played it before the first tap.
        EXPECT_EQ(int(effects("Button.mp3").size()), clicks);
        for (int page = 0; page < SPA_View::kPageCount; ++page)
            for (const std::string& name : kPagePictures[page])
                EXPECT_EQ(node(name)->scaleX(), page == turn.page ? 1.0f : 0.0f) << name;
    }
}

TEST_F(SpaTest, DisabledArrowsAreDeadAndSilent) {
    tap(at(40.0f, 41.0f));  // page 0: back is disabled
    EXPECT_EQ(spa()->panelPage, 0);
    turnToPage(4);
    // Counted after turnToPage, whose own four taps on the next arrow have already clicked.
    int clicks = int(effects("Button.mp3").size());
    tap(at(104.0f, 41.0f));
    EXPECT_EQ(spa()->panelPage, 4);
    EXPECT_EQ(int(effects("Button.mp3").size()), clicks);
    EXPECT_EQ(spa()->steamerIcon->scaleX(), 1.0f);
}

// Each row starts on the page where the row before it ended, so turnToPage has nothing to turn and
// the tap on the arrow is the only turn that a row makes. Keep that chain when adding rows.
TEST_F(SpaTest, TurningAPageParksTheHeldToolsOfThePageLeftAndNeverTheSlices) {
    struct Leave {
        int page;
        const char* arrow;
        std::vector<std::string> held;
    };
    const Leave leaves[] = {
        {0, "nextArrow", {"orangeBrushHeld", "orangeShowerHeld", "orangeTowelHeld"}},
        {1, "nextArrow", {"pinkBrushHeld", "pinkShowerHeld", "pinkTowelHeld"}},
        {2, "nextArrow", {"purpleBrushHeld", "purpleShowerHeld", "purpleTowelHeld"}},
        {3, "nextArrow", {"removerHeld", "tweezersHeld"}},
        {4, "prevArrow", {"steamerHeld", "darkCircleHeld", "noseStripHeld"}},
        {3, "prevArrow", {"removerHeld", "tweezersHeld"}},
    };
    const Vec2 onTheFace{500.0f, 500.0f};
    for (const Leave& leave : leaves) {
        turnToPage(leave.page);
        // The tools are placed after turnToPage, because a turn on the way would park them before
        // the tap under test.
        for (const std::string& name : leave.held) node(name)->setPosition(onTheFace);
        spa()->sliceLeft->setPosition(onTheFace);
        tap(node(leave.arrow)->position());
        SCOPED_TRACE("leaving page " + std::to_string(leave.page) + " by " + leave.arrow);
        // A page turn parks tools at y = 100000, while a lift parks them at y = 10000. The two
        // spots differ, so these checks also tell which of the two put a tool away.
        for (const std::string& name : leave.held)
            EXPECT_EQ(node(name)->position(), Vec2(10000.0f, 100000.0f)) << name;
        EXPECT_EQ(spa()->sliceLeft->position(), onTheFace);
    }
}

TEST_F(SpaTest, LeavingPageFourHidesTheNoseStripOnTheNose) {
    turnToPage(4);
    // The strip is shown by setting its scale directly, without playing the nose strip through;
    // only the effect of leaving the page is tested here.
    spa()->noseStripApplied->setScale(1.0f);
    tap(at(40.0f, 41.0f));
    EXPECT_EQ(spa()->noseStripApplied->scaleX(), 0.0f);
}

// One tool and the page, icon and held picture that belong to it; `tool` is the value expected in
// activeTool. The slices have no row, because a lift leaves them in hand and the checks after the
// lift would fail.
struct PickUp {
    int page;
    const char* icon;
    const char* held;
    int tool;
};

class SpaPickUp : public SpaTest, public ::testing::WithParamInterface<PickUp> {};

TEST_P(SpaPickUp, AnIconOfTheCurrentPageGivesItsToolThatFollowsTheFingerUntilTheLift) {
    const PickUp& c = GetParam();
    turnToPage(c.page);
    engine::Node* icon = node(c.icon);
    engine::Node* held = node(c.held);
    // Touching a little off the icon's own position shows that the held tool jumps to the finger
    // and not to where the icon stands.
    Vec2 touch = icon->position() + Vec2(2.0f, 3.0f);
    down(touch);
    EXPECT_EQ(spa()->activeTool, c.tool);
    EXPECT_EQ(held->position(), touch);
    // The nose strip is the one tool here whose icon stays on the panel while it is held; the
    // other icons go to scale 0 until the lift.
    bool iconStays = c.tool == SPA_View::kNoseStrip;
    EXPECT_EQ(icon->scaleX(), iconStays ? 1.0f : 0.0f);
    Vec2 dragged{800.0f, 600.0f};  // clear of the nose, the eyes and the masks
    move(dragged);
    EXPECT_EQ(held->position(), dragged);
    up(dragged);
    EXPECT_EQ(spa()->activeTool, SPA_View::kNoTool);
    EXPECT_EQ(icon->scaleX(), 1.0f);
    EXPECT_EQ(held->position(), Vec2(10000.0f, 10000.0f));
    // turnToPage has lifted the finger up to four times with no tool in hand. A count of 1
    // therefore also shows that those lifts stopped no effects.
    EXPECT_EQ(stopCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Tools, SpaPickUp,
                         ::testing::Values(PickUp{0, "orangeBrushIcon", "orangeBrushHeld", 1},
                                           PickUp{0, "orangeShowerIcon", "orangeShowerHeld", 2},
                                           PickUp{0, "orangeTowelIcon", "orangeTowelHeld", 3},
                                           PickUp{1, "pinkBrushIcon", "pinkBrushHeld", 4},
                                           PickUp{1, "pinkShowerIcon", "pinkShowerHeld", 5},
                                           PickUp{1, "pinkTowelIcon", "pinkTowelHeld", 6},
                                           PickUp{2, "purpleBrushIcon", "purpleBrushHeld", 7},
                                           PickUp{2, "purpleShowerIcon", "purpleShowerHeld", 8},
                                           PickUp{2, "purpleTowelIcon", "purpleTowelHeld", 9},
                                           PickUp{3, "removerIcon", "removerHeld", 11},
                                           PickUp{3, "tweezersIcon", "tweezersHeld", 12},
                                           PickUp{4, "steamerIcon", "steamerHeld", 13},
                                           PickUp{4, "darkCircleIcon", "darkCircleHeld", 14},
                                           PickUp{4, "noseStripIcon", "noseStripHeld", 15}));

TEST_F(SpaTest, AnIconsEdgeStillPicksItUp) {
    // The box is taken once, before any touch, since picking the towel up sets its icon to scale
    // 0.
    engine::Rect icon = spa()->orangeTowelIcon->boundingBox();
    struct Case {
        Vec2 touch;
        int tool;
    };
    // The far corner itself still counts as inside; half a unit further right does not. The lift
    // at the end of the first case puts the towel back, so the second starts with an empty hand.
    for (Case c : {Case{{icon.maxX(), icon.maxY()}, SPA_View::kOrangeTowel},
                   Case{{icon.maxX() + 0.5f, icon.midY()}, SPA_View::kNoTool}}) {
        down(c.touch);
        EXPECT_EQ(spa()->activeTool, c.tool) << c.touch.x << ", " << c.touch.y;
        up(c.touch);
    }
}

TEST_F(SpaTest, IconsOfOtherPagesCannotBePickedUp) {
    // The page 1 and 2 showers lie within two design units of page 0's, at scale 0.
    down(at(57.0f, 362.0f));
    EXPECT_EQ(spa()->activeTool, SPA_View::kOrangeShower);
    up(at(57.0f, 362.0f));
    tap(at(76.0f, 326.0f));  // the remover's place on page 3
    EXPECT_EQ(spa()->activeTool, SPA_View::kNoTool);
    EXPECT_EQ(spa()->removerIcon->scaleX(), 0.0f);
}

TEST_F(SpaTest, TheTrayGivesNothing) {
    // trayIcon is shown on this page beside the tools, but touching its place leaves the hand
    // empty.
    turnToPage(3);
    tap(at(72.0f, 479.0f));
    EXPECT_EQ(spa()->activeTool, SPA_View::kNoTool);
}

TEST_F(SpaTest, OnlyTheOrangeBrushBringsPoppedPimplesBack) {
    struct Case {
        int page;
        Vec2 icon;
        bool pimplesBack;
    };
    const Case cases[] = {
        {1, {73.0f, 474.0f}, false}, {2, {70.0f, 475.0f}, false}, {0, {75.0f, 470.0f}, true}};
    for (const Case& c : cases) {
        // The pimple is popped anew for each row, before the page turns. The pink and purple rows
        // therefore also show that going forward a page does not bring it back.
        spa()->pimples[2]->setScale(0.0f);
        turnToPage(c.page);
        tap(at(c.icon.x, c.icon.y));
        EXPECT_EQ(spa()->pimples[2]->scaleX(), c.pimplesBack ? 1.0f : 0.0f) << "page " << c.page;
    }
}

// A slice differs from the other tools: the lift neither puts it away nor stops the effects. While
// the left one is in hand, a tap on the right one's spot takes nothing, and the right slice stays
// parked.
TEST_F(SpaTest, OneSliceInHandKeepsTheOtherOnThePanel) {
    turnToPage(3);
    Vec2 leftSpot = at(42.0f, 516.0f), rightSpot = at(106.0f, 514.0f);
    down(leftSpot);
    EXPECT_EQ(spa()->activeTool, SPA_View::kSlice);
    EXPECT_TRUE(spa()->sliceLeftHeld);
    EXPECT_EQ(spa()->sliceLeft->position(), leftSpot);
    EXPECT_EQ(spa()->sliceIconLeft->scaleX(), 0.0f);
    move(at(200.0f, 600.0f));
    up(at(200.0f, 600.0f));
    EXPECT_EQ(spa()->activeTool, SPA_View::kSlice);  // a lift keeps the slice in hand
    EXPECT_EQ(stopCount(), 0);

    tap(rightSpot);
    EXPECT_FALSE(spa()->sliceRightHeld);
    EXPECT_EQ(spa()->sliceRight->position(), Vec2(10000.0f, 10000.0f));
    // The left spot is touched again with the slice already in hand: the slice comes back to the
    // finger there from wherever the earlier touches left it.
    down(leftSpot);
    EXPECT_EQ(spa()->sliceLeft->position(), leftSpot);
}

TEST_F(SpaTest, SliceSpotsGiveNothingOffPageThree) {
    tap(at(42.0f, 516.0f));
    EXPECT_FALSE(spa()->sliceLeftHeld);
    EXPECT_EQ(spa()->activeTool, SPA_View::kNoTool);
}

// The pick-up sets the icon to scale 0. Leaving the page and coming back sets it to 1 again,
// although sliceLeftHeld stays true throughout.
TEST_F(SpaTest, EnteringPageThreeShowsASliceIconWhoseSliceIsInHand) {
    turnToPage(3);
    tap(at(42.0f, 516.0f));
    turnToPage(2);
    turnToPage(3);
    EXPECT_TRUE(spa()->sliceLeftHeld);
    EXPECT_EQ(spa()->sliceIconLeft->scaleX(), 1.0f);
}

TEST_F(SpaTest, AToolPutAwayAfterItsPageWasTurnedWaitsForItsPage) {
    // A second finger turns the page while the first holds the orange towel.
    stage().down(0, at(75.0f, 151.0f));
    // Fingers are numbered through stage() because the fixture's down, move and up drive touch 0
    // only.
    stage().down(1, at(104.0f, 41.0f));
    stage().up(1, at(104.0f, 41.0f));
    stage().move(0, at(500.0f, 400.0f));
    stage().up(0, at(500.0f, 400.0f));
    EXPECT_EQ(spa()->panelPage, 1);
    // The lift puts the towel away while page 1 is showing, so its icon must wait at scale 0; the
    // turn back to page 0 is what shows it.
    EXPECT_EQ(spa()->orangeTowelIcon->scaleX(), 0.0f);  // not on the pink page
    tap(at(40.0f, 41.0f));
    EXPECT_EQ(spa()->orangeTowelIcon->scaleX(), 1.0f);
}

// Taking the shower puts the towel back at once, with the first finger still down: its icon
// returns and its held picture goes to the spot that a lift would use.
TEST_F(SpaTest, ASecondFingerTakingAToolSendsTheFirstToolBackToThePanel) {
    stage().down(0, at(75.0f, 151.0f));  // the towel
    stage().move(0, at(500.0f, 300.0f));
    stage().down(1, at(58.0f, 362.0f));  // the shower
    EXPECT_EQ(spa()->activeTool, SPA_View::kOrangeShower);
    EXPECT_EQ(spa()->orangeTowelIcon->scaleX(), 1.0f);
    EXPECT_EQ(spa()->orangeTowelHeld->position(), Vec2(10000.0f, 10000.0f));
    EXPECT_EQ(stopCount(), 0);  // only a lift stops the effects
}

}  // namespace
}  // namespace spa_test
