#pragma once
// The photo studio: the finished girl, composed from the shared game state, in front of one of
// five backdrops. The backdrop button opens a chooser (a dimmed preview with next and previous
// buttons, drawn over everything, the settings overlay included); a tap on the preview applies it.
// The share button hands the poster picture to the ad-and-share bridge; behind its grown-up
// question the host may instead ask for the photo itself ("Save this picture"). The settings
// overlay sits in the upper right corner. The backdrop lasts only as long as the screen.

#include "engine/Engine.h"
#include "src/screens/Doll.h"
#include "src/shell/ActivityScreen.h"

class Photo_View : public shell::ActivityScreen {
  public:
    static constexpr const char* kScreenName = "Photo_View";  // as its asset groups know it

    static engine::Scene* createScene();  // a new scene holding one new photo studio
    static Photo_View* create();          // autoreleased; null if the layer cannot start

    bool init() override;                              // the creation step
    bool onTouchBegan(engine::Touch* touch) override;  // overlay, then chooser or buttons; always true
    // The photo as the child sees it (photoLayer: the backdrop and the girl, without the buttons,
    // the chooser and the overlay) to the bridge's savePicture; false if it cannot be made.
    bool savePicture() override;

    static constexpr int kBackdropCount = 5;  // "Photo_BG_%d.png" with "Photo_Small_BG_%d.png"

    // --- owned by this layer or by photoLayer ---
    engine::Layer* photoLayer = nullptr;         // full-screen container of the backdrop and the girl
    engine::Sprite* backgroundSprite = nullptr;  // the backdrop, in photoLayer
    engine::Sprite* levelImage = nullptr;        // "Level_img_1.png", in photoLayer
    DollLayers doll;                             // the girl, in photoLayer
    engine::Sprite* shareButton = nullptr;       // "Setting_share.png"
    engine::Sprite* backdropButton = nullptr;    // "bg_btn.png"
    // The chooser, z 100: hidden by scale 0, shown by the design scale.
    engine::Sprite* dimmer = nullptr;           // "bg_black.png"
    engine::Sprite* backdropPreview = nullptr;  // the preview of backdropIndex
    engine::Sprite* nextButton = nullptr;       // "nxt.png"
    engine::Sprite* previousButton = nullptr;   // "pre.png"

    bool chooserOpen = false;
    int backdropIndex = 1;  // 1..5, the backdrop shown in the chooser

  protected:
    engine::Scene* createRefreshScene() override;

  private:
    void setChooserShown(bool shown);
    void chooserTouch(engine::Vec2 location);
    // Shows backdrop `backdropIndex`'s preview (`opening`: and the chooser) once its picture is in.
    void showPreview(bool opening);
};
