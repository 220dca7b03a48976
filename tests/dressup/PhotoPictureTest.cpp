// "Save this picture" in the photo studio through the real renderer (headless GLES2 on Mesa, the
// placeholder pack): the PNG handed to the bridge shows the dressed girl on the chosen backdrop
// exactly as the screen shows them, and none of the buttons, the chooser or the settings overlay.
//
// Tolerance: at most 2 per channel between the picture and the screen (the same sprites drawn
// into a render texture and into the screen's framebuffer round alike on llvmpipe; the margin is
// written down for other drivers). Buttons differ from what lies below them by far more.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/ImageDecoder.h"
#include "src/screens/Photo_View.h"
#include "src/shell/GameState.h"
#include "src/shell/Picture.h"
#include "tests/dressup/ScreenTest.h"
#include "tests/support/TempFolder.h"

namespace dressup_test {
namespace {

constexpr int kTolerance = 2;

struct Pixel {
    int r, g, b;
};

Pixel texel(const engine::DecodedImage& image, int x, int y) {  // screen point, origin bottom left
    const std::uint8_t* p =
        &image.rgba[(std::size_t(image.height - 1 - y) * std::size_t(image.width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}

bool near(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

std::string text(Pixel p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

class PhotoPictureTest : public ScreenTest, public ::testing::WithParamInterface<engine::Size> {
  protected:
    // Girl 2 in dress 3 with bag, bracelet, necklace and shoes 2, on backdrop 4.
    void SetUp() override {
        ScreenTest::SetUp();
        view = dressAndOpen(GetParam());
        ASSERT_NE(view, nullptr);
        tapNode(view->backdropButton);
        for (int i = 0; i < 3; ++i) tapNode(view->nextButton);
        tapNode(view->backdropPreview);
        ASSERT_EQ(view->backgroundSprite->pictureName(), "Photo_BG_4.png");
    }
    Photo_View* dressAndOpen(engine::Size size, float scale = 1.0f) {
        Char_Select = 2;
        SELECTED_DRESS = 3;
        SELECTED_BAG = SELECTED_BRESLATE = SELECTED_NECK = SELECTED_SHOES = 2;
        return boot<Photo_View>(size, true, scale);
    }
    // The screen as drawn now.
    engine::DecodedImage screen(const std::string& name) {
        support::TempFolder folder("photo-shot");  // a folder of its own: builds run side by side
        std::string path = folder.file(name);
        EXPECT_TRUE(stage().shot(path));
        engine::DecodedImage image;
        std::string fault;
        EXPECT_TRUE(engine::decodePngFile(path, image, fault)) << fault;
        return image;
    }
    std::vector<engine::Sprite*> controls() const {
        return {view->shareButton, view->backdropButton, view->settingButton,
                view->soundButton, view->menuButton,     view->refreshButton};
    }
    Photo_View* view = nullptr;
};

TEST_P(PhotoPictureTest, ThePictureIsTheDressedGirlOnHerBackdropWithoutAnyButton) {
    engine::DecodedImage withButtons = screen("with-buttons.png");
    for (engine::Sprite* control : controls()) control->setVisible(false);
    engine::DecodedImage asTheChildSeesIt = screen("without-buttons.png");
    for (engine::Sprite* control : controls()) control->setVisible(true);

    ASSERT_TRUE(shell::savePicture());
    ASSERT_EQ(bridge().count("savePicture"), 1);
    const shell::BridgeCall& call = bridge().calls().back();
    EXPECT_EQ(call.op, "savePicture");
    EXPECT_EQ(call.width, int(GetParam().width)) << "one point is one pixel headless";
    EXPECT_EQ(call.height, int(GetParam().height));
    EXPECT_EQ(call.bytes, bridge().lastPicture().size());
    engine::DecodedImage picture;
    std::string fault;
    ASSERT_TRUE(
        engine::decodePngBytes(bridge().lastPicture().data(), bridge().lastPicture().size(), picture, fault))
        << fault;
    ASSERT_EQ(picture.width, call.width);
    ASSERT_EQ(picture.height, call.height);
    ASSERT_EQ(asTheChildSeesIt.width, picture.width);
    ASSERT_EQ(asTheChildSeesIt.height, picture.height);

    // Pixel for pixel the screen without its controls.
    int differing = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (!near(texel(picture, x, y), texel(asTheChildSeesIt, x, y))) ++differing;
    EXPECT_EQ(differing, 0);

    // Where each control stands on screen the picture shows what lies below it instead.
    for (engine::Sprite* control : controls()) {
        engine::Rect box = screenBox(control);
        int x = int(box.midX()), y = int(box.midY());
        EXPECT_FALSE(near(texel(picture, x, y), texel(withButtons, x, y)))
            << control->name() << " is in the picture: " << text(texel(picture, x, y));
    }

    // The girl in her dress: the dress picture's own texel at its centre.
    engine::DecodedImage dress;
    ASSERT_TRUE(engine::decodePngFile(
        std::string(LAGUNELLA_PACK_DIR) + "/" + view->doll.dressSprite->pictureName(), dress, fault))
        << fault;
    Pixel dressCentre = texel(dress, dress.width / 2, dress.height / 2);
    engine::Rect dressBox = screenBox(view->doll.dressSprite);
    Pixel shown = texel(picture, int(dressBox.midX()), int(dressBox.midY()));
    if (GetParam().width == 1024.0f && GetParam().height == 768.0f) {
        EXPECT_TRUE(near(shown, dressCentre)) << text(shown) << " vs the dress's " << text(dressCentre);
    }
    // Backdrop 4 in the corner where the gear stands, not backdrop 1.
    engine::DecodedImage backdrop4, backdrop1;
    ASSERT_TRUE(engine::decodePngFile(std::string(LAGUNELLA_PACK_DIR) + "/Photo_BG_4.png", backdrop4, fault));
    ASSERT_TRUE(engine::decodePngFile(std::string(LAGUNELLA_PACK_DIR) + "/Photo_BG_1.png", backdrop1, fault));
    engine::Rect gear = screenBox(view->settingButton);
    int gx = int(gear.midX() * float(backdrop4.width) / GetParam().width);
    int gy = int(gear.midY() * float(backdrop4.height) / GetParam().height);
    Pixel corner = texel(picture, int(gear.midX()), int(gear.midY()));
    if (GetParam().width == 1024.0f && GetParam().height == 768.0f) {
        EXPECT_TRUE(near(corner, texel(backdrop4, gx, gy)))
            << text(corner) << " vs " << text(texel(backdrop4, gx, gy));
    }
    EXPECT_FALSE(near(corner, texel(backdrop1, gx, gy))) << "backdrop 1 is in the picture";
}

// On a screen of two pixels a point the picture has every pixel of it: twice the visible size,
// the screen as drawn without its controls, pixel for pixel.
TEST_P(PhotoPictureTest, AtTwoPixelsAPointThePictureIsTheScreenAtItsFullResolution) {
    view = dressAndOpen(GetParam(), 2.0f);
    ASSERT_NE(view, nullptr);
    for (engine::Sprite* control : controls()) control->setVisible(false);
    engine::DecodedImage asTheChildSeesIt = screen("without-buttons-2x.png");
    for (engine::Sprite* control : controls()) control->setVisible(true);
    ASSERT_EQ(asTheChildSeesIt.width, 2 * int(GetParam().width));

    ASSERT_TRUE(shell::savePicture());
    const shell::BridgeCall& call = bridge().calls().back();
    ASSERT_EQ(call.op, "savePicture");
    EXPECT_EQ(call.width, 2 * int(GetParam().width));
    EXPECT_EQ(call.height, 2 * int(GetParam().height));
    engine::DecodedImage picture;
    std::string fault;
    ASSERT_TRUE(
        engine::decodePngBytes(bridge().lastPicture().data(), bridge().lastPicture().size(), picture, fault))
        << fault;
    ASSERT_EQ(picture.width, asTheChildSeesIt.width);
    ASSERT_EQ(picture.height, asTheChildSeesIt.height);
    int differing = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (!near(texel(picture, x, y), texel(asTheChildSeesIt, x, y))) ++differing;
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PhotoPictureTest,
                         ::testing::Values(engine::Size{1024.0f, 768.0f}, engine::Size{1280.0f, 800.0f}),
                         [](const ::testing::TestParamInfo<engine::Size>& size) {
                             return std::to_string(int(size.param.width)) + "x" +
                                    std::to_string(int(size.param.height));
                         });

// A view whose framebuffer has its own number of pixels (a high-density screen, or a shrunk one).
class DenseView : public engine::GLView {
  public:
    DenseView(engine::Size frame, int pixelsWide, int pixelsHigh)
        : GLView("dense", frame), wide_(pixelsWide), high_(pixelsHigh) {}
    int framebufferWidth() const override { return wide_; }
    int framebufferHeight() const override { return high_; }

  private:
    int wide_, high_;
};

TEST(PictureScale, IsTheFramebuffersPixelsPerPointOneForBothAxesAndWithinTheLongestSide) {
    struct Case {
        engine::Size frame;
        int wide, high;
        float scale;
    };
    long liveAtStart = engine::Ref::liveObjects();
    for (Case c : {Case{{1024.0f, 768.0f}, 1024, 768, 1.0f}, Case{{1024.0f, 768.0f}, 2048, 1536, 2.0f},
                   Case{{800.0f, 600.0f}, 1200, 1000, 1.5f},  // the smaller ratio keeps the shape
                   Case{{1024.0f, 768.0f}, 512, 384, 1.0f},   // never below one pixel a point
                   Case{{3000.0f, 2000.0f}, 6000, 4000, 4096.0f / 3000.0f}}) {
        engine::Director::instance().setGLView(engine::autoreleased(new DenseView(c.frame, c.wide, c.high)));
        EXPECT_FLOAT_EQ(shell::pictureScale(), c.scale) << c.wide << "x" << c.high;
        engine::AutoreleasePool::drain();
    }
    engine::Director::instance().end();
    engine::AutoreleasePool::drain();
    EXPECT_EQ(engine::Ref::liveObjects(), liveAtStart);
}

// Only the photo studio takes pictures: asked elsewhere, nothing reaches the bridge.
TEST_F(ScreenTest, OtherScreensTakeNoPicture) {
    bootGame({1024.0f, 768.0f}, true);
    EXPECT_FALSE(shell::savePicture());
    EXPECT_EQ(bridge().count("savePicture"), 0);
}

}  // namespace
}  // namespace dressup_test
