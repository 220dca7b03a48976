// The spa within the whole game: the map's spa spot opens it, and its settings overlay refreshes
// it (a new, dirty face) or leads back to the map.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "src/screens/SPA_View.h"
#include "src/shell/GameState.h"
#include "tools/run/GameStage.h"

namespace spa_test {
namespace {

class SpaInTheGame : public ::testing::Test {
  protected:
    void SetUp() override {
        MUSIC = 1;
        game = std::make_unique<runner::GameStage>();
        ASSERT_TRUE(game->tapNode("playButton"));
        game->stage().advance(1.2);
        ASSERT_TRUE(game->tapNode("nameSprites[2]"));
        game->stage().advance(1.2);
        ASSERT_EQ(game->screenName(), "Map_View");
        ASSERT_TRUE(game->tapNode("spaSpot"));
        game->stage().advance(1.2);
    }
    void TearDown() override { game.reset(); }

    SPA_View* spa() const { return dynamic_cast<SPA_View*>(game->screen()); }
    void tapDesign(float x, float y) {
        game->stage().tap(game->stage().design(x, y));
        game->stage().advance(0.8);
    }

    std::unique_ptr<runner::GameStage> game;
};

TEST_F(SpaInTheGame, TheMapsSpaSpotOpensTheSpaForTheChosenGirl) {
    ASSERT_EQ(game->screenName(), "SPA_View");
    EXPECT_EQ(spa()->faceSprite->pictureName(), "SPA_char_2.png");
}

TEST_F(SpaInTheGame, RefreshBringsBackTheDirtyFace) {
    spa()->faceDirtSprite->setOpacity(0);
    SPA_View* before = spa();
    tapDesign(965.0f, 588.0f);  // the gear: the drop-down opens
    tapDesign(965.0f, 286.0f);  // refresh
    game->stage().advance(0.6);
    ASSERT_EQ(game->screenName(), "SPA_View");
    EXPECT_NE(spa(), before);
    EXPECT_EQ(spa()->faceDirtSprite->opacity(), 255);
}

TEST_F(SpaInTheGame, TheMenuButtonLeadsBackToTheMap) {
    tapDesign(965.0f, 588.0f);
    tapDesign(965.0f, 386.0f);
    game->stage().advance(0.6);
    EXPECT_EQ(game->screenName(), "Map_View");
}

TEST_F(SpaInTheGame, LeavingAfterEveryFingerHasLiftedStopsNothingMore) {
    engine::testing::Stage& stage = game->stage();
    stage.down(0, stage.design(58.0f, 362.0f));  // the shower: its loop, then the lift's stop
    stage.move(0, stage.design(400.0f, 300.0f));
    stage.up(0, stage.design(400.0f, 300.0f));
    size_t stops = stage.audio().callsOf("stopAllEffects").size();
    ASSERT_EQ(stops, 1u);
    tapDesign(965.0f, 588.0f);
    tapDesign(965.0f, 386.0f);
    game->stage().advance(0.6);
    ASSERT_EQ(game->screenName(), "Map_View");
    EXPECT_EQ(stage.audio().callsOf("stopAllEffects").size(), stops);
}

TEST_F(SpaInTheGame, ALoopStillPlayingWhenTheSpaIsLeftIsStopped) {
    engine::testing::Stage& stage = game->stage();
    // One finger showers, a second holds the gear down until the drop-down is live, a third
    // goes down on the menu button: no finger has lifted when the fade begins.
    stage.down(0, stage.design(58.0f, 362.0f));
    stage.move(0, stage.design(400.0f, 300.0f));
    auto calls = stage.audio().calls();
    ASSERT_EQ(calls.back().file, "Shower.mp3");
    stage.down(1, stage.design(965.0f, 588.0f));
    stage.advance(0.8);
    stage.down(2, stage.design(965.0f, 386.0f));
    stage.advance(1.2);
    ASSERT_EQ(game->screenName(), "Map_View");
    calls = stage.audio().calls();
    bool stoppedAfterTheLoop = false;
    for (const auto& call : calls) {
        if (call.file == "Shower.mp3") stoppedAfterTheLoop = false;
        if (call.op == "stopAllEffects") stoppedAfterTheLoop = true;
    }
    EXPECT_TRUE(stoppedAfterTheLoop);
}

}  // namespace
}  // namespace spa_test
