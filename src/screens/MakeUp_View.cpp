// The make-up room's creation step: the face, the fifty hidden cosmetic layers, the parked tools,
// the panels, the category bar, the eight item lists, the canvas with its brush and the settings
// overlay, built once in a fixed order (later pictures of equal z lie on top).

#include "src/screens/MakeUp_View.h"

#include <span>
#include <string>

#include "src/shell/GameState.h"
#include "src/shell/ItemList.h"

using engine::Vec2;
using shell::Scale;

namespace {

using SpriteMember = engine::Sprite* MakeUp_View::*;
using LayersMember = MakeUp_View::Layers MakeUp_View::*;
using ButtonsMember = MakeUp_View::ItemButtons MakeUp_View::*;
using ScrollMember = engine::ui::ScrollView* MakeUp_View::*;
using IconMember = engine::ui::Button* MakeUp_View::*;
using Picker = void (MakeUp_View::*)(engine::Ref*, engine::ui::TouchEventType);

// A picture of the room: the member it fills, its node name, its file, design point and z.
struct Placed {
    SpriteMember member;
    const char* name;
    const char* picture;  // null: the girl's face
    Vec2 design;
    int z;
};

// The bare face and the worn pictures, in the order they are added (the hair comes later).
constexpr Placed kFace[] = {
    {&MakeUp_View::backgroundSprite, "backgroundSprite", "MakeUp_BG.png", {512.0f, 384.0f}, 0},
    {&MakeUp_View::eyeWhitesSprite, "eyeWhitesSprite", "MakeUp_open_eye.png", {700.0f, 288.0f}, 0},
    {&MakeUp_View::eyeBallSprite, "eyeBallSprite", "MakeUp_eye_ball.png", {700.0f, 288.0f}, 5},
    {&MakeUp_View::faceSprite, "faceSprite", nullptr, {512.0f, 384.0f}, 0},
    {&MakeUp_View::baseLipsSprite, "baseLipsSprite", "MakeUp_lips.png", {704.0f, 101.0f}, 0},
    {&MakeUp_View::baseEyebrowSprite, "baseEyebrowSprite", "MakeUp_eye_brow.png", {700.0f, 367.0f}, 0},
    {&MakeUp_View::baseMascaraSprite, "baseMascaraSprite", "MakeUp_maskra.png", {698.0f, 303.0f}, 0},
    {&MakeUp_View::earringSprite, "earringSprite", "MakeUp_Use_Earring_7.png", {700.0f, 138.0f}, 10},
};

// The cosmetic layers, in the order they are added for each colour n.
struct CosmeticLayers {
    LayersMember member;
    const char* name;
    const char* picture;
    Vec2 design;
};
constexpr CosmeticLayers kCosmetics[] = {
    {&MakeUp_View::blushLayers, "blushLayers", "MakeUp_Use_Blush_%d.png", {697.0f, 168.0f}},
    {&MakeUp_View::eyeshadowLayers, "eyeshadowLayers", "MakeUp_Use_Eyeshadow_%d.png", {706.0f, 318.0f}},
    {&MakeUp_View::eyebrowLayers, "eyebrowLayers", "MakeUp_Use_Eyebrow_%d.png", {703.0f, 369.0f}},
    {&MakeUp_View::mascaraLayers, "mascaraLayers", "MakeUp_Use_Maskara_%d.png", {700.0f, 303.0f}},
    {&MakeUp_View::lipsLayers, "lipsLayers", "MakeUp_Use_Lips_%d.png", {703.0f, 102.0f}},
};

// The painting tools at their parking points, in the order they are added.
constexpr Placed kTools[] = {
    {&MakeUp_View::blushTool, "blushTool", "use_blusher.png", {1000.0f, 10000.0f}, 100},
    {&MakeUp_View::eyebrowTool, "eyebrowTool", "use_eye_brow_pinchi.png", {1000.0f, 1000000.0f}, 50},
    {&MakeUp_View::eyeshadowTool, "eyeshadowTool", "use_pinchi_eyeshadow.png", {10000.0f, 10000.0f}, 50},
    {&MakeUp_View::lipsTool, "lipsTool", "use_lips.png", {10000.0f, 1000.0f}, 50},
    {&MakeUp_View::mascaraTool, "mascaraTool", "use_tools_maskara.png", {100000.0f, 10000.0f}, 50},
};

// Unscaled offsets from half the bar's inner height, category 1 first.
constexpr float kCategoryOffsets[MakeUp_View::kCategoryCount] = {900.0f, 750.0f, 600.0f, 450.0f,
                                                                 300.0f, 150.0f, 0.0f,   -150.0f};

// The bar's decorations (touch off, over the category buttons), in the order they are added; a
// tool icon fills its member, a plain decoration has none.
struct Decoration {
    IconMember member;
    const char* name;
    const char* picture;
    float offset;
};
constexpr Decoration kDecorations[] = {
    {nullptr, "blusherBox", "blusher_box.png", 920.0f},
    {&MakeUp_View::blushToolIcon, "blushToolIcon", "panal_blusher.png", 900.0f},
    {nullptr, "eyeBallPanel", "eye_ball_panel.png", 760.0f},
    {nullptr, "eyeshadowBox", "eye_sed_box.png", 610.0f},
    {&MakeUp_View::eyeshadowToolIcon, "eyeshadowToolIcon", "panal_pinchi_eyeshadow.png", 610.0f},
    {&MakeUp_View::eyebrowToolIcon, "eyebrowToolIcon", "panal_pinchi_eyebro.png", 450.0f},
    {nullptr, "mascaraBox", "panal_maskara_box.png", 310.0f},
    {&MakeUp_View::mascaraToolIcon, "mascaraToolIcon", "panal_tools_maskara.png", 310.0f},
    {&MakeUp_View::lipsToolIcon, "lipsToolIcon", "panal_lips.png", 150.0f},
    {nullptr, "hairPanel", "hair_panel.png", 10.0f},
    {nullptr, "earringBox", "earring_box.png", -130.0f},
};

// Unscaled button offsets from half a list's inner height, button 1 first.
constexpr float kEvenOffsets[MakeUp_View::kColourCount] = {900.0f, 800.0f, 700.0f, 600.0f, 500.0f,
                                                           400.0f, 300.0f, 200.0f, 100.0f, 0.0f};
constexpr float kHairOffsets[MakeUp_View::kColourCount] = {900.0f, 750.0f, 600.0f,  450.0f,  300.0f,
                                                           100.0f, -50.0f, -150.0f, -250.0f, -350.0f};

// The item lists, in the order they are added (category order).
struct ItemList {
    ScrollMember member;
    const char* name;
    ButtonsMember buttons;
    const char* buttonName;
    const char* picture;
    Picker picker;
    const float* offsets;
};
constexpr ItemList kItemLists[] = {
    {&MakeUp_View::blushScroll, "blushScroll", &MakeUp_View::blushButtons, "blushButtons",
     "MakeUp_Side_Blush_%d.png", &MakeUp_View::Blushscrollviewmethod, kEvenOffsets},
    {&MakeUp_View::eyeballScroll, "eyeballScroll", &MakeUp_View::eyeballButtons, "eyeballButtons",
     "MakeUp_Side_Eyeball_%d.png", &MakeUp_View::Eyeballscrollviewmethod, kEvenOffsets},
    {&MakeUp_View::eyeshadowScroll, "eyeshadowScroll", &MakeUp_View::eyeshadowButtons, "eyeshadowButtons",
     "MakeUp_Side_Eyeshadow_%d.png", &MakeUp_View::EyeShadowscrollviewmethod, kEvenOffsets},
    {&MakeUp_View::eyebrowScroll, "eyebrowScroll", &MakeUp_View::eyebrowButtons, "eyebrowButtons",
     "MakeUp_Side_Eyebro_%d.png", &MakeUp_View::Eyebroscrollviewmethod, kEvenOffsets},
    {&MakeUp_View::mascaraScroll, "mascaraScroll", &MakeUp_View::mascaraButtons, "mascaraButtons",
     "MakeUp_Side_Maskara_%d.png", &MakeUp_View::Maskarascrollviewmethod, kEvenOffsets},
    {&MakeUp_View::lipsScroll, "lipsScroll", &MakeUp_View::lipsButtons, "lipsButtons",
     "MakeUp_Side_Lips_%d.png", &MakeUp_View::Lipsscrollviewmethod, kEvenOffsets},
    {&MakeUp_View::hairScroll, "hairScroll", &MakeUp_View::hairButtons, "hairButtons",
     "MakeUp_Side_Hair_%d.png", &MakeUp_View::Hairscrollviewmethod, kHairOffsets},
    {&MakeUp_View::earringScroll, "earringScroll", &MakeUp_View::earringButtons, "earringButtons",
     "MakeUp_Side_Eyering_%d.png", &MakeUp_View::Earringscrollviewmethod, kEvenOffsets},
};

constexpr float kListWidth = 150.0f;          // bar and lists, unscaled points
constexpr double kListHeightShare = 0.9;      // of the visible height; a double, so 0.9 of 768 is 691.2
constexpr float kButtonX = 100.0f;            // button centres in the inner container
constexpr float kShownBottomDesignY = 30.0f;  // the bar's and a shown list's lower edge, design y
constexpr Vec2 kListParked{140.0f, 200000.0f};

std::string numbered(const char* stem, int n) {
    return std::string(stem) + "[" + std::to_string(n) + "]";
}

// A touch-off button in a bar or list: a picture that lets taps through to what lies beneath.
engine::ui::Button* pictureButton(const char* picture) {
    engine::ui::Button* button = engine::ui::Button::create(picture, "", "");
    button->setTouchEnabled(false);
    return button;
}

}  // namespace

