/*
 * Creates the dress-up room in one pass of init: background, doll, tab column and item lists,
 * settings overlay, touches. The tabs and lists are not added after the doll but in the middle of
 * it, through the callback that composeDoll runs between face and clothes. Each item list comes
 * from one table row that names its pictures, offsets, height, button array and picker. All lists
 * start parked out of view, and the worn-item sprites are copied out of the doll for the pickers
 * to change.
 */
#include "src/screens/DressUp_View.h"

#include "src/shell/ItemList.h"

namespace {

// Button n's centre lies this far above half its list's inner height (unscaled points).
constexpr std::array<float, DressUp_View::kItemCount> kItemOffsets = {
    980.0f, 850.0f, 720.0f, 600.0f, 480.0f, 350.0f, 240.0f, 130.0f, 0.0f, -120.0f};
// A shorter initializer list would still compile and leave zeros at the end, stacking those
// buttons on one spot, so keep one offset per dress when kDressCount changes.
constexpr std::array<float, DressUp_View::kDressCount> kDressOffsets = {
    800.0f, 600.0f, 400.0f, 200.0f, 30.0f, -100.0f, -300.0f, -450.0f, -600.0f, -800.0f, -950.0f, -1150.0f};

// Tab and mark design point of each category, top to bottom.
constexpr std::array<engine::Vec2, DressUp_View::kCategoryCount + 1> kTabPoints = {
    engine::Vec2{0.0f, 0.0f}, {55.0f, 611.0f}, {55.0f, 490.0f},
    {55.0f, 370.0f},          {55.0f, 255.0f}, {55.0f, 139.0f}};

// The y is far above any screen, so a list parked here can be neither seen nor tapped.
constexpr engine::Vec2 kParkedListCorner{120.0f, 200000.0f};

}  // namespace

engine::Scene* DressUp_View::createScene() {
    return shell::createScene<DressUp_View>();
}

DressUp_View* DressUp_View::create() {
    return shell::createScreen<DressUp_View>();
}

engine::Scene* DressUp_View::createRefreshScene() {
    return createScene();
}

bool DressUp_View::init() {
    if (!Screen::init()) return false;
    readDesignSpace();

    backgroundSprite = addBackground("backgroundSprite", "DressUp_BG.png");
    // Both callbacks run during this call, and the second places tabs and lists above the face
    // layers but below the clothes and hair.
    doll = composeDoll(
        DollVariant::DressUp,
        [this](const std::string& name, const std::string& picture, engine::Vec2 design) {
            return addSprite(name, picture, design);
        },
        [this] {
            addTabColumn();
            addItemLists();
        });
    // These copies must follow composeDoll, which fills the members. All five are non-null because
    // the DressUp variant creates every piece, and pickItem uses them without a null check.
    bagSprite = doll.bagSprite;
    braceletSprite = doll.braceletSprite;
    dressSprite = doll.dressSprite;
    necklaceSprite = doll.necklaceSprite;
    shoesSprite = doll.shoesSprite;

    createSettingsOverlay();
    registerTouches(false);
    return true;
}

// Marks are added before the tab pictures so that they lie beneath them. tabMarks[0] stays null,
// since categories count from 1.
void DressUp_View::addTabColumn() {
    itemPanel = addSprite("itemPanel", "panal_2.png", {-500.0f, 383.0f});
    tabPanel = addSprite("tabPanel", "Panel_1.png", {66.0f, 383.0f});
    for (int k = 1; k <= kCategoryCount; ++k) {
        tabMarks[k] = addSprite("tabMarks[" + std::to_string(k) + "]", "Select_btn_1.png", kTabPoints[k]);
    }
    bagTab = addSprite("bagTab", "SIdePanel_Bag.png", kTabPoints[1]);
    braceletTab = addSprite("braceletTab", "SIdePanel_baslat.png", kTabPoints[2]);
    dressTab = addSprite("dressTab", "SIdePanel_drees.png", kTabPoints[3]);
    necklaceTab = addSprite("necklaceTab", "SIdePanel_nacklash.png", kTabPoints[4]);
    shoesTab = addSprite("shoesTab", "SIdePanel_shose.png", kTabPoints[5]);
}

void DressUp_View::addItemLists() {
    using engine::ui::Button;
    using engine::ui::TouchEventType;
    // Ties a list to the members it fills: buttons views the member array and list points to the
    // ScrollView member, so building the list writes straight into the screen.
    struct ListEntry {
        const char* name;
        const char* buttonName;
        const char* picture;
        std::span<const float> offsets;
        double heightOfScreens;  // view height in visible heights; a double, so 0.9 of 768 is 691.2
        std::span<Button*> buttons;
        void (DressUp_View::*picker)(engine::Ref*, TouchEventType);
        engine::ui::ScrollView** list;
    };
    // subspan(1) skips the unused index 0, so the first offset belongs to bagButtons[1]. That
    // leaves 10 buttons for 10 offsets, and 12 for 12 in the dress list.
    const ListEntry entries[] = {
        {"bagScroll", "bagButtons", "Side_Panal1_Bag_%d.png", kItemOffsets, 0.9,
         std::span(bagButtons).subspan(1), &DressUp_View::Bagscrollviewmethod, &bagScroll},
        {"braceletScroll", "braceletButtons", "Side_Panal1_Breslat_%d.png", kItemOffsets, 0.9,
         std::span(braceletButtons).subspan(1), &DressUp_View::Braslatscrollviewmethod, &braceletScroll},
        {"dressScroll", "dressButtons", "Side_Panal1_Dress_%d.png", kDressOffsets, 2.0,
         std::span(dressButtons).subspan(1), &DressUp_View::Dressscrollviewmethod, &dressScroll},
        {"necklaceScroll", "necklaceButtons", "Side_Panal1_Nack_%d.png", kItemOffsets, 0.9,
         std::span(necklaceButtons).subspan(1), &DressUp_View::Neckscrollviewmethod, &necklaceScroll},
        {"shoesScroll", "shoesButtons", "Side_Panal1_Shoes_%d.png", kItemOffsets, 0.9,
         std::span(shoesButtons).subspan(1), &DressUp_View::Shoesscrollviewmethod, &shoesScroll},
    };
    // Reachability is worked out for the place where a list will be shown, not for the parked
    // corner where it stands now.
    float shownBottom = designPoint(kShownListCorner.x, kShownListCorner.y).y;
    // innerSize carries over: each list after the first is built with the size left by the one
    // before, so the order of the rows can affect the result.
    for (const ListEntry& entry : entries) {
        shell::ItemListLayout layout;
        layout.name = entry.name;
        layout.buttonName = entry.buttonName;
        layout.picture = entry.picture;
        layout.offsets = entry.offsets;
        layout.viewSize = engine::Size(150.0f, float(entry.heightOfScreens * visibleSize.height));
        layout.parkedCorner = designPoint(kParkedListCorner.x, kParkedListCorner.y);
        // The method pointer is captured by value because the entries array is gone once this
        // function returns, while the buttons go on calling the picker.
        auto picker = [this, method = entry.picker](engine::Ref* sender, TouchEventType type) {
            (this->*method)(sender, type);
        };
        *entry.list = shell::buildItemList(this, layout, entry.buttons, picker, innerSize);
        // On short screens some items would lie out of reach of any scroll; see ItemList.h.
        innerSize = shell::makeItemsReachable(*entry.list, shownBottom, visibleSize.height);
    }
}
