// The photo studio: layout, the backdrop chooser (bounds, re-opening at backdrop 1, covering the
// overlay without blocking it) and the share through the bridge.

#include <string>
#include <vector>

#include "src/screens/DressUp_View.h"
#include "src/screens/Photo_View.h"
#include "src/shell/GameState.h"
#include "src/shell/StoreLink.h"
#include "tests/dressup/ScreenTest.h"

namespace dressup_test {
namespace {

// The tests and helpers share one pointer to the running Photo_View, so a test that boots again
// has to store the new screen in it before it calls a helper.
class PhotoTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        view = boot<Photo_View>();
        ASSERT_NE(view, nullptr);
    }
    // The chooser's four nodes stay visible all the time, so shown or hidden is told from scale
    // alone: the view's own sx and sy when shown, exactly zero when hidden. A node between the
    // two, or a mix of shown and hidden nodes, fails the test here, and a mix returns false.
    bool chooserShown() const {
        bool all = true, none = true;
        for (const engine::Sprite* sprite :
             {view->dimmer, view->backdropPreview, view->nextButton, view->previousButton}) {
            bool shown = sprite->scaleX() == view->sx && sprite->scaleY() == view->sy;
            bool hidden = sprite->scaleX() == 0.0f && sprite->scaleY() == 0.0f;
            EXPECT_TRUE(shown || hidden);
            EXPECT_TRUE(sprite->isVisible());
            all = all && shown;
            none = none && hidden;
        }
        EXPECT_TRUE(all || none);
        return all;
    }
    // A failed ASSERT leaves only this helper, and the test that called it carries on.
    void openChooser() {
        tapNode(view->backdropButton);
        ASSERT_TRUE(view->chooserOpen);
    }
    Photo_View* view = nullptr;
};

TEST_F(PhotoTest, OpensOnBackdropOneWithTheChooserHiddenAndTheGirlInPhotoLayer) {
    EXPECT_EQ(view->children().front(), view->photoLayer);
    EXPECT_EQ(view->backgroundSprite->parent(), view->photoLayer);
    EXPECT_EQ(view->backgroundSprite->pictureName(), "Photo_BG_1.png");
    EXPECT_EQ(view->levelImage->position(), at(514.0f, 114.0f));
    EXPECT_EQ(view->shareButton->position(), at(72.0f, 61.0f));
    EXPECT_EQ(view->backdropButton->position(), at(951.0f, 61.0f));
    EXPECT_EQ(view->dimmer->localZOrder(), 100);
    EXPECT_FALSE(view->chooserOpen);
    EXPECT_EQ(view->backdropIndex, 1);
    EXPECT_FALSE(chooserShown());
    EXPECT_EQ(view->doll.bodySprite->parent(), view->photoLayer);
}

TEST_F(PhotoTest, NextThreeTimesThenThePreviewAppliesBackdropFour) {
    openChooser();
    EXPECT_TRUE(chooserShown());
    EXPECT_EQ(effectCount("Button.mp3"), 1);
    // The chooser opens at 1, so three taps lead through 2 and 3 to 4.
    for (int i = 0; i < 3; ++i) tapNode(view->nextButton);
    EXPECT_EQ(view->backdropPreview->pictureName(), "Photo_Small_BG_4.png");
    tapNode(view->backdropPreview);
    EXPECT_EQ(view->backgroundSprite->pictureName(), "Photo_BG_4.png");
    EXPECT_FALSE(view->chooserOpen);
    EXPECT_FALSE(chooserShown());
    // One click for the opening, three for next and one for the preview: 1 + 3 + 1 = 5.
    EXPECT_EQ(effectCount("Button.mp3"), 5);
}

TEST_F(PhotoTest, TheChooserStopsAtOneAndFiveStillClicking) {
    struct Case {
        const char* what;
        int nextTaps;  // before the tap under test
        bool next;     // the tap under test: next (else previous)
        int expectedIndex;
    };
    // In the second row four taps go from 1 to 5, so the fifth is the one that must change
    // nothing. The third row shows that previous does step back where there is room.
    const Case cases[] = {
        {"previous at 1", 0, false, 1},
        {"next at 5", 4, true, 5},
        {"previous at 2", 1, false, 1},
    };
    // Each case boots its own screen, so the index and the open chooser left by one case cannot
    // carry over into the next.
    for (const Case& c : cases) {
        view = boot<Photo_View>();
        openChooser();
        for (int i = 0; i < c.nextTaps; ++i) tapNode(view->nextButton);
        // Counted just before the tap under test, so that the expected rise is one however many
        // taps led up to it.
        int clicks = effectCount("Button.mp3");
        tapNode(c.next ? view->nextButton : view->previousButton);
        EXPECT_EQ(effectCount("Button.mp3"), clicks + 1) << c.what;
        EXPECT_EQ(view->backdropIndex, c.expectedIndex) << c.what;
        EXPECT_EQ(view->backdropPreview->pictureName(),
                  "Photo_Small_BG_" + std::to_string(c.expectedIndex) + ".png")
            << c.what;
        EXPECT_TRUE(view->chooserOpen) << c.what;
    }
}