engine::Scene* MakeUp_View::createScene() {
    return shell::createScene<MakeUp_View>();
}

MakeUp_View* MakeUp_View::create() {
    return shell::createScreen<MakeUp_View>();
}

engine::Scene* MakeUp_View::createRefreshScene() {
    return createScene();
}

bool MakeUp_View::init() {
    blushToolActive = eyebrowToolActive = eyeshadowToolActive = lipsToolActive = mascaraToolActive = false;
    blushChosen = eyeshadowChosen = eyebrowChosen = lipsChosen = mascaraChosen = false;
    if (!Screen::init()) return false;
    readDesignSpace();

    buildFace();
    buildCosmeticLayers();
    buildTools();
    buildPanels();
    buildCategoryBar();
    buildItemLists();
    buildCanvas();
    keepWhatOneTapReaches();
    createSettingsOverlay();
    registerTouches(false);
    return true;
}

void MakeUp_View::buildFace() {
    for (const Placed& p : kFace) {
        std::string file = p.picture ? p.picture : shell::picture("MakeUp_Char_%d.png", Char_Select);
        this->*p.member = addSprite(p.name, file, p.design, Scale::Design, p.z);
    }
    backgroundSprite->setPosition(screenCentre());
    faceSprite->setPosition(screenCentre());
    earringSprite->setVisible(false);
}

