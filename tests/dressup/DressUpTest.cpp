// The dress-up room: its layout at creation, the tabs moving lists and marks, and the pickers
// (ended touches only, sound, shared integer, sparkle, worn picture).

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "src/screens/DressUp_View.h"
#include "src/shell/GameState.h"
#include "tests/dressup/ScreenTest.h"

namespace dressup_test {
namespace {

// Drives a freshly booted dress-up room with simulated touches and reads the result from its
// nodes, the shared integers, the effect count and the log. A tab tap brings in the item panel and
// one list and parks the other lists far off the screen; a tap on an item in that list then
// changes the worn picture, records the number and adds a sparkle. Tests therefore open a tab
// first, and scroll an item into view before they tap it.
class DressUpTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        view = boot<DressUp_View>();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // view unchecked.
        ASSERT_NE(view, nullptr);
    }
    // Categories run from 1 to 5 in the order bag, bracelet, dress, necklace, shoes, matching
    // tabMarks; place 0 is only a filler.
    engine::ui::ScrollView* list(int category) const {
        engine::ui::ScrollView* lists[] = {nullptr,           view->bagScroll,      view->braceletScroll,
                                           view->dressScroll, view->necklaceScroll, view->shoesScroll};
        return lists[category];
    }
    engine::Sprite* tab(int category) const {
        engine::Sprite* tabs[] = {nullptr,        view->bagTab,      view->braceletTab,
                                  view->dressTab, view->necklaceTab, view->shoesTab};
        return tabs[category];
    }
    int sparkles() const {
        // Counts by type among the room's direct children, so it also finds sparkles that
        // view->sparkle no longer points to.
        int count = 0;
        for (const engine::Node* child : view->children())
            if (dynamic_cast<const engine::ParticleSystem*>(child)) ++count;
        return count;
    }
    // Opens the dress list and brings dress n fully into view.
    engine::ui::Button* showDress(int n) {
        // The list is off the screen until its tab is tapped, so the tap comes before the
        // scrolling.
        tapNode(view->dressTab);
        EXPECT_TRUE(scrollIntoView(view->dressScroll, view->dressButtons[n]));
        return view->dressButtons[n];
    }
    DressUp_View* view = nullptr;
};

TEST_F(DressUpTest, AFreshRoomShowsNoListNoItemPanelAndNoMark) {
    EXPECT_EQ(view->itemPanel->position(), at(-500.0f, 383.0f));
    for (int k = 1; k <= DressUp_View::kCategoryCount; ++k) {
        // A closed list is not hidden but parked far above the screen.
        EXPECT_EQ(list(k)->position(), at(120.0f, 200000.0f));
        EXPECT_EQ(list(k)->localZOrder(), 25);
        EXPECT_EQ(view->tabMarks[k]->pictureName(), "Select_btn_1.png");
        EXPECT_EQ(view->tabMarks[k]->position(), tab(k)->position());
    }
    // Draw order among the z 0 children: room, face, panels, marks, tabs, clothes, hair.
    std::string order;
    // Adds the names in child order, so one string comparison checks the whole sequence. Children
    // with another z order, such as the lists at 25, are left out.
    for (const engine::Node* child : view->children()) {
        if (child->localZOrder() != 0) continue;
        for (const char* name : {"backgroundSprite", "bodySprite", "itemPanel", "tabPanel", "tabMarks[5]",
                                 "bagTab", "shoesTab", "bagSprite", "shoesSprite", "hairSprite"})
            if (child->name() == name) order += std::string(name) + " ";
    }
    EXPECT_EQ(
        order,
        "backgroundSprite bodySprite itemPanel tabPanel tabMarks[5] bagTab shoesTab bagSprite shoesSprite "
        "hairSprite ");
    EXPECT_EQ(view->dressButtons[12]->name(), "dressButtons[12]");
}

// Design y of every list after each tab tap, by the game's table.
TEST_F(DressUpTest, TabsMoveTheListsAndMarksAsTheTableSays) {
    constexpr float kOut1 = 2000000.0f, kOut2 = 200000.0f, kOut3 = 20000.0f;
    // The row is the tapped tab, the column the list; row 0 and column 0 are unused. After tab 3
    // the dress list is at 30, the bag list at 200000, the bracelet list at 20000 and the last two
    // at 2000000.
    const float listY[6][6] = {{},
                               {0, 30.0f, kOut1, kOut1, kOut1, kOut1},
                               {0, kOut2, 30.0f, kOut1, kOut1, kOut1},
                               {0, kOut2, kOut3, 30.0f, kOut1, kOut1},
                               {0, kOut2, kOut3, kOut1, 30.0f, kOut1},
                               {0, kOut2, kOut2, kOut1, kOut1, 30.0f}};
    // A mixed order, so that each row must follow from the tapped tab alone and not from stepping
    // through the tabs in turn.
    for (int tapped : {3, 1, 5, 2, 4}) {
        int before = effectCount("Bottoms.mp3");
        tapNode(tab(tapped));
        EXPECT_EQ(effectCount("Bottoms.mp3"), before + 1);
        EXPECT_EQ(view->itemPanel->position(), at(173.0f, 383.0f));
        for (int k = 1; k <= DressUp_View::kCategoryCount; ++k) {
            EXPECT_EQ(list(k)->position(), at(120.0f, listY[tapped][k])) << "tab " << tapped << " list " << k;
            EXPECT_EQ(view->tabMarks[k]->pictureName(),
                      k == tapped ? "Select_btn_2.png" : "Select_btn_1.png");
        }
    }
}

