// The settings overlay's state table, driven on the dress-up room (and, for the refresh target, on
// the photo studio): gear lock, opening delay, the "out but dead" drop-down and its revival, the
// sound switch, refresh and menu.

#include "src/screens/DressUp_View.h"
#include "src/screens/Map_View.h"
#include "src/screens/Photo_View.h"
#include "src/shell/ActivityScreen.h"
#include "src/shell/GameState.h"
#include "tests/dressup/ScreenTest.h"

namespace dressup_test {
namespace {

// The smallest activity screen: nothing but an overlay whose gear locks for half a second, as the
// spa's does.
class HalfSecondLockScreen : public shell::ActivityScreen {
  public:
    static engine::Scene* createScene() { return shell::createScene<HalfSecondLockScreen>(); }
    bool init() override {
        if (!engine::Layer::init()) return false;
        readDesignSpace();
        createSettingsOverlay(0.5f);
        registerTouches(false);
        return true;
    }
    bool onTouchBegan(engine::Touch* touch) override {
        settingsTouchBegan(touch->location);
        return true;
    }

  protected:
    engine::Scene* createRefreshScene() override { return createScene(); }
};

class OverlayTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        view = boot<DressUp_View>();
        ASSERT_NE(view, nullptr);
    }
    engine::Vec2 gear() const { return at(965.0f, 588.0f); }
    engine::Vec2 soundOut() const { return at(965.0f, 486.0f); }
    engine::Vec2 menuOut() const { return at(965.0f, 386.0f); }
    engine::Vec2 refreshOut() const { return at(965.0f, 286.0f); }
    engine::Vec2 room() const { return at(600.0f, 300.0f); }  // the girl's side of the room: no button
    void openAndSettle() {
        tap(gear());
        wait(0.8);
        ASSERT_TRUE(view->settingOpen);
    }
    DressUp_View* view = nullptr;
};

TEST_F(OverlayTest, StartsClosedWithTheButtonsUnderTheGear) {
    EXPECT_FALSE(view->settingOpen);
    EXPECT_FALSE(view->settingLocked);
    for (engine::Node* button : {view->soundButton, view->menuButton, view->refreshButton}) {
        EXPECT_EQ(button->position(), gear());
        EXPECT_LT(button->localZOrder(), view->settingButton->localZOrder());
    }
    EXPECT_EQ(view->settingButton->localZOrder(), 30);
    EXPECT_EQ(view->soundButton->localZOrder(), 28);
    EXPECT_EQ(view->soundButton->pictureName(), "Setting_sound.png");
}

TEST_F(OverlayTest, OnAWideScreenTheOverlayStretchesWithTheDesignSpace) {
    view = boot<DressUp_View>({1280.0f, 720.0f});
    EXPECT_EQ(view->settingButton->position(), at(965.0f, 588.0f));
    EXPECT_FLOAT_EQ(view->settingButton->scaleX(), 1.25f);
    EXPECT_FLOAT_EQ(view->settingButton->scaleY(), 0.9375f);
    tap(gear());
    wait(0.8);
    EXPECT_TRUE(view->settingOpen);
    EXPECT_EQ(view->soundButton->position(), soundOut());
    EXPECT_EQ(view->menuButton->position(), menuOut());
    EXPECT_EQ(view->refreshButton->position(), refreshOut());
}

TEST_F(OverlayTest, EnteringWithSoundOffShowsTheMutePicture) {
    MUSIC = 0;
    view = boot<DressUp_View>();
    EXPECT_EQ(view->soundButton->pictureName(), "Setting_mute.png");
    Photo_View* photo = boot<Photo_View>();
    EXPECT_EQ(photo->soundButton->pictureName(), "Setting_mute.png");
}

TEST_F(OverlayTest, SecondGearTapWithinTheLockIsIgnoredAndTheDropDownGoesLiveAfterTheDelay) {
    tap(gear());
    EXPECT_EQ(effectCount("Button.mp3"), 1);
    EXPECT_TRUE(view->settingLocked);
    EXPECT_FALSE(view->settingOpen);

    wait(0.3);
    tap(gear());  // 0.3 s after the first: ignored, without a click
    EXPECT_EQ(effectCount("Button.mp3"), 1);
    EXPECT_FALSE(view->settingOpen);

    wait(0.2);  // flights of 0.5 s are over; the drop-down is not live yet
    EXPECT_EQ(view->soundButton->position(), soundOut());
    EXPECT_EQ(view->menuButton->position(), menuOut());
    EXPECT_EQ(view->refreshButton->position(), refreshOut());
    tap(soundOut());
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(effectCount("Button.mp3"), 1);

    wait(0.1);  // past 0.7 s after the first tap
    EXPECT_TRUE(view->settingOpen);
    EXPECT_FALSE(view->settingLocked);
    tap(soundOut());
    EXPECT_EQ(MUSIC, 0);
}

TEST_F(OverlayTest, AShorterLockFreesTheGearSoonerWhileTheDropDownStillGoesLiveAfterTheDelay) {
    HalfSecondLockScreen* screen = boot<HalfSecondLockScreen>();
    ASSERT_NE(screen, nullptr);
    tap(gear());
    wait(0.4);
    EXPECT_TRUE(screen->settingLocked);
    wait(0.15);  // past 0.5 s
    EXPECT_FALSE(screen->settingLocked);
    EXPECT_FALSE(screen->settingOpen);
    wait(0.2);  // past 0.7 s
    EXPECT_TRUE(screen->settingOpen);
    tap(gear());  // accepted: closes
    EXPECT_EQ(effectCount("Button.mp3"), 2);
    EXPECT_FALSE(screen->settingOpen);
}

