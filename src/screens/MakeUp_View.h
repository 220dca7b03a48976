#pragma once
// The make-up room: a close-up of the chosen girl's face, a category bar of eight categories on the
// left, the item list of the chosen category beside it and the settings overlay in the upper right.
// Hair, eye lenses and earrings are worn as soon as they are picked. The five cosmetics (blush,
// eye shadow, eyebrow colour, mascara, lipstick) are painted by uncovering: every colour of every
// cosmetic lies on the face as a hidden layer under `canvas`, an opaque copy of the bare face, and a
// colour shows only where the cosmetic's tool has stamped holes into the canvas.
//
// Files: MakeUp_View.cpp (creation), MakeUp_ViewPickers.cpp (the category bar and the eight
// pickers), MakeUp_ViewCanvas.cpp (the cover rebuilds and the stamp), MakeUp_ViewTouches.cpp
// (taking up, painting with and putting down the tools).
//
// Arrays are numbered from 1 as the game numbers its items and colours (index 0 is unused), and
// their nodes are named the same way ("lipsLayers[4]"). Every pointer is non-owning: the screen
// layer's children (or a scroll view's inner container) own what they point to.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/RenderTexture.h"
#include "src/shell/ActivityScreen.h"
#include "src/shell/PaintStroke.h"

class MakeUp_View : public shell::ActivityScreen {
  public:
    static constexpr const char* kScreenName = "MakeUp_View";  // as its asset groups know it

    static constexpr int kColourCount = 10;   // colours per cosmetic, items per list
    static constexpr int kCategoryCount = 8;  // blush to earrings, in the bar's order
    using Layers = std::array<engine::Sprite*, kColourCount + 1>;
    using ItemButtons = std::array<engine::ui::Button*, kColourCount + 1>;
    using CategoryButtons = std::array<engine::ui::Button*, kCategoryCount + 1>;

    static engine::Scene* createScene();  // a new scene holding one new make-up room
    static MakeUp_View* create();         // autoreleased; null if the layer cannot start

    bool init() override;  // the creation step

    // The room's own touch handlers: lens glance, overlay, taking up, painting with and putting
    // down the tools. Widgets swallow what they take, so these see only the touches they leave.
    bool onTouchBegan(engine::Touch* touch) override;  // always true
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;  // a cancel keeps the default: nothing