TEST_F(DressUpTest, TappingATabAgainKeepsTheListScrolled) {
    tapNode(view->bagTab);
    ASSERT_TRUE(scrollIntoView(view->bagScroll, view->bagButtons[10]));
    engine::Vec2 scrolled = view->bagScroll->innerContainerPosition();
    tapNode(view->shoesTab);
    tapNode(view->bagTab);
    // One sound for each of the three tab taps; the scrolling in between adds none.
    EXPECT_EQ(effectCount("Bottoms.mp3"), 3);
    EXPECT_EQ(view->bagScroll->innerContainerPosition(), scrolled);
    EXPECT_EQ(view->tabMarks[1]->pictureName(), "Select_btn_2.png");
}

TEST_F(DressUpTest, FingerMovesAreLoggedAndChangeNothing) {
    stage().down(0, at(600.0f, 300.0f));
    stage().step(1);
    // The fractions show that the log rounds and does not cut off: 612.4 becomes 612 and 287.6
    // becomes 288.
    stage().move(0, at(612.4f, 287.6f));
    stage().step(1);
    stage().up(0, at(612.4f, 287.6f));
    stage().step(1);
    EXPECT_TRUE(stage().logged("POSX====612,POSY====288"));
    EXPECT_EQ(effectCount(), 0);
    EXPECT_EQ(view->itemPanel->position(), at(-500.0f, 383.0f));
}

TEST_F(DressUpTest, ATabTapWhileTheDropDownIsLiveMakesItDeadAndSwitchesTheTab) {
    tap(at(965.0f, 588.0f));
    // Gives the drop-down time to open before its state is checked.
    wait(0.8);
    ASSERT_TRUE(view->settingOpen);
    // One tap does both jobs: it closes the drop-down and still reaches the tab.
    tapNode(view->necklaceTab);
    EXPECT_FALSE(view->settingOpen);
    EXPECT_EQ(view->necklaceScroll->position(), at(120.0f, 30.0f));
}

TEST_F(DressUpTest, ATapInsideTheShownListSwitchesNoTabAndLeavesTheOverlayAlone) {
    tap(at(965.0f, 588.0f));
    wait(0.8);
    tapNode(view->bagTab);  // makes the drop-down dead
    // The tab tap above has closed the drop-down, so it is opened a second time, now with the bag
    // list showing.
    tap(at(965.0f, 588.0f));
    wait(0.8);
    ASSERT_TRUE(view->settingOpen);
    engine::Rect window = onScreenWindow(view->bagScroll, stage().visibleSize().height);
    tap({window.maxX() - 2.0f, window.midY()});  // right of the buttons, inside the window
    EXPECT_TRUE(view->settingOpen);
    // The one sound belongs to the tab tap; the tap inside the list window added none.
    EXPECT_EQ(effectCount("Bottoms.mp3"), 1);
}

TEST_F(DressUpTest, APickDressesTheGirlRecordsTheChoiceAndSparklesOverHer) {
    engine::ui::Button* dress = showDress(3);
    tapNode(dress);
    EXPECT_EQ(SELECTED_DRESS, 3);
    EXPECT_EQ(view->dressSprite->pictureName(), "Use_Dress_3.png");
    EXPECT_TRUE(view->dressSprite->isVisible());
    EXPECT_EQ(view->dressSprite->position(), at(511.0f, 386.0f));
    EXPECT_EQ(effectCount("Dress.mp3"), 1);
    EXPECT_EQ(sparkles(), 1);
    ASSERT_NE(view->sparkle, nullptr);
    EXPECT_EQ(view->sparkle->position(), view->dressSprite->position());
    // Above the lists, which have z order 25, so they cannot cover the sparkle.
    EXPECT_EQ(view->sparkle->localZOrder(), 30);
}