void MakeUp_View::buildCosmeticLayers() {
    for (int n = 1; n <= kColourCount; ++n) {
        for (const CosmeticLayers& c : kCosmetics) {
            engine::Sprite* layer =
                addSprite(numbered(c.name, n), shell::picture(c.picture, n), c.design, Scale::Design, 1);
            layer->setVisible(false);
            (this->*c.member)[n] = layer;
        }
    }
}

void MakeUp_View::buildTools() {
    for (const Placed& p : kTools)
        this->*p.member = addSprite(p.name, p.picture, p.design, Scale::Design, p.z);
}

void MakeUp_View::buildPanels() {
    hairSprite = addSprite("hairSprite", "MakeUp_Use_Hair_1.png", {512.0f, 384.0f}, Scale::Design, 15);
    itemPanel = addSprite("itemPanel", "panal_2.png", {173.0f, 2000000.0f}, Scale::Design, 15);
    tabPanel = addSprite("tabPanel", "Panel_1.png", {66.0f, 383.0f}, Scale::Design, 15);
}

void MakeUp_View::buildCategoryBar() {
    engine::Size view(kListWidth, float(kListHeightShare * visibleSize.height));
    categoryBar = engine::ui::ScrollView::create();
    categoryBar->setContentSize(view);
    categoryBar->setPosition(designPoint(-5.0f, kShownBottomDesignY));
    categoryBar->setDirection(engine::ui::ScrollView::Direction::Vertical);
    categoryBar->setBounceEnabled(true);
    categoryBar->setTouchEnabled(true);
    innerSize = engine::Size(view.width * 2.0f, view.height * 2.0f);
    categoryBar->setInnerContainerSize(innerSize);
    addChild(categoryBar, 25, "categoryBar");

    for (int k = 1; k <= kCategoryCount; ++k) {
        engine::ui::Button* button = engine::ui::Button::create("Select_btn_1.png", "", "");
        button->setTouchEnabled(true);
        button->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            Mainscrollviewmethod(sender, type);
        });
        categoryBar->addChild(button, 20, numbered("categoryButtons", k));
        categoryButtons[k] = button;
        engine::ui::Button* mark = pictureButton("Select_btn_2.png");
        mark->setVisible(false);
        categoryBar->addChild(mark, 20, numbered("categoryMarks", k));
        categoryMarks[k] = mark;
    }
    float middle = innerSize.height / 2.0f;
    for (const Decoration& d : kDecorations) {
        engine::ui::Button* decoration = pictureButton(d.picture);
        categoryBar->addChild(decoration, 20, d.name);
        decoration->setPosition(kButtonX, middle + d.offset);
        if (d.member) this->*d.member = decoration;
    }
    for (int k = 1; k <= kCategoryCount; ++k) {
        categoryButtons[k]->setPosition(kButtonX, middle + kCategoryOffsets[k - 1]);
    }
    for (int k = 1; k <= kCategoryCount; ++k) {
        categoryMarks[k]->setPosition(kButtonX, middle + kCategoryOffsets[k - 1]);
    }
    keepItemsReachable(categoryBar);
}

