#pragma once
// The activity map: the hub between the four activities. A map picture with four labelled places,
// three small looping animations and a home button. Each place is tapped through an invisible spot
// (a "Setting_share.png" sprite at twice the design scale with opacity 0); home goes back to the
// character selection. Every creation first asks for a full-screen ad.

#include "engine/Engine.h"
#include "src/shell/Screen.h"

class Map_View : public shell::Screen {
  public:
    static constexpr const char* kScreenName = "Map_View";  // as its asset groups know it

    static engine::Scene* createScene();  // a new scene holding one new map
    static Map_View* create();            // autoreleased; null if the layer cannot start

    ~Map_View() override;
    bool init() override;                              // the creation step (the full-screen ad comes first)
    bool onTouchBegan(engine::Touch* touch) override;  // spots, then home; always true
    bool onBackKey() override;                         // as the home button; true
    // Moves, ends and cancels keep the screen's defaults (the position log; nothing).

    // Non-owning; the screen layer holds them.
    engine::Sprite* backgroundSprite = nullptr;  // "Map_BG.png"
    engine::Sprite* dressUpTitle = nullptr;      // "dreesup_Title.png", never tapped
    engine::Sprite* makeUpTitle = nullptr;       // "makeup_Title.png"
    engine::Sprite* spaTitle = nullptr;          // "spa_Title.png"
    engine::Sprite* photoTitle = nullptr;        // "photo_Title.png"
    engine::Sprite* dressUpSpot = nullptr;       // tap area of the dress-up room, opacity 0
    engine::Sprite* makeUpSpot = nullptr;        // tap area of the make-up room, opacity 0
    engine::Sprite* spaSpot = nullptr;           // tap area of the spa, opacity 0
    engine::Sprite* photoSpot = nullptr;         // tap area of the photo studio, opacity 0
    engine::Sprite* spaAnim = nullptr;           // "Spa_anim_%d.png", 2 frames
    engine::Sprite* makeUpAnim = nullptr;        // "MakeUp_Anim_%d.png", 4 frames
    engine::Sprite* dressAnim = nullptr;         // "Dress_Anim_%d.png", 12 frames
    engine::Sprite* homeButton = nullptr;        // "Setting_home.png"
};
