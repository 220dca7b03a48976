#include "src/shell/ActivityScreen.h"

#include <string>

#include "src/shell/GameScreens.h"
#include "src/shell/GameState.h"

namespace shell {

namespace {

constexpr float kSpinSeconds = 0.5f;   // a gear or drop-down turn, and a drop-down flight
constexpr float kPulseSeconds = 0.5f;  // each half of the press pulse

// A drop-down button's flight to `to` while it turns once clockwise.
engine::Action* flyAndSpin(engine::Vec2 to) {
    return engine::Spawn::create(
        {engine::MoveTo::create(kSpinSeconds, to), engine::RotateBy::create(kSpinSeconds, 360.0f)});
}

}  // namespace

void ActivityScreen::istouchEnabled(float) {
    settingLocked = false;
}

void ActivityScreen::istouchSetting(float) {
    settingOpen = !settingOpen;
}

void ActivityScreen::createSettingsOverlay(float lockSeconds) {
    lockSeconds_ = lockSeconds;
    settingOpen = false;
    settingLocked = false;
    // Gear first; the drop-down lies under it (lower z) until it fans out.
    settingButton = addSprite("settingButton", "Setting_setting.png", kClosedPoint, Scale::Design, 30);
    soundButton = addSprite("soundButton", MUSIC == 1 ? "Setting_sound.png" : "Setting_mute.png",
                            kClosedPoint, Scale::Design, 28);
    menuButton = addSprite("menuButton", "Setting_menu.png", kClosedPoint, Scale::Design, 28);
    refreshButton = addSprite("refreshButton", "Setting_ref.png", kClosedPoint, Scale::Design, 28);
}

void ActivityScreen::openDropDown() {
    settingButton->runAction(engine::RotateBy::create(kSpinSeconds, 360.0f));
    // Each opening tap has its own timer: with a lock shorter than the delay a second opening tap
    // can come before the first one's has run, and both must run.
    std::string key = "istouchSetting#" + std::to_string(++openingTaps_);
    scheduleOnce([this](float dt) { istouchSetting(dt); }, kOpenDelaySeconds, key);
    soundButton->runAction(flyAndSpin(designPoint(kSoundOutPoint.x, kSoundOutPoint.y)));
    menuButton->runAction(flyAndSpin(designPoint(kMenuOutPoint.x, kMenuOutPoint.y)));
    refreshButton->runAction(flyAndSpin(designPoint(kRefreshOutPoint.x, kRefreshOutPoint.y)));
}

void ActivityScreen::closeDropDown() {
    settingButton->runAction(engine::RotateBy::create(kSpinSeconds, -360.0f));
    engine::Vec2 closed = designPoint(kClosedPoint.x, kClosedPoint.y);
    soundButton->runAction(flyAndSpin(closed));
    menuButton->runAction(flyAndSpin(closed));
    refreshButton->runAction(flyAndSpin(closed));
}

void ActivityScreen::pressPulse(engine::Node* button) const {
    float m = uniformScale();
    button->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kPulseSeconds, 0.95f * m), engine::ScaleTo::create(kPulseSeconds, m)}));
}

bool ActivityScreen::onBackKey() {
    pressPulse(menuButton);
    // Without a map (no application object made one) the Director logs the empty switch.
    SceneFactory map = gameScreens().map;
    engine::Director::instance().replaceScene(map ? map() : nullptr);
    playEffect("Button.mp3");
    return true;
}

void ActivityScreen::settingsTouchBegan(engine::Vec2 location) {
    // Step A: the gear.
    if (hits(settingButton, location) && !settingLocked) {
        playEffect("Button.mp3");
        settingLocked = true;
        scheduleOnce([this](float dt) { istouchEnabled(dt); }, lockSeconds_, "istouchEnabled");
        // Closing needs no timer: step B below clears settingOpen in this same touch.
        if (settingOpen) {
            closeDropDown();
        } else {
            openDropDown();
        }
    }

    // Step B: the drop-down, live only while settingOpen; any tap makes it dead unless it is a
    // tap on the sound button, which keeps it live.
    if (!settingOpen) return;
    settingOpen = false;
    if (hits(refreshButton, location)) {
        pressPulse(refreshButton);
        engine::Director::instance().replaceScene(createRefreshScene());
        playEffect("Button.mp3");
    } else if (hits(menuButton, location)) {
        onBackKey();
    } else if (hits(soundButton, location)) {
        // Played before switching, so the click is heard when sound goes off, not when it comes on.
        playEffect("Button.mp3");
        settingOpen = true;
        bool turningOff = MUSIC == 1;
        std::string picture = turningOff ? "Setting_mute.png" : "Setting_sound.png";
        showPicked({picture}, [this, picture] {
            pressPulse(soundButton);
            soundButton->setPicture(picture);
        });
        setSoundOn(!turningOff);
    }
}

}  // namespace shell
