// What the make-up room keeps on the device, with the picture loader's workers as on a device:
// after opening, what it draws, the bar, the eight lists and their panel, but none of the colour
// layers or tools (two taps away); a cosmetic's category brings its layers and tool and lets the
// other cosmetics' go; a picked colour keeps them while another list is shown; a painted layer
// stays. No tap or stroke draws a picture that was not on the device.

#include <chrono>
#include <string>
#include <thread>

#include "engine/render/PictureLoader.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "tests/makeup/MakeUpStage.h"

namespace makeup_test {
namespace {

using engine::TextureCache;

class MakeUpPicturesTest : public MakeUpTest {
  protected:
    void SetUp() override {
        MakeUpTest::SetUp();
        boot({1024.0f, 768.0f}, true);
        settle();
        // Booted as the first screen, without a fade to load behind, its first frame may draw
        // pictures before they arrive; the taps are counted from here.
        atDrawAtStart_ = TextureCache::instance().stats().decodedAtDraw;
    }
    // Frames in real time until the loader has nothing left to load, as a child's finger travels
    // to the next tap (bounded, so that a loader that never finishes fails the test).
    void settle() {
        engine::PictureLoader& loader = engine::PictureLoader::instance();
        for (int i = 0; i < 3000 && loader.pending() > 0; ++i) {
            stage().step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(loader.pending(), 0) << "the loader never finished";
        stage().step(2);
    }
    static bool resident(const engine::Sprite* sprite) { return sprite->texture()->gpuBytes > 0; }
    static bool resident(const std::string& picture) {
        engine::Texture* texture = TextureCache::instance().find(picture);
        return texture && texture->gpuBytes > 0;
    }
    static int residentLayers(const MakeUp_View::Layers& layers) {
        int count = 0;
        for (int n = 1; n <= MakeUp_View::kColourCount; ++n) count += resident(layers[size_t(n)]);
        return count;
    }
    // The five cosmetics with their categories, as the room's own members.
    struct Cosmetic {
        const char* name;
        int category;
        const MakeUp_View::Layers* layers;
        engine::Sprite* tool;
    };
    std::vector<Cosmetic> cosmetics() const {
        MakeUp_View* r = room();
        return {{"blush", kBlush, &r->blushLayers, r->blushTool},
                {"eye shadow", kEyeshadow, &r->eyeshadowLayers, r->eyeshadowTool},
                {"eyebrows", kEyebrow, &r->eyebrowLayers, r->eyebrowTool},
                {"mascara", kMascara, &r->mascaraLayers, r->mascaraTool},
                {"lipstick", kLips, &r->lipsLayers, r->lipsTool}};
    }
    long drawnBeforeLoaded() const { return TextureCache::instance().stats().decodedAtDraw - atDrawAtStart_; }

  private:
    long atDrawAtStart_ = 0;
};

TEST_F(MakeUpPicturesTest, OpeningKeepsWhatItDrawsAndWhatOneTapShowsButNoColourLayerOrTool) {
    MakeUp_View* r = room();
    for (engine::Sprite* drawn : {r->backgroundSprite, r->faceSprite, r->eyeWhitesSprite, r->eyeBallSprite,
                                  r->hairSprite, r->tabPanel})
        EXPECT_TRUE(resident(drawn)) << drawn->name();
    EXPECT_TRUE(resident(r->itemPanel)) << "the panel a category tap brings in";
    for (const char* button : {"MakeUp_Side_Blush_1.png", "MakeUp_Side_Eyeball_10.png",
                               "MakeUp_Side_Hair_5.png", "MakeUp_Side_Eyering_3.png", "Select_btn_2.png"})
        EXPECT_TRUE(resident(button)) << button << ": a category tap shows it";
    for (const Cosmetic& c : cosmetics()) {
        EXPECT_EQ(residentLayers(*c.layers), 0) << c.name << ": two taps away";
        EXPECT_FALSE(resident(c.tool)) << c.name;
    }
}

TEST_F(MakeUpPicturesTest, ACosmeticsCategoryBringsItsLayersAndToolAndTheOthersLeave) {
    for (const Cosmetic& shown : cosmetics()) {
        tapCategory(shown.category);
        settle();
        for (const Cosmetic& c : cosmetics()) {
            bool expected = c.category == shown.category;
            EXPECT_EQ(residentLayers(*c.layers), expected ? MakeUp_View::kColourCount : 0)
                << c.name << " with the " << shown.name << " list shown";
            EXPECT_EQ(resident(c.tool), expected) << c.name << " with the " << shown.name << " list shown";
        }
    }
    tapCategory(kHair);
    settle();
    for (const Cosmetic& c : cosmetics()) {
        EXPECT_EQ(residentLayers(*c.layers), 0) << c.name << " with the hair list shown";
        EXPECT_FALSE(resident(c.tool)) << c.name << " with the hair list shown";
    }
    EXPECT_EQ(drawnBeforeLoaded(), 0) << "a tap drew a picture that was not on the device";
}

TEST_F(MakeUpPicturesTest, APickedColourStaysOneTapAwayAndItsPaintedLayerStays) {
    MakeUp_View* r = room();
    pickItem(kLips, 4);
    tapCategory(kHair);  // the lipstick stays picked: the next touch on the face takes it up
    settle();
    EXPECT_EQ(residentLayers(r->lipsLayers), MakeUp_View::kColourCount);
    EXPECT_TRUE(resident(r->lipsTool));
    EXPECT_EQ(residentLayers(r->blushLayers), 0);

    paint(at(660.0f, 100.0f), at(750.0f, 100.0f), 10);
    EXPECT_TRUE(r->lipsLayers[4]->isVisible());
    settle();
    EXPECT_TRUE(resident(r->lipsLayers[4])) << "painted on the face: drawn";
    EXPECT_EQ(residentLayers(r->lipsLayers), 1) << "the other colours are two taps away again";
    EXPECT_FALSE(resident(r->lipsTool)) << "put down, and its list is not shown";
    EXPECT_EQ(drawnBeforeLoaded(), 0) << "a tap or a stroke drew a picture that was not on the device";
}

}  // namespace
}  // namespace makeup_test
