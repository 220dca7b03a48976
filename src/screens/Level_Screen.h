#pragma once
// The character selection: the animated garden with four girls side by side and a name plate under
// each. A name plate stores its girl in Char_Select and opens the activity map; the home button
// goes back to the title screen.

#include <array>

#include "engine/Engine.h"
#include "src/shell/Screen.h"

class Level_Screen : public shell::Screen {
  public:
    static constexpr const char* kScreenName = "Level_Screen";  // as its asset groups know it

    static constexpr int kGirlCount = 4;

    static engine::Scene* createScene();  // a new scene holding one new character selection
    static Level_Screen* create();        // autoreleased; null if the layer cannot start

    ~Level_Screen() override;
    bool init() override;                              // the creation step
    bool onTouchBegan(engine::Touch* touch) override;  // name plates 1..4, then home; always true
    bool onBackKey() override;                         // as the home button; true
    // Moves, ends and cancels keep the screen's defaults (the position log; nothing).

    // Non-owning; the screen layer holds them. Arrays use the game's numbering from 1.
    engine::Sprite* backgroundSprite = nullptr;                 // "Level_BG_1.png", then frames 1..5
    std::array<engine::Sprite*, 3> treeSprites{};               // [1], [2]: "tree_1.png" (2 flipped)
    std::array<engine::Sprite*, 3> tree2Sprites{};              // [1], [2]: "tree_2.png" (2 flipped)
    engine::Sprite* levelImage = nullptr;                       // "Level_img_1.png"
    std::array<engine::Sprite*, kGirlCount + 1> girlSprites{};  // [n]: "Level_Char_%d.png", never tapped
    std::array<engine::Sprite*, kGirlCount + 1> nameSprites{};  // [n]: "Level_Char_Name_%d.png"
    engine::Sprite* homeButton = nullptr;                       // "Setting_home.png"
};
