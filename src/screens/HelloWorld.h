#pragma once
// The title screen: the animated garden, the game's title, three girls and three rocking buttons:
// play (to the character selection), sound on/off and "more" (hides the banner ad). Every creation
// shows the banner, sets the music volume from MUSIC and, with sound on, starts "BG.mp3" looping.

#include <array>

#include "engine/Engine.h"
#include "src/shell/Screen.h"

class HelloWorld : public shell::Screen {
  public:
    static constexpr const char* kScreenName = "HelloWorld";  // as its asset groups know it

    static engine::Scene* createScene();  // a new scene holding one new title screen
    static HelloWorld* create();          // autoreleased; null if the layer cannot start

    ~HelloWorld() override;
    bool init() override;  // the creation step
    // Moves keep the screen's default (the position log); an end does nothing.
    bool onTouchBegan(engine::Touch* touch) override;  // play, sound, more; always true

    // Non-owning; the screen layer holds them. Arrays use the game's numbering from 1.
    engine::Sprite* backgroundSprite = nullptr;    // "Level_BG_1.png", then frames 1..5
    std::array<engine::Sprite*, 3> treeSprites{};  // [1], [2]: "tree_1.png" (2 flipped)
    engine::Sprite* flowerSprite = nullptr;        // "fllower.png"
    engine::Sprite* titleSprite = nullptr;         // "Main_Title.png"
    std::array<engine::Sprite*, 4> girlSprites{};  // [1..3]: "Main_Char_%d.png"
    engine::Sprite* playButton = nullptr;          // "Main_play.png"
    engine::Sprite* soundButton = nullptr;         // "Main_sound.png" or "Main_mute.png"
    engine::Sprite* moreButton = nullptr;          // "Main_more.png"

  private:
    void addButtonRocking(engine::Sprite* button, double firstWait) const;  // action S
    void addButtonSpinning(engine::Sprite* button) const;                   // action P
};
