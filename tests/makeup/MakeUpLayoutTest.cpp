// The make-up room as its creation step builds it: the face, the hidden layers, the parked tools,
// the bar and the lists out of sight, the canvas and the brush; and the lists kept reachable on
// short screens while tall ones keep the exact layout.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "src/shell/GameState.h"
#include "tests/makeup/MakeUpStage.h"
#include "tests/support/TempFolder.h"

namespace makeup_test {
namespace {

using engine::Vec2;

// Compares the nodes of a newly built make-up room with tables of expected pictures, places, z
// orders and touch flags, found through the room's fields or by node name. Selections are set
// before boot, so that the room is built with them already in place. Expected points are either
// design points passed through at() or plain screen points, and the two agree at 1024 x 768. This
// helper allows 0.01 of rounding, and its ASSERT on a null node ends only the helper, not the test
// that called it.
void expectAt(const engine::Node* node, Vec2 expected, const std::string& what) {
    ASSERT_NE(node, nullptr) << what;
    EXPECT_NEAR(node->position().x, expected.x, 0.01f) << what;
    EXPECT_NEAR(node->position().y, expected.y, 0.01f) << what;
}

// The hair and earring picks are set before boot, yet the room must open with hair 1 and no
// earring: only the girl's number carries over, so girl 3 gives MakeUp_Char_3.png.
TEST_F(MakeUpTest, FaceAndWornPicturesComeFromTheGirlAlone) {
    Char_Select = 3;
    SELECTED_HAIR = 5;
    SELECTED_EARRING = 2;
    SELECTED_LIPS = 4;
    boot({1280.0f, 720.0f});
    MakeUp_View* r = room();
    EXPECT_TRUE(stage().logged("WIDTH==1280.000000"));
    EXPECT_TRUE(stage().logged("HEIGHT==720.000000"));
    EXPECT_EQ(r->faceSprite->pictureName(), "MakeUp_Char_3.png");
    EXPECT_EQ(r->hairSprite->pictureName(), "MakeUp_Use_Hair_1.png");
    EXPECT_FALSE(r->earringSprite->isVisible());
    EXPECT_EQ(r->eyeBallSprite->pictureName(), "MakeUp_eye_ball.png");
    expectAt(r->faceSprite, {640.0f, 360.0f}, "face in the centre");
    expectAt(r->eyeBallSprite, at(700.0f, 288.0f), "lens home");
    // Each axis has its own scale against the 1024 x 768 design: 1280 / 1024 = 1.25 and 720 / 768
    // = 0.9375, so pictures stretch with the screen.
    EXPECT_FLOAT_EQ(r->faceSprite->scaleX(), 1.25f);
    EXPECT_FLOAT_EQ(r->faceSprite->scaleY(), 0.9375f);
    EXPECT_FLOAT_EQ(r->lipsLayers[1]->scaleX(), 1.25f);
    EXPECT_FLOAT_EQ(r->lipsTool->scaleY(), 0.9375f);
    for (engine::Node* button :
         {static_cast<engine::Node*>(r->categoryButtons[1]), static_cast<engine::Node*>(r->lipsButtons[1])}) {
        EXPECT_EQ(button->scaleX(), 1.0f) << "bar and list buttons keep their picture size";
        EXPECT_EQ(button->scaleY(), 1.0f);
    }
    // Lens, earring and hair lie above the canvas, which has z 3, so the cover never hides them.
    EXPECT_EQ(r->eyeBallSprite->localZOrder(), 5);
    EXPECT_EQ(r->earringSprite->localZOrder(), 10);
    EXPECT_EQ(r->hairSprite->localZOrder(), 15);
}

TEST_F(MakeUpTest, FiftyCosmeticLayersLieHiddenUnderTheCanvas) {
    MakeUp_View* r = room();
    // Holds a reference to the room's own layer lists, so an entry is good only while that room
    // exists.
    struct Cosmetic {
        const MakeUp_View::Layers& layers;
        const char* name;
        const char* picture;
        Vec2 design;
    } cosmetics[] = {
        {r->blushLayers, "blushLayers", "MakeUp_Use_Blush_%d.png", {697, 168}},
        {r->eyeshadowLayers, "eyeshadowLayers", "MakeUp_Use_Eyeshadow_%d.png", {706, 318}},
        {r->eyebrowLayers, "eyebrowLayers", "MakeUp_Use_Eyebrow_%d.png", {703, 369}},
        {r->mascaraLayers, "mascaraLayers", "MakeUp_Use_Maskara_%d.png", {700, 303}},
        {r->lipsLayers, "lipsLayers", "MakeUp_Use_Lips_%d.png", {703, 102}},
    };
    for (const Cosmetic& c : cosmetics) {
        // Pictures and slots are both counted from 1: n = 3 in the blush row means blushLayers[3]
        // and MakeUp_Use_Blush_3.png.
        for (int n = 1; n <= 10; ++n) {
            std::string name = std::string(c.name) + "[" + std::to_string(n) + "]";
            engine::Sprite* layer = c.layers[size_t(n)];
            // The node found by name and the one in the room's field must be the same object, so a
            // swapped name or slot fails here.
            ASSERT_EQ(node(name), layer) << name;
            EXPECT_EQ(layer->pictureName(), shell::picture(c.picture, n));
            EXPECT_FALSE(layer->isVisible()) << name;
            EXPECT_EQ(layer->localZOrder(), 1);
            expectAt(layer, c.design, name);
        }
    }
    // Above the layers at z 1, so a layer made visible shows only where the canvas has been wiped
    // through.
    EXPECT_EQ(r->canvas->localZOrder(), 3);
    EXPECT_EQ(r->canvas->pixelsWide(), 1024);
    EXPECT_EQ(r->canvas->pixelsHigh(), 768);
    expectAt(r->canvas, {512.0f, 384.0f}, "canvas over the visible area");
    EXPECT_EQ(r->canvas->blendFunc(), engine::BlendFunc::alphaStraight());
    EXPECT_EQ(node("canvas"), r->canvas);
}

TEST_F(MakeUpTest, ToolsWaitParkedAndTheBrushHidesBehindTheRoom) {
    // Twice the design size on both axes, which tells scaled places from unscaled ones: at 1024 x
    // 768 the two would look alike.
    boot({2048.0f, 1536.0f});
    MakeUp_View* r = room();
    struct Tool {
        engine::Sprite* sprite;
        const char* picture;
        Vec2 parking;
        int z;
    } tools[] = {
        {r->blushTool, "use_blusher.png", {1000, 10000}, 100},
        {r->eyebrowTool, "use_eye_brow_pinchi.png", {1000, 1000000}, 50},
        {r->eyeshadowTool, "use_pinchi_eyeshadow.png", {10000, 10000}, 50},
        {r->lipsTool, "use_lips.png", {10000, 1000}, 50},
        {r->mascaraTool, "use_tools_maskara.png", {100000, 10000}, 50},
    };
    for (const Tool& t : tools) {
        EXPECT_EQ(t.sprite->pictureName(), t.picture);
        expectAt(t.sprite, at(t.parking.x, t.parking.y), t.picture);
        EXPECT_EQ(t.sprite->localZOrder(), t.z);
        // The tools are out of sight by distance alone. They stay visible nodes, so moving one to
        // the finger is enough to show it.
        EXPECT_TRUE(t.sprite->isVisible());
    }
    // If this place were scaled like the tools' parking places, the brush would stand at 200000
    // here.
    expectAt(r->brush, {100000.0f, 100000.0f}, "brush, in unscaled screen points");
    EXPECT_FLOAT_EQ(r->brush->scaleX(), 2.0f);
    // With both blend factors zero, whatever the brush covers becomes zero in colour and alpha: it
    // wipes holes into the canvas instead of adding paint.
    EXPECT_EQ(r->brush->blendFunc(), engine::BlendFunc::zeroZero());
    // The lowest z in the room, so the brush is drawn before the background and the rest of the
    // room is laid over it.
    EXPECT_EQ(r->brush->localZOrder(), -1);
    // Two flags for each of the five cosmetics: nothing is chosen and no tool is in use until the
    // player picks something.
    for (bool flag : {r->blushChosen, r->eyeshadowChosen, r->eyebrowChosen, r->lipsChosen, r->mascaraChosen,
                      r->blushToolActive, r->eyebrowToolActive, r->eyeshadowToolActive, r->lipsToolActive,
                      r->mascaraToolActive})
        EXPECT_FALSE(flag);
}

TEST_F(MakeUpTest, NoCategoryIsChosenAtFirst) {
    MakeUp_View* r = room();
    for (int k = 1; k <= 8; ++k) EXPECT_FALSE(r->categoryMarks[size_t(k)]->isVisible()) << k;
    // The panel and the lists are put away by position, far above the screen, and not by hiding
    // them, so a test of visibility alone would not notice one left on screen.
    expectAt(r->itemPanel, at(173.0f, 2000000.0f), "item panel out of sight");
    expectAt(r->tabPanel, at(66.0f, 383.0f), "tab panel");
    for (engine::ui::ScrollView* list :
         {r->blushScroll, r->eyeballScroll, r->eyeshadowScroll, r->eyebrowScroll, r->mascaraScroll,
          r->lipsScroll, r->hairScroll, r->earringScroll}) {
        expectAt(list, at(140.0f, 200000.0f), list->name());
        EXPECT_EQ(list->localZOrder(), 25);
    }
    expectAt(r->categoryBar, at(-5.0f, 30.0f), "category bar");
    // The same z as the lists, so the order of adding decides which of them is drawn on top.
    EXPECT_EQ(r->categoryBar->localZOrder(), 25);
    for (engine::Node* icon :
         {r->blushToolIcon, r->eyeshadowToolIcon, r->eyebrowToolIcon, r->mascaraToolIcon, r->lipsToolIcon})
        EXPECT_TRUE(icon->isVisible());
}

// The creation steps' order decides what lies on top among equal z: the room's children and the
// bar's and the lists' contents, in draw order (z, then order of adding), by node name.
TEST_F(MakeUpTest, DrawOrderFollowsTheCreationSteps) {
    // Reads the children in the order the parent keeps them, which has to be the draw order
    // already for the comparison below to mean anything.
    auto names = [](const engine::Node* parent) {
        std::vector<std::string> list;
        for (const engine::Node* child : parent->children()) list.push_back(child->name());
        return list;
    };
    auto numbered = [](const char* stem, int n) { return std::string(stem) + "[" + std::to_string(n) + "]"; };
    // The brush comes first through its z of -1, although the order among equals follows the
    // creation steps. The seven names here are followed by the fifty layers, taken in rounds:
    // number 1 of each cosmetic, then number 2, and so on.
    std::vector<std::string> room = {"brush",          "backgroundSprite",  "eyeWhitesSprite",  "faceSprite",
                                     "baseLipsSprite", "baseEyebrowSprite", "baseMascaraSprite"};
    for (int n = 1; n <= 10; ++n)
        for (const char* layers :
             {"blushLayers", "eyeshadowLayers", "eyebrowLayers", "mascaraLayers", "lipsLayers"})
            room.push_back(numbered(layers, n));
    // From here z mostly sets the order: canvas 3, lens 5, earring 10, hair 15, bar and lists 25.
    // Four tools share z 50 and keep their order of adding, and blushTool comes last with z 100.
    for (const char* name :
         {"canvas",        "eyeBallSprite", "earringSprite", "hairSprite",    "itemPanel",
          "tabPanel",      "categoryBar",   "blushScroll",   "eyeballScroll", "eyeshadowScroll",
          "eyebrowScroll", "mascaraScroll", "lipsScroll",    "hairScroll",    "earringScroll",
          "soundButton",   "menuButton",    "refreshButton", "settingButton", "eyebrowTool",
          "eyeshadowTool", "lipsTool",      "mascaraTool",   "blushTool"})
        room.push_back(name);
    EXPECT_EQ(names(this->room()), room);

    // Each mark follows its own button, so when shown it is drawn over it. A box likewise comes
    // before the icon that belongs in it.
    std::vector<std::string> bar;
    for (int k = 1; k <= 8; ++k) {
        bar.push_back(numbered("categoryButtons", k));
        bar.push_back(numbered("categoryMarks", k));
    }
    for (const char* name :
         {"blusherBox", "blushToolIcon", "eyeBallPanel", "eyeshadowBox", "eyeshadowToolIcon",
          "eyebrowToolIcon", "mascaraBox", "mascaraToolIcon", "lipsToolIcon", "hairPanel", "earringBox"})
        bar.push_back(name);
    EXPECT_EQ(names(this->room()->categoryBar->innerContainer()), bar);
    // With one z for the whole bar, the order of adding alone decides what covers what, which is
    // why the list above must match exactly.
    for (const engine::Node* child : this->room()->categoryBar->innerContainer()->children())
        EXPECT_EQ(child->localZOrder(), 20) << child->name();

    // The decorations' pictures and places, from half the bar's inner height (691.2 before the
    // mend, which moves nothing at 1024 x 768).
    struct Decoration {
        const char* name;
        const char* picture;
        // Added to 691.2: blusherBox stands at 691.2 + 920 = 1611.2 and earringBox at 691.2 - 130
        // = 561.2. Heights count from the bottom, so making the inner container taller doesn't
        // move them.
        float offset;
        bool touch;
    } decorations[] = {
        {"blusherBox", "blusher_box.png", 920, false},
        {"blushToolIcon", "panal_blusher.png", 900, false},
        {"eyeBallPanel", "eye_ball_panel.png", 760, false},
        {"eyeshadowBox", "eye_sed_box.png", 610, false},
        {"eyeshadowToolIcon", "panal_pinchi_eyeshadow.png", 610, false},
        {"eyebrowToolIcon", "panal_pinchi_eyebro.png", 450, false},
        {"mascaraBox", "panal_maskara_box.png", 310, false},
        {"mascaraToolIcon", "panal_tools_maskara.png", 310, false},
        {"lipsToolIcon", "panal_lips.png", 150, false},
        {"hairPanel", "hair_panel.png", 10, false},
        {"earringBox", "earring_box.png", -130, false},
    };
    for (const Decoration& d : decorations) {
        // The cast gives null both for a missing node and for one that isn't a button, and the
        // ASSERT stops the test before either is used.
        auto* button = dynamic_cast<engine::ui::Button*>(node(d.name));
        ASSERT_NE(button, nullptr) << d.name;
        EXPECT_EQ(button->normalPicture()->name(), d.picture);
        EXPECT_EQ(button->isTouchEnabled(), d.touch) << d.name;
        expectAt(button, {100.0f, 691.2f + d.offset}, d.name);
    }
    // The mark lies over its button and must not take touches, or a chosen category's button could
    // no longer be reached through it.
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(this->room()->categoryButtons[size_t(k)]->normalPicture()->name(), "Select_btn_1.png");
        EXPECT_TRUE(this->room()->categoryButtons[size_t(k)]->isTouchEnabled());
        EXPECT_EQ(this->room()->categoryMarks[size_t(k)]->normalPicture()->name(), "Select_btn_2.png");
        EXPECT_FALSE(this->room()->categoryMarks[size_t(k)]->isTouchEnabled());
    }
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(names(this->room()->hairScroll->innerContainer())[size_t(n - 1)],
                  numbered("hairButtons", n));
}

// A picture that is missing or broken costs the room nothing but that picture: it shows the
// placeholder, one line names the file, and painting with it goes on.
TEST_F(MakeUpTest, ABrokenLayerPictureIsOneLoggedPlaceholder) {
    namespace fs = std::filesystem;
    support::TempFolder temp("makeup-broken-pack");
    ASSERT_TRUE(temp.made());
    const fs::path& folder = temp.path();
    temp.linkFilesOf(LAGUNELLA_PACK_DIR);
    // The folder holds links to the real pack, so the entry has to be removed first: opening it
    // for writing would write through the link into the pack's own picture.
    fs::remove(folder / "MakeUp_Use_Lips_3.png");
    // The unnamed stream is closed at the end of this statement, so the bad content is on disk
    // before the room boots.
    std::ofstream(folder / "MakeUp_Use_Lips_3.png") << "not a picture";
    bootFrom(folder.string(), "MakeUp_Use_Lips_3.png", true);

    pickItem(kLips, 3);
    paint({650.0f, 40.0f}, {720.0f, 40.0f}, 4);
    // The pick must work as usual: a picture that can't be decoded doesn't keep its layer from
    // being shown.
    EXPECT_TRUE(room()->lipsLayers[3]->isVisible());
    stage().shot((folder / "shot.png").string());  // draws the broken picture once
    int lines = 0;
    // Adds 1 for each line that names the file. More than one would mean the failure is reported
    // again on later draws or loads, and none that it went unreported.
    for (const std::string& line : stage().log())
        lines += line.find("MakeUp_Use_Lips_3.png") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line names the file";
}

// Where everything fits, the bar and the lists are exactly as laid out: views 150 x 0.9 of the
// height, inner containers twice that, buttons at half the inner height plus their offsets.
TEST_F(MakeUpTest, TallScreensKeepTheExactLayout) {
    boot({2048.0f, 1536.0f});
    MakeUp_View* r = room();
    const float view = 1382.4f;  // 0.9 of 1536, exactly as laid out (not 0.9f's 1382.3999)
    EXPECT_EQ(r->categoryBar->contentSize(), (engine::Size{150.0f, view}));
    EXPECT_EQ(r->categoryBar->innerContainerSize(), (engine::Size{300.0f, 2.0f * view}));
    // Offsets from half the inner height, which equals the view's height: button 1 stands at
    // 1382.4 + 900 = 2282.4 and button 8 at 1382.4 - 150 = 1232.4. Both lie within the inner
    // height of 2764.8, so nothing has to grow at this size.
    const float categoryOffsets[] = {900, 750, 600, 450, 300, 150, 0, -150};
    for (int k = 1; k <= 8; ++k) {
        expectAt(r->categoryButtons[size_t(k)], {100.0f, view + categoryOffsets[k - 1]}, "category");
        expectAt(r->categoryMarks[size_t(k)], {100.0f, view + categoryOffsets[k - 1]}, "mark");
    }
    // Unlike the blush items, the hair items aren't evenly spaced: the steps are 150 at first, 200
    // between items 5 and 6, then 150 and finally 100.
    const float hairOffsets[] = {900, 750, 600, 450, 300, 100, -50, -150, -250, -350};
    for (int n = 1; n <= 10; ++n) {
        // Even steps of 100, so item 10 has offset 0 and stands exactly at half the inner height.
        expectAt(r->blushButtons[size_t(n)], {100.0f, view + 900.0f - 100.0f * float(n - 1)}, "blush item");
        expectAt(r->hairButtons[size_t(n)], {100.0f, view + hairOffsets[n - 1]}, "hair item");
    }
    EXPECT_EQ(r->hairScroll->innerContainerSize(), (engine::Size{300.0f, 2.0f * view}));
    EXPECT_EQ(r->innerSize, (engine::Size{300.0f, 2.0f * view}));
}

// On short screens the top buttons would lie above the inner container: it grows just enough to
// hold them, the buttons keep their distances, and the window stays below the screen's top.
class ShortScreens : public MakeUpTest, public ::testing::WithParamInterface<engine::Size> {};

TEST_P(ShortScreens, ListsGrowToHoldEveryButton) {
    engine::Size size = GetParam();
    boot(size);
    MakeUp_View* r = room();
    for (engine::ui::ScrollView* list : {r->categoryBar, r->blushScroll, r->hairScroll, r->earringScroll}) {
        // Whole boxes are compared, not centres: a button whose centre fits can still stick out by
        // half its height, and that part couldn't be scrolled into view.
        float inner = list->innerContainerSize().height;
        for (engine::Node* child : list->innerContainer()->children()) {
            engine::Rect box = child->boundingBox();
            EXPECT_LE(box.maxY(), inner + 0.01f) << list->name() << " " << child->name();
            EXPECT_GE(box.minY(), -0.01f) << list->name() << " " << child->name();
        }
        // The bottom edge is 30 design points up, scaled by height. At 720 that is 28.125, plus a
        // window of 0.9 x 720 = 648, giving 676.125, which is below the top.
        EXPECT_LE(30.0f * size.height / 768.0f + list->contentSize().height, size.height + 0.01f);
        EXPECT_EQ(list->contentSize().width, 150.0f);
    }
    // Distances stay in plain points whatever the screen's height: 900 - 750 = 150 here, 900 - 0
    // for the blush items and 300 - 100 for the hair items. Scaling them to fit would break these
    // checks.
    EXPECT_FLOAT_EQ(r->categoryButtons[1]->position().y - r->categoryButtons[2]->position().y, 150.0f);
    EXPECT_FLOAT_EQ(r->blushButtons[1]->position().y - r->blushButtons[10]->position().y, 900.0f);
    EXPECT_FLOAT_EQ(r->hairButtons[5]->position().y - r->hairButtons[6]->position().y, 200.0f);
    // 1.8 heights is the inner height before growing, twice 0.9. At 768 that is 1382.4, while the
    // first button's centre is at 691.2 + 900 = 1591.2; at 720 it is 1296 against 1548.
    EXPECT_GT(r->categoryBar->innerContainerSize().height, 1.8f * size.height) << "the bar had to grow";
}

// Both sizes are short enough to need the growth, the design size of 1024 x 768 included.
INSTANTIATE_TEST_SUITE_P(Sizes, ShortScreens,
                         ::testing::Values(engine::Size{1024.0f, 768.0f}, engine::Size{1280.0f, 720.0f}),
                         sizeName);

}  // namespace
}  // namespace makeup_test
