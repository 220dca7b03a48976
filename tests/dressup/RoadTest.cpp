// The road of one choice through the whole game, as a player taps it: title, girl 2, the map's
// dress-up spot, dress 5, back to the map through the overlay, home to the title, girl 3, the map's
// photo spot: girl 3 wears dress 5 in the photo studio.

#include "src/screens/DressUp_View.h"
#include "src/screens/Map_View.h"
#include "src/screens/Photo_View.h"
#include "src/shell/GameState.h"
#include "tests/dressup/ScreenTest.h"

namespace dressup_test {
namespace {

class RoadTest : public ScreenTest {
  protected:
    void tapAndFade(float x, float y) {
        tap(at(x, y));
        wait(1.2);
    }
    std::string shownName() { return game->screenName(); }
};

TEST_F(RoadTest, DressFivePickedForGirlTwoIsWornByGirlThreeInThePhotoStudio) {
    bootGame({1280.0f, 720.0f});
    tapAndFade(765.0f, 219.0f);  // play
    tapAndFade(389.0f, 224.0f);  // girl 2
    ASSERT_EQ(shownName(), "Map_View");
    tapAndFade(866.0f, 536.0f);  // the dress-up spot
    ASSERT_EQ(shownName(), "DressUp_View");
    DressUp_View* dressUp = running<DressUp_View>();
    EXPECT_EQ(dressUp->doll.bodySprite->pictureName(), "Dressup_Char_2.png");
    tapNode(dressUp->dressTab);
    ASSERT_TRUE(scrollIntoView(dressUp->dressScroll, dressUp->dressButtons[5]));
    tapNode(dressUp->dressButtons[5]);
    EXPECT_EQ(dressUp->dressSprite->pictureName(), "Use_Dress_5.png");

    tap(at(965.0f, 588.0f));  // the gear
    wait(0.8);
    tapAndFade(965.0f, 386.0f);  // the map button
    ASSERT_EQ(shownName(), "Map_View");
    tapAndFade(70.0f, 613.0f);  // home: the character selection
    ASSERT_EQ(shownName(), "Level_Screen");
    tapAndFade(647.0f, 224.0f);  // girl 3
    tapAndFade(212.0f, 546.0f);  // the photo spot
    ASSERT_EQ(shownName(), "Photo_View");
    Photo_View* photo = running<Photo_View>();
    EXPECT_EQ(photo->doll.bodySprite->pictureName(), "Dressup_Char_3.png");
    EXPECT_EQ(photo->doll.dressSprite->pictureName(), "Use_Dress_5.png");
    EXPECT_EQ(SELECTED_DRESS, 5);
    EXPECT_EQ(Char_Select, 3);
}

}  // namespace
}  // namespace dressup_test