    // --- the category bar and the pickers (the buttons' callbacks; ended events only) ---
    void Mainscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type);
    void Hairscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type);
    void Eyeballscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type);
    void Earringscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type);
    void Blushscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type);
    void EyeShadowscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type);
    void Eyebroscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type);
    void Lipsscrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type);
    void Maskarascrollviewmethod(engine::Ref* sender, engine::ui::TouchEventType type);

    // --- the canvas ---
    // Cover = the bare face (all holes closed).
    void clearTexture();
    // Cover = the bare face plus every shown layer of the cosmetics other than the tool's own
    // (lipstick keeps its own shown layer too), baked in whole.
    void clearTexture_Blush();
    void clearTexture_Eyeshadow();
    void clearTexture_Eyebro();
    void clearTexture_Lips();
    void clearTexture_Maskara();
    // Stamps `brush` at each of `brushStamps` (screen points), all in one draw, clearing the
    // canvas's alpha under each brush rectangle; the brush stays at the last stamp.
    void drawTexture();

    // --- the face and what is worn ---
    engine::Sprite* backgroundSprite = nullptr;   // "MakeUp_BG.png", z 0
    engine::Sprite* eyeWhitesSprite = nullptr;    // z 0
    engine::Sprite* eyeBallSprite = nullptr;      // the lenses, z 5, above the canvas
    engine::Sprite* faceSprite = nullptr;         // "MakeUp_Char_%d.png" with Char_Select, z 0
    engine::Sprite* baseLipsSprite = nullptr;     // z 0
    engine::Sprite* baseEyebrowSprite = nullptr;  // z 0
    engine::Sprite* baseMascaraSprite = nullptr;  // z 0
    engine::Sprite* earringSprite = nullptr;      // z 10, hidden until earrings are picked
    engine::Sprite* hairSprite = nullptr;         // z 15

    // --- the cosmetic layers: colour n of each cosmetic, hidden, z 1, under the canvas ---
    Layers blushLayers{};
    Layers eyeshadowLayers{};
    Layers eyebrowLayers{};
    Layers mascaraLayers{};
    Layers lipsLayers{};

    // --- painting ---
    engine::RenderTexture* canvas = nullptr;  // visible size, z 3, straight-alpha display
    engine::Sprite* brush = nullptr;          // "use_pimple.png", blend zero/zero, z -1
    engine::Sprite* blushTool = nullptr;      // the tools follow the finger; parked when put down
    engine::Sprite* eyebrowTool = nullptr;
    engine::Sprite* eyeshadowTool = nullptr;
    engine::Sprite* lipsTool = nullptr;
    engine::Sprite* mascaraTool = nullptr;

    // --- the bar and the lists ---
    engine::Sprite* itemPanel = nullptr;  // "panal_2.png", behind the shown list, z 15
    engine::Sprite* tabPanel = nullptr;   // "Panel_1.png", behind the bar, z 15
    engine::ui::ScrollView* categoryBar = nullptr;
    CategoryButtons categoryButtons{};            // "Select_btn_1.png", touch on
    CategoryButtons categoryMarks{};              // "Select_btn_2.png", touch off, the last tapped category
    engine::ui::Button* blushToolIcon = nullptr;  // tool pictures in the bar, touch off
    engine::ui::Button* eyeshadowToolIcon = nullptr;
    engine::ui::Button* eyebrowToolIcon = nullptr;
    engine::ui::Button* mascaraToolIcon = nullptr;
    engine::ui::Button* lipsToolIcon = nullptr;
    engine::ui::ScrollView* blushScroll = nullptr;
    engine::ui::ScrollView* eyeballScroll = nullptr;
    engine::ui::ScrollView* eyeshadowScroll = nullptr;
    engine::ui::ScrollView* eyebrowScroll = nullptr;
    engine::ui::ScrollView* mascaraScroll = nullptr;
    engine::ui::ScrollView* lipsScroll = nullptr;
    engine::ui::ScrollView* hairScroll = nullptr;
    engine::ui::ScrollView* earringScroll = nullptr;
    ItemButtons blushButtons{};
    ItemButtons eyeballButtons{};
    ItemButtons eyeshadowButtons{};
    ItemButtons eyebrowButtons{};
    ItemButtons mascaraButtons{};
    ItemButtons lipsButtons{};
    ItemButtons hairButtons{};
    ItemButtons earringButtons{};
    engine::Size innerSize;  // the inner-container size last set on a scroll view, points

    // --- tool state ---
    bool blushChosen = false;  // a colour was picked and its tool not yet taken up
    bool eyeshadowChosen = false;
    bool eyebrowChosen = false;
    bool lipsChosen = false;
    bool mascaraChosen = false;
    bool blushToolActive = false;  // the tool is in the finger
    bool eyebrowToolActive = false;
    bool eyeshadowToolActive = false;
    bool lipsToolActive = false;
    bool mascaraToolActive = false;

    // The paint segment, screen points: strokeStart() is the painting finger's previous position
    // (the touch-down point before its first move), strokeEnd() the finger now.
    shell::PaintStroke stroke;
    engine::Vec2 strokeStart() const { return stroke.start(); }
    engine::Vec2 strokeEnd() const { return stroke.end(); }
    std::vector<engine::Vec2> brushStamps;  // the brush centres of the current move, screen points

  protected:
    engine::Scene* createRefreshScene() override;

  private:
    // One painting tool as every handler sees it, in priority order (see paintTools()).
    struct PaintTool {
        bool* chosen;
        bool* active;
        engine::Sprite* tool;
        void (MakeUp_View::*rebuild)();
        const std::int32_t* colour;  // the shared colour integer
        Layers* layers;
        engine::Vec2 tipOffset;  // design points from the finger to the stamp
        engine::Vec2 parking;    // design point when put down
        engine::ui::Button* icon;
        int category;  // its category in the bar (1..8)
    };
    static constexpr int kToolCount = 5;
    std::array<PaintTool, kToolCount> paintTools();

    // Creation, in the order the room is built.
    void buildFace();
    void buildCosmeticLayers();
    void buildTools();
    void buildPanels();
    void buildCategoryBar();
    void buildItemLists();
    void buildCanvas();

    // Shows the list of category k (1..8) beside the bar; the others go far above the screen.
    void showList(int k);
    // The cover: the bare face, then for n = 1..10 layer n of each of `cosmetics` that is shown.
    // Redrawn only where it changes (see MakeUp_ViewCanvas.cpp), the same texels as drawn whole.
    void rebuildCover(std::initializer_list<const Layers*> cosmetics);
    void drawCover(const std::vector<engine::Node*>& baked);  // the bare face, then `baked`
    // The pictures of the bare face, in the order the cover draws them.
    std::array<engine::Node*, 6> bareFace() const;
    // clearTexture at creation, a part a frame before the canvas first shows.
    void paintBareFaceInParts();
    // The reachable-items mend for a list shown with its lower left corner at design y 30.
    void keepItemsReachable(engine::ui::ScrollView* list);
    // Keeps on the device the cosmetic layers and tools one tap can bring up, and lets the others
    // leave it (MakeUp_ViewPictures.cpp); run after every change of the shown list or of a tool.
    void keepWhatOneTapReaches();

    int shownCategory_ = 0;  // the category whose list is shown (1..8), 0 before any is
    // What the canvas holds outside its hole: the bare face with these layers baked in, in drawing
    // order (known once the canvas was first painted).
    bool coverKnown_ = false;
    std::vector<engine::Node*> baked_;
};
