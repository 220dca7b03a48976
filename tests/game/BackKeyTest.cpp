// The platform's back key (Android): each screen's way back, as its home button or menu button
// goes, with the same click; taken and ignored during a fade; refused on the title, so that the
// platform leaves the app.

#include <string>

#include "tests/game/GameTest.h"

namespace gametest {
namespace {

class BackKeyTest : public GameTest {
  protected:
    bool back() { return game->app().didPressBack(); }
};

TEST_F(BackKeyTest, EachScreenGoesWhereItsWayBackGoesAndTheTitleLetsThePlatformLeave) {
    boot();
    stage().advance(2.5);
    goVia("playButton");
    goVia("nameSprites[2]");
    goVia("makeUpSpot");
    struct Step {
        const char* from;
        const char* to;
    } road[] = {
        {"MakeUp_View", "Map_View"},   // the menu button's way
        {"Map_View", "Level_Screen"},  // the home buttons'
        {"Level_Screen", "HelloWorld"},
    };
    for (const Step& step : road) {
        ASSERT_EQ(game->screenName(), step.from);
        std::size_t clicks = effectFiles().size();
        EXPECT_TRUE(back()) << step.from;
        ASSERT_EQ(effectFiles().size(), clicks + 1) << step.from;
        EXPECT_EQ(effectFiles().back(), "Button.mp3") << step.from;
        finishFade();
        EXPECT_EQ(game->screenName(), step.to) << "back on " << step.from;
    }
    std::size_t clicks = effectFiles().size();
    EXPECT_FALSE(back()) << "the title has no way back: the platform leaves";
    finishFade();
    EXPECT_EQ(game->screenName(), "HelloWorld");
    EXPECT_EQ(effectFiles().size(), clicks) << "leaving makes no click";
}

TEST_F(BackKeyTest, DuringAFadeTheKeyIsTakenAndDoesNothing) {
    boot();
    stage().advance(2.5);
    goVia("playButton");
    goVia("nameSprites[1]");
    ASSERT_EQ(game->screenName(), "Map_View");
    EXPECT_TRUE(back());
    std::size_t clicks = effectFiles().size();
    stage().advance(0.2);
    EXPECT_TRUE(back()) << "taken, so the platform does not leave mid-fade";
    stage().advance(0.5);
    EXPECT_TRUE(back());
    EXPECT_EQ(effectFiles().size(), clicks) << "no click during the fade";
    finishFade();
    EXPECT_EQ(game->screenName(), "Level_Screen") << "one step back, not three";
    stage().advance(1.5);
    EXPECT_EQ(game->screenName(), "Level_Screen");
}

}  // namespace
}  // namespace gametest