TEST_F(PhotoTest, EveryOpeningStartsAgainAtBackdropOne) {
    openChooser();
    tapNode(view->nextButton);
    tapNode(view->nextButton);
    tapNode(view->backdropPreview);
    ASSERT_EQ(view->backgroundSprite->pictureName(), "Photo_BG_3.png");
    // Backdrop 3 is in use at this point, so an index of 1 after opening cannot come from the
    // picture on show.
    openChooser();
    EXPECT_EQ(view->backdropIndex, 1);
    EXPECT_EQ(view->backdropPreview->pictureName(), "Photo_Small_BG_1.png");
    // With no step in between, the preview puts backdrop 1 in place of 3: what is applied follows
    // the reset index.
    tapNode(view->backdropPreview);
    EXPECT_EQ(view->backgroundSprite->pictureName(), "Photo_BG_1.png");
}

TEST_F(PhotoTest, ShareSendsThePosterWithTheStoreLinkAndNoSound) {
    tapNode(view->shareButton);
    ASSERT_EQ(bridge().count("share"), 1);
    const shell::BridgeCall& call = bridge().calls().back();
    EXPECT_EQ(call.op, "share");
    EXPECT_EQ(call.texts, (std::vector<std::string>{"Lagunella", shell::kStoreLink, "", "", "poster.png"}));
    // A search from the back that may start no later than position 0 can match only at the very
    // beginning, so this tests for a prefix.
    EXPECT_EQ(std::string(shell::kStoreLink).rfind("https://", 0), 0u);
    // The count without a file name covers all effects, so no other sound may stand in for the
    // button click either.
    EXPECT_EQ(effectCount(), 0);
}

TEST_F(PhotoTest, WhileTheChooserIsOpenShareAndElsewhereTapsDoNothing) {
    openChooser();
    tapNode(view->shareButton);
    // A point on the bottom row between the share button at x 72 and the backdrop button at x 951.
    tap(at(512.0f, 60.0f));
    EXPECT_EQ(bridge().count("share"), 0);
    EXPECT_TRUE(view->chooserOpen);
    // The one click is that of the opening; neither later tap may add to it.
    EXPECT_EQ(effectCount("Button.mp3"), 1);
}

TEST_F(PhotoTest, TheGearStillReactsUnderTheDimmer) {
    openChooser();
    tap(at(965.0f, 588.0f));
    // The first click was the chooser's opening, the second is the gear's.
    EXPECT_EQ(effectCount("Button.mp3"), 2);
    EXPECT_TRUE(view->settingLocked);
    // The lock is set by the tap itself, but the overlay counts as open only later, so the test
    // lets time pass before it looks.
    wait(0.8);
    EXPECT_TRUE(view->settingOpen);
    EXPECT_TRUE(view->chooserOpen);
}

// The road of one choice: dress 5 picked for girl 2 is worn by girl 3 in the photo studio.
TEST_F(PhotoTest, ADressPickedForOneGirlIsWornByTheNextInThePhotoStudio) {
    Char_Select = 2;
    DressUp_View* dressUp = boot<DressUp_View>();
    tapNode(dressUp->dressTab);
    ASSERT_TRUE(scrollIntoView(dressUp->dressScroll, dressUp->dressButtons[5]));
    tapNode(dressUp->dressButtons[5]);
    ASSERT_EQ(SELECTED_DRESS, 5);
    Char_Select = 3;
    // The new boot has to leave SELECTED_DRESS alone, as the studio dresses its girl from it; only
    // the girl was changed in between.
    view = boot<Photo_View>();
    EXPECT_EQ(view->doll.bodySprite->pictureName(), "Dressup_Char_3.png");
    EXPECT_EQ(view->doll.dressSprite->pictureName(), "Use_Dress_5.png");
}

}  // namespace
}  // namespace dressup_test