TEST_F(DressUpTest, TheFirstBagPickShowsTheHiddenBag) {
    tapNode(view->bagTab);
    ASSERT_TRUE(scrollIntoView(view->bagScroll, view->bagButtons[6]));
    // The bag has a picture from the start but is hidden, so the pick must show it as well as
    // change it.
    EXPECT_FALSE(view->bagSprite->isVisible());
    tapNode(view->bagButtons[6]);
    EXPECT_TRUE(view->bagSprite->isVisible());
    EXPECT_EQ(view->bagSprite->pictureName(), "Use_Bag_6.png");
    EXPECT_EQ(SELECTED_BAG, 6);
    EXPECT_EQ(effectCount("Purse.mp3"), 1);
}

TEST_F(DressUpTest, SlidingOffAnItemBeforeLiftingChangesNothing) {
    engine::ui::Button* dress = showDress(4);
    engine::Rect box = screenBox(dress);
    engine::Vec2 centre{box.midX(), box.midY()};
    struct Slide {
        const char* what;
        engine::Vec2 to;
    };
    // Two ways to lose a press: past the button's right edge, and a 40 unit drag upwards that
    // turns into a scroll.
    const Slide slides[] = {
        {"sideways off the button", {box.maxX() + 30.0f, centre.y}},
        {"up into a scroll", {centre.x, centre.y + 40.0f}},
    };
    for (const Slide& slide : slides) {
        stage().down(0, centre);
        stage().step(1);
        stage().move(0, slide.to);
        stage().step(1);
        stage().up(0, slide.to);
        stage().step(1);
        // Still 0, so the lifted finger did not count as a pick.
        EXPECT_EQ(SELECTED_DRESS, 0) << slide.what;
        EXPECT_EQ(view->dressSprite->pictureName(), "Use_Dress_1.png") << slide.what;
        EXPECT_EQ(effectCount("Dress.mp3"), 0) << slide.what;
        EXPECT_EQ(sparkles(), 0) << slide.what;
        // The slide may have moved the list, so it gets time to settle; the button is then brought
        // back and measured again for the next slide.
        wait(0.5);
        ASSERT_TRUE(scrollIntoView(view->dressScroll, dress));
        box = screenBox(dress);
        centre = {box.midX(), box.midY()};
    }
}

TEST_F(DressUpTest, WithSoundOffAPickWorksSilently) {
    MUSIC = 0;
    tapNode(view->shoesTab);
    ASSERT_TRUE(scrollIntoView(view->shoesScroll, view->shoesButtons[9]));
    tapNode(view->shoesButtons[9]);
    EXPECT_EQ(SELECTED_SHOES, 9);
    EXPECT_TRUE(view->shoesSprite->isVisible());
    // Counts every effect, so both the tab tap and the pick have to stay silent.
    EXPECT_EQ(effectCount(), 0);
}

TEST_F(DressUpTest, TenPicksLeaveTenSparklesAndOnlyTheLastIsKept) {
    engine::ui::Button* dress = showDress(5);
    // The ten picks follow quickly, so no earlier sparkle has finished and all ten are still in
    // the room.
    for (int pick = 0; pick < 10; ++pick) tapNode(dress);
    EXPECT_EQ(sparkles(), 10);
    EXPECT_EQ(effectCount("Dress.mp3"), 10);
    EXPECT_EQ(stage().find("sparkle"), view->sparkle);
    engine::ParticleSystem* last = view->sparkle;
    // The sparkle that is kept is the newest child; the nine before it stay in the room without a
    // pointer in the view.
    EXPECT_EQ(view->children().back(), last);
}

TEST_F(DressUpTest, EarlierSparklesLeaveTheRoomOnceTheyShowNothingAndTheLatestStays) {
    engine::ui::Button* dress = showDress(5);
    for (int pick = 0; pick < 10; ++pick) tapNode(dress);
    engine::ParticleSystem* last = view->sparkle;
    stage().advance(0.1);
    EXPECT_EQ(sparkles(), 10) << "still sparkling";
    // Long enough for all particles to die. Nine sparkles leave, while the latest stays with no
    // particles, so view->sparkle remains valid.
    stage().advance(3.0);
    EXPECT_EQ(sparkles(), 1) << "the finished ones are gone";
    EXPECT_EQ(view->sparkle, last);
    EXPECT_EQ(stage().find("sparkle"), last);
    EXPECT_EQ(last->particleCount(), 0);
    tapNode(dress);
    // The pick removes the finished sparkle at once, so from here on last may only be compared,
    // not followed.
    EXPECT_NE(view->sparkle, last);
    EXPECT_EQ(sparkles(), 1) << "the next pick sparkles; the finished one before it goes at once";
    // A new sparkle needs some running time before it has particles to count.
    stage().advance(0.1);
    EXPECT_GT(view->sparkle->particleCount(), 0);
}

}  // namespace
}  // namespace dressup_test
