#include <cstdint>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "src/screens/DressUp_View.h"
#include "src/shell/GameState.h"
#include "src/shell/ItemList.h"

namespace {

constexpr float kHidden = 0.0f;  // a list's design y that the table below fills in
constexpr float kShown = 30.0f;

// Design y of each list's lower left corner after tab k is tapped: row k, column = list category.
// Any y far above the screen hides a list; these are the game's values.
constexpr float kListY[DressUp_View::kCategoryCount + 1][DressUp_View::kCategoryCount + 1] = {
    {kHidden, kHidden, kHidden, kHidden, kHidden, kHidden},
    {kHidden, kShown, 2000000.0f, 2000000.0f, 2000000.0f, 2000000.0f},
    {kHidden, 200000.0f, kShown, 2000000.0f, 2000000.0f, 2000000.0f},
    {kHidden, 200000.0f, 20000.0f, kShown, 2000000.0f, 2000000.0f},
    {kHidden, 200000.0f, 20000.0f, 2000000.0f, kShown, 2000000.0f},
    {kHidden, 200000.0f, 200000.0f, 2000000.0f, 2000000.0f, kShown},
};

constexpr engine::Vec2 kItemPanelShown{173.0f, 383.0f};

}  // namespace

bool DressUp_View::onTouchBegan(engine::Touch* touch) {
    engine::Vec2 location = touch->location;
    settingsTouchBegan(location);
    int tab = firstHit({bagTab, braceletTab, dressTab, necklaceTab, shoesTab}, location);
    if (tab >= 0) chooseCategory(tab + 1);
    return true;
}

engine::ui::ScrollView* DressUp_View::listOf(int category) const {
    engine::ui::ScrollView* const lists[] = {nullptr,     bagScroll,      braceletScroll,
                                             dressScroll, necklaceScroll, shoesScroll};
    return lists[category];
}

void DressUp_View::chooseCategory(int category) {
    shell::playEffect("Bottoms.mp3");
    // The chosen tab's mark is a picture the room does not draw before the first tab tap.
    showPicked({"Select_btn_2.png"}, [this, category] {
        itemPanel->setPosition(designPoint(kItemPanelShown.x, kItemPanelShown.y));
        for (int list = 1; list <= kCategoryCount; ++list) {
            engine::Vec2 corner = designPoint(kShownListCorner.x, kListY[category][list]);
            listOf(list)->setPosition(corner);
            tabMarks[list]->setPicture(list == category ? "Select_btn_2.png" : "Select_btn_1.png");
        }
    });
}

void DressUp_View::pickItem(int category, engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    struct Wardrobe {
        std::span<engine::ui::Button* const> buttons;
        const char* sound;
        std::int32_t* chosen;
        engine::Sprite* worn;
        const char* picture;
    };
    const Wardrobe wardrobes[] = {
        {},
        {std::span(bagButtons).subspan(1), "Purse.mp3", &SELECTED_BAG, bagSprite, "Use_Bag_%d.png"},
        {std::span(braceletButtons).subspan(1), "Bracelet.mp3", &SELECTED_BRESLATE, braceletSprite,
         "Use_Breslat_%d.png"},
        {std::span(dressButtons).subspan(1), "Dress.mp3", &SELECTED_DRESS, dressSprite, "Use_Dress_%d.png"},
        {std::span(necklaceButtons).subspan(1), "Necklace.mp3", &SELECTED_NECK, necklaceSprite,
         "Use_Nack_%d.png"},
        {std::span(shoesButtons).subspan(1), "Shoes.mp3", &SELECTED_SHOES, shoesSprite, "Use_Shoes_%d.png"},
    };
    const Wardrobe& wardrobe = wardrobes[category];
    shell::forEachTappedItem(sender, wardrobe.buttons, [&](int n) {
        shell::playEffect(wardrobe.sound);
        *wardrobe.chosen = n;
        std::string picture = shell::picture(wardrobe.picture, n);
        // The sparkle comes with the item, once its picture is in.
        showPicked({picture}, [this, worn = wardrobe.worn, picture] {
            // Earlier sparkles play on under the screen; the name follows the member.
            if (sparkle) {
                sparkle->setName("");
                sparkle->setRemoveWhenDone(true);  // no longer the member: it may go once it shows nothing
            }
            sparkle = engine::ParticleSystem::create("star_1.plist");
            sparkle->setPosition(worn->position());
            addChild(sparkle, 30, "sparkle");
            worn->setVisible(true);
            worn->setPicture(picture);
        });
    });
}

void DressUp_View::Bagscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type) {
    pickItem(1, sender, type);
}

void DressUp_View::Braslatscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type) {
    pickItem(2, sender, type);
}

void DressUp_View::Dressscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type) {
    pickItem(3, sender, type);
}

void DressUp_View::Neckscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type) {
    pickItem(4, sender, type);
}

void DressUp_View::Shoesscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type) {
    pickItem(5, sender, type);
}
