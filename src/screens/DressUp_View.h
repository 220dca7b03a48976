#pragma once
// The dress-up room: the girl stands in the middle of the room; on the left a column of five
// category tabs (bag, bracelet, dress, necklace, shoes), each over a selection mark; beside it the
// item list of the chosen category; the settings overlay in the upper right corner.
//
// Tapping a tab brings its list into view and marks it; tapping an item dresses the girl in it,
// records it in the shared game state (read by the photo studio), plays the category's sound and
// starts a sparkle over her. Categories and items are numbered from 1 as the game numbers them;
// arrays indexed by those numbers leave index 0 unused.
//
// Files: DressUp_View.cpp (creation), DressUp_ViewTouches.cpp (tabs and the item pickers).

#include <array>

#include "engine/Engine.h"
#include "src/screens/Doll.h"
#include "src/shell/ActivityScreen.h"

namespace engine {
class ParticleSystem;
}

class DressUp_View : public shell::ActivityScreen {
  public:
    static constexpr const char* kScreenName = "DressUp_View";  // as its asset groups know it

    static engine::Scene* createScene();  // a new scene holding one new dress-up room
    static DressUp_View* create();        // autoreleased; null if the layer cannot start

    bool init() override;                              // the creation step
    bool onTouchBegan(engine::Touch* touch) override;  // overlay, then the tabs; always true

    // The item pickers: on an ended touch, dress the girl in the tapped item of their list.
    void Bagscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type);
    void Braslatscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type);
    void Dressscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type);
    void Neckscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type);
    void Shoesscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type);

    static constexpr int kCategoryCount = 5;  // 1 bag, 2 bracelet, 3 dress, 4 necklace, 5 shoes
    static constexpr int kItemCount = 10;     // buttons of every list but the dress list
    static constexpr int kDressCount = 12;

    // Design point of a shown list's lower left corner.
    static constexpr engine::Vec2 kShownListCorner{120.0f, 30.0f};

    // --- the room and the girl (owned by this layer) ---
    engine::Sprite* backgroundSprite = nullptr;  // "DressUp_BG.png"
    DollLayers doll;                             // face, hair and the worn-item sprites below
    engine::Sprite* bagSprite = nullptr;         // the worn items, changed by the pickers
    engine::Sprite* braceletSprite = nullptr;
    engine::Sprite* dressSprite = nullptr;
    engine::Sprite* necklaceSprite = nullptr;
    engine::Sprite* shoesSprite = nullptr;

    // --- the tab column and the item lists ---
    engine::Sprite* itemPanel = nullptr;  // "panal_2.png", out of sight until a tab is chosen
    engine::Sprite* tabPanel = nullptr;   // "Panel_1.png"
    std::array<engine::Sprite*, kCategoryCount + 1> tabMarks{};  // "Select_btn_1/2.png"
    engine::Sprite* bagTab = nullptr;
    engine::Sprite* braceletTab = nullptr;
    engine::Sprite* dressTab = nullptr;
    engine::Sprite* necklaceTab = nullptr;
    engine::Sprite* shoesTab = nullptr;
    engine::ui::ScrollView* bagScroll = nullptr;  // parked far above the screen until chosen
    engine::ui::ScrollView* braceletScroll = nullptr;
    engine::ui::ScrollView* dressScroll = nullptr;
    engine::ui::ScrollView* necklaceScroll = nullptr;
    engine::ui::ScrollView* shoesScroll = nullptr;
    std::array<engine::ui::Button*, kItemCount + 1> bagButtons{};
    std::array<engine::ui::Button*, kItemCount + 1> braceletButtons{};
    std::array<engine::ui::Button*, kDressCount + 1> dressButtons{};
    std::array<engine::ui::Button*, kItemCount + 1> necklaceButtons{};
    std::array<engine::ui::Button*, kItemCount + 1> shoesButtons{};
    engine::Size innerSize;  // the inner-container size last set on a list

    engine::ParticleSystem* sparkle = nullptr;  // the latest sparkle ("star_1.plist"), z 30

  protected:
    engine::Scene* createRefreshScene() override;

  private:
    void addTabColumn();
    void addItemLists();
    void chooseCategory(int category);  // the tab of `category` was tapped
    void pickItem(int category, engine::Ref* sender, engine::ui::TouchEventType type);
    engine::ui::ScrollView* listOf(int category) const;
};