void MakeUp_View::buildItemLists() {
    for (const ItemList& l : kItemLists) {
        shell::ItemListLayout layout;
        layout.name = l.name;
        layout.buttonName = l.buttonName;
        layout.picture = l.picture;
        layout.offsets = std::span<const float>(l.offsets, kColourCount);
        layout.viewSize = engine::Size(kListWidth, float(kListHeightShare * visibleSize.height));
        layout.parkedCorner = designPoint(kListParked.x, kListParked.y);
        layout.buttonX = kButtonX;
        Picker picker = l.picker;
        ItemButtons& buttons = this->*l.buttons;
        this->*l.member = shell::buildItemList(
            this, layout, std::span<engine::ui::Button*>(buttons).subspan(1),
            [this, picker](engine::Ref* sender, engine::ui::TouchEventType type) {
                (this->*picker)(sender, type);
            },
            innerSize);
        keepItemsReachable(this->*l.member);
    }
}

void MakeUp_View::keepItemsReachable(engine::ui::ScrollView* list) {
    // The lists are measured where they will be shown, not where they wait at creation.
    innerSize = shell::makeItemsReachable(list, kShownBottomDesignY * sy, visibleSize.height);
}

void MakeUp_View::buildCanvas() {
    canvas = engine::RenderTexture::create(int(visibleSize.width), int(visibleSize.height));
    if (canvas) {
        canvas->setName("canvas");
        canvas->setPosition(screenCentre());
        canvas->setBlendFunc(engine::BlendFunc::alphaStraight());
        addChild(canvas, 3);
        paintBareFaceInParts();  // clearTexture, over the fade
    }

    brush = engine::Sprite::create("use_pimple.png");
    brush->setName("brush");
    brush->setPosition(100000.0f, 100000.0f);
    brush->setScale(sx, sy);
    brush->setBlendFunc(engine::BlendFunc::zeroZero());
    addChild(brush, -1);
}
