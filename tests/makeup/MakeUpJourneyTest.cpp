// The whole game on the headless stage, as a child plays it: the map's make-up spot opens the room,
// blush, eye shadow and lipstick are picked and painted in part, then the settings overlay leads
// back to the map and on to the dress-up room and the photo studio, which show the same picks.
// Screenshots of each step go to LAGUNELLA_SHOT_DIR (makeup-*.png) for people to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "src/screens/Map_View.h"
#include "src/shell/GameState.h"
#include "tests/makeup/MakeUpStage.h"

namespace makeup_test {
namespace {

using engine::Vec2;

class Journey : public support::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Char_Select = 2;
        support::BootOptions options;
        options.graphics = true;
        bootGame(options);
        std::filesystem::create_directories(LAGUNELLA_SHOT_DIR);
    }

    void fadeTo(engine::Scene* scene) {
        engine::Director::instance().replaceScene(scene);
        stage().advance(engine::Director::kFadeSeconds + 0.1);
    }
    void tapNodeAndFade(const std::string& name) {
        ASSERT_TRUE(game->tapNode(name)) << name;
        stage().advance(engine::Director::kFadeSeconds + 0.1);
    }
    // Gear, then the menu button once the drop-down is live: back to the map.
    void backToTheMap() {
        ASSERT_TRUE(game->tapNode("settingButton"));
        stage().advance(0.8);
        tapNodeAndFade("menuButton");
        ASSERT_EQ(game->screenName(), "Map_View");
    }
    void shot(const char* name) { EXPECT_TRUE(game->shot(std::string(LAGUNELLA_SHOT_DIR) + "/" + name)); }
    std::string worn(const char* sprite) {
        engine::Sprite* layer = game->sprite(sprite);
        return layer && layer->isVisible() ? layer->pictureName() : "(none)";
    }
};

TEST_F(Journey, PicksPaintedInTheMakeUpRoomAreWornInTheDressUpRoomAndThePhotoStudio) {
    fadeTo(Map_View::createScene());
    tapNodeAndFade("makeUpSpot");
    ASSERT_EQ(game->screenName(), "MakeUp_View");
    auto* room = dynamic_cast<MakeUp_View*>(game->screen());
    ASSERT_NE(room, nullptr);

    // Blush 3 on the left cheek, eye shadow 2 over the left eye, lipstick 4 along the lower lip.
    ASSERT_TRUE(pickItem(stage(), room, kBlush, 3));
    paint(stage(), Vec2(440.0f, 140.0f), Vec2(610.0f, 140.0f), 8);
    shot("makeup-blush.png");
    ASSERT_TRUE(pickItem(stage(), room, kEyeshadow, 2));
    paint(stage(), Vec2(520.0f, 290.0f), Vec2(660.0f, 290.0f), 8);
    shot("makeup-eyeshadow.png");
    ASSERT_TRUE(pickItem(stage(), room, kLips, 4));
    paint(stage(), Vec2(630.0f, 20.0f), Vec2(760.0f, 20.0f), 8);
    shot("makeup-lipstick.png");
    EXPECT_TRUE(room->blushLayers[3]->isVisible());
    EXPECT_TRUE(room->eyeshadowLayers[2]->isVisible());
    EXPECT_TRUE(room->lipsLayers[4]->isVisible());

    backToTheMap();
    tapNodeAndFade("dressUpSpot");
    ASSERT_EQ(game->screenName(), "DressUp_View");
    EXPECT_EQ(worn("blushSprite"), "Use_D_MakeUp_Blush_3.png");
    EXPECT_EQ(worn("eyeShadowSprite"), "Use_D_MakeUp_Eyeshadow_2.png");
    EXPECT_EQ(worn("lipsSprite"), "Use_D_MakeUp_Lips_4.png");
    shot("makeup-then-dressup.png");

    backToTheMap();
    tapNodeAndFade("photoSpot");
    ASSERT_EQ(game->screenName(), "Photo_View");
    EXPECT_EQ(worn("blushSprite"), "Use_D_MakeUp_Blush_3.png");
    EXPECT_EQ(worn("eyeShadowSprite"), "Use_D_MakeUp_Eyeshadow_2.png");
    EXPECT_EQ(worn("lipsSprite"), "Use_D_MakeUp_Lips_4.png");
    shot("makeup-then-photo.png");
}

}  // namespace
}  // namespace makeup_test