// With the half-second lock a second opening tap can come before the first one's drop-down is live:
// each opening tap flips settingOpen 0.7 s after itself, the first one's flip included.
TEST_F(OverlayTest, EveryOpeningTapFlipsTheDropDownSevenTenthsOfASecondAfterItself) {
    HalfSecondLockScreen* screen = boot<HalfSecondLockScreen>();
    ASSERT_NE(screen, nullptr);
    tap(gear());
    wait(0.55);
    tap(gear());  // unlocked, still not open: opens again
    EXPECT_EQ(effectCount("Button.mp3"), 2);
    EXPECT_FALSE(screen->settingOpen);
    wait(0.2);  // 0.75 s after the first tap
    EXPECT_TRUE(screen->settingOpen);
    wait(0.55);  // 0.75 s after the second
    EXPECT_FALSE(screen->settingOpen);
    EXPECT_EQ(screen->soundButton->position(), soundOut());  // out but dead
    tap(soundOut());
    EXPECT_EQ(MUSIC, 1);
}

TEST_F(OverlayTest, TapOnTheSoundPositionWhileClosedDoesNothing) {
    tap(soundOut());
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(effectCount(), 0);
    EXPECT_FALSE(view->settingOpen);
}

TEST_F(OverlayTest, SoundClicksOnlyWhenSwitchingOffAndKeepsTheDropDownLive) {
    openAndSettle();
    tap(soundOut());
    EXPECT_EQ(effectCount("Button.mp3"), 2);  // the gear's and this one
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(musicVolume(), 0.0f);
    EXPECT_EQ(view->soundButton->pictureName(), "Setting_mute.png");
    EXPECT_TRUE(view->settingOpen);

    wait(1.0);  // the press pulse ends on the uniform scale
    float m = (view->sx + view->sy) / 2.0f;
    EXPECT_FLOAT_EQ(view->soundButton->scaleX(), m);
    EXPECT_FLOAT_EQ(view->soundButton->scaleY(), m);

    tap(soundOut());
    EXPECT_EQ(effectCount("Button.mp3"), 2);  // no click when switching on
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(musicVolume(), 1.0f);
    EXPECT_EQ(view->soundButton->pictureName(), "Setting_sound.png");
    EXPECT_TRUE(view->settingOpen);
}

TEST_F(OverlayTest, AnyOtherTapLeavesTheButtonsOutButDeadUntilTheGearRevivesThem) {
    openAndSettle();
    tap(room());
    EXPECT_FALSE(view->settingOpen);
    EXPECT_EQ(view->soundButton->position(), soundOut());
    tap(soundOut());  // dead: nothing
    EXPECT_EQ(MUSIC, 1);

    tap(gear());  // re-opens in place
    EXPECT_EQ(effectCount("Button.mp3"), 2);
    wait(0.3);
    EXPECT_EQ(view->soundButton->position(), soundOut());
    EXPECT_NE(view->soundButton->rotation(), 0.0f);  // spinning where it stands
    EXPECT_FALSE(view->settingOpen);
    wait(0.5);
    EXPECT_TRUE(view->settingOpen);

    tap(gear());  // a second gear tap closes at once
    EXPECT_FALSE(view->settingOpen);
    wait(0.6);
    EXPECT_EQ(view->soundButton->position(), gear());
    EXPECT_EQ(view->refreshButton->position(), gear());
    wait(0.8);
    EXPECT_FALSE(view->settingOpen);  // closing schedules no opening
}

TEST_F(OverlayTest, MenuFadesToTheMap) {
    openAndSettle();
    tap(menuOut());
    EXPECT_EQ(effectCount("Button.mp3"), 2);
    EXPECT_TRUE(engine::Director::instance().isFading());
    wait(1.0);
    EXPECT_FALSE(engine::Director::instance().isFading());
    EXPECT_NE(running<Map_View>(), nullptr);
}

// The refresh target is a new screen of the same class; the shared choices stay as they are.
TEST_F(OverlayTest, RefreshBuildsANewDressUpRoomWithDefaultClothes) {
    openAndSettle();
    SELECTED_DRESS = 5;
    tap(refreshOut());
    EXPECT_EQ(effectCount("Button.mp3"), 2);
    wait(1.0);
    DressUp_View* fresh = running<DressUp_View>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, view);
    EXPECT_EQ(fresh->dressSprite->pictureName(), "Use_Dress_1.png");
    EXPECT_FALSE(fresh->settingOpen);
    EXPECT_EQ(SELECTED_DRESS, 5);
}

TEST_F(OverlayTest, RefreshInThePhotoStudioBuildsANewPhotoStudio) {
    Photo_View* photo = boot<Photo_View>();
    tap(gear());
    wait(0.8);
    tap(refreshOut());
    wait(1.0);
    Photo_View* fresh = running<Photo_View>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, photo);
    EXPECT_EQ(fresh->backgroundSprite->pictureName(), "Photo_BG_1.png");
}

}  // namespace
}  // namespace dressup_test
