#pragma once
// The settings overlay that every activity screen (dress-up, make-up, spa, photo studio) carries
// in its upper right corner: a gear that fans out a drop-down of three buttons below it (sound
// on/off, back to the map, start this screen afresh). Each screen owns its own overlay: the four
// sprites, the two flags and the two one-shot timers are members of the screen and end with it;
// only MUSIC passes from one screen to the next.
//
// Use: derive from ActivityScreen, call createSettingsOverlay() near the end of the creation step
// (after the screen's other pictures, before registerTouches), call settingsTouchBegan() first in
// onTouchBegan (it never consumes the touch), and name the refresh target in createRefreshScene().
//
// States: Closed (buttons under the gear) -> gear tap -> Opening (0.7 s) -> Open (buttons live).
// Open -> gear tap -> Closed; Open -> any tap that is not a drop-down button -> "out but dead"
// (buttons out, settingOpen false) -> gear tap -> Open again 0.7 s later, the buttons spinning in
// place. Every accepted gear tap locks the gear for the lock time (0.7 s; the spa passes 0.5 s).

#include "src/shell/Screen.h"

namespace shell {

class ActivityScreen : public Screen {
  public:
    // The overlay's pictures; owned by this screen layer, null before createSettingsOverlay().
    engine::Sprite* settingButton = nullptr;  // the gear, "Setting_setting.png", z 30
    engine::Sprite* soundButton = nullptr;    // "Setting_sound.png" or "Setting_mute.png", z 28
    engine::Sprite* menuButton = nullptr;     // "Setting_menu.png", back to the map, z 28
    engine::Sprite* refreshButton = nullptr;  // "Setting_ref.png", a new screen of this class, z 28

    bool settingOpen = false;    // the drop-down is out and its three buttons respond
    bool settingLocked = false;  // the gear ignores taps (for the lock time after each accepted tap)

    // One-shot timer: clears settingLocked. The argument (elapsed seconds) is ignored.
    void istouchEnabled(float);
    // One-shot timer, 0.7 s after an opening gear tap: flips settingOpen. The argument is ignored.
    void istouchSetting(float);

    // Design points of the overlay: the gear and the closed drop-down, and the three buttons out.
    static constexpr engine::Vec2 kClosedPoint{965.0f, 588.0f};
    static constexpr engine::Vec2 kSoundOutPoint{965.0f, 486.0f};
    static constexpr engine::Vec2 kMenuOutPoint{965.0f, 386.0f};
    static constexpr engine::Vec2 kRefreshOutPoint{965.0f, 286.0f};
    static constexpr float kDefaultLockSeconds = 0.7f;  // gear lock after an accepted tap
    static constexpr float kOpenDelaySeconds = 0.7f;    // from an opening tap to a live drop-down

  protected:
    // Adds the gear and its three buttons (gear first) at the closed point with the design scale,
    // the sound picture chosen by MUSIC, and sets both flags to false. `lockSeconds` is how long
    // an accepted gear tap locks the gear.
    void createSettingsOverlay(float lockSeconds = kDefaultLockSeconds);

    // The overlay's part of touch-began, for every touch: step A (the gear) then step B (the
    // drop-down: refresh, menu, sound, first hit wins). `location` is in screen points. The caller
    // runs its own hit tests afterwards whatever happened here.
    void settingsTouchBegan(engine::Vec2 location);

    // The refresh button's target: a new scene holding a new screen of the same class
    // (e.g. `return shell::createScene<DressUp_View>();`).
    virtual engine::Scene* createRefreshScene() = 0;

  public:
    // The back key does what the menu button does: back to the map. True.
    bool onBackKey() override;

  private:
    void openDropDown();
    void closeDropDown();
    void pressPulse(engine::Node* button) const;  // 0.95 m over 0.5 s, back to m over 0.5 s
    float lockSeconds_ = kDefaultLockSeconds;
    int openingTaps_ = 0;  // names each opening tap's istouchSetting timer
};

}  // namespace shell
