// The headless stage with graphics: frames drawn only on request (or every frame when asked),
// screenshots at the visible size, pixel reads, render textures worked as the game calls them, a
// lost context, a scroll view clipping its children and the fade's black overlay.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>

#include "RenderTestSupport.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Stage.h"
#include "engine/ui/ScrollView.h"

namespace render_test {
namespace {

using engine::Color4B;

// Exercises the stage with graphics on, reading back what it drew. Most tests hand SceneApp a
// function that fills the first scene, start a Stage on the app and then compare single pixels, a
// decoded shot or a render target's bytes with known solid colours. Points count from the lower
// left, while shot and target bytes start at the top row. The scene exists once the Stage is
// constructed, so pointers set by the build function are used only after that. The fixture
// compares the count of live engine objects before and after each test.
constexpr float kWide = 200.0f, kHigh = 150.0f;

// A sprite of one solid colour, `w` x `h` points.
engine::Sprite* solidSprite(Color4B colour, int w, int h) {
    // Four bytes a pixel with no padding between rows; widening to size_t first keeps the product
    // out of int arithmetic.
    std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = colour.r;
        rgba[i + 1] = colour.g;
        rgba[i + 2] = colour.b;
        rgba[i + 3] = colour.a;
    }
    return engine::Sprite::createWithTexture(engine::Texture::createPixels("solid", w, h, std::move(rgba)));
}

// Launches like the game: a view from the platform, then a first scene built by `build`.
class SceneApp : public engine::Application {
  public:
    // The function is kept and run later, at launch, so whatever it captures by reference must
    // still be alive then; the tests declare such variables before the app.
    explicit SceneApp(std::function<void(engine::Scene*)> build) : build_(std::move(build)) {}
    bool didFinishLaunching() override {
        engine::Director& director = engine::Director::instance();
        director.setGLView(engine::GLView::create("render stage"));
        engine::Scene* scene = engine::Scene::create();
        build_(scene);
        // The scene is handed over fully built, so the first frame that is drawn already has its
        // content.
        director.runWithScene(scene);
        return true;
    }

  private:
    std::function<void(engine::Scene*)> build_;
};

engine::testing::StageOptions graphicsOptions(bool everyFrame = false) {
    engine::testing::StageOptions options;
    options.visibleSize = engine::Size(kWide, kHigh);
    options.graphics = true;
    options.drawEveryFrame = everyFrame;
    return options;
}

// Null when the director's view is of another kind, hence the ASSERT_NE before its use. Reading
// through this view bypasses the stage, whose own pixel read draws a frame first.
engine::platform::headless::HeadlessView* headless() {
    return dynamic_cast<engine::platform::headless::HeadlessView*>(engine::Director::instance().glView());
}

class StageGraphicsTest : public ::testing::Test {
  protected:
    void SetUp() override { liveAtStart_ = engine::Ref::liveObjects(); }
    // Runs after the test body's locals, the stage and the app among them, are destroyed, so an
    // object still counted here has outlived its test.
    void TearDown() override { EXPECT_EQ(engine::Ref::liveObjects(), liveAtStart_); }
    long liveAtStart_ = 0;
};

// Centred on the 200 x 150 screen, the square covers x 80..120 and y 55..95.
void centredGreenSquare(engine::Scene* scene) {
    engine::Sprite* square = solidSprite(kGreen, 40, 40);
    square->setPosition(100.0f, 75.0f);
    scene->addChild(square);
}

TEST_F(StageGraphicsTest, FramesAreDrawnOnlyWhenAPixelOrAShotAsks) {
    SceneApp app(centredGreenSquare);
    engine::testing::Stage stage(app, graphicsOptions());
    ASSERT_NE(headless(), nullptr);
    stage.step(5);
    // Has to come before the stage's pixel reads, since those draw. Alpha 0 tells an undrawn frame
    // from a drawn black background.
    EXPECT_EQ(headless()->pixel(100, 75), (Color4B{0, 0, 0, 0})) << "nothing drawn yet";
    EXPECT_EQ(stage.pixel(100.0f, 75.0f), kGreen);
    EXPECT_EQ(stage.pixel(79.0f, 75.0f), kBlack);
}

TEST_F(StageGraphicsTest, DrawEveryFrameDrawsAtEveryStep) {
    SceneApp app(centredGreenSquare);
    engine::testing::Stage stage(app, graphicsOptions(true));
    stage.step(1);
    // Read from the view directly: a read through the stage would draw by itself and prove nothing
    // about the step.
    EXPECT_EQ(headless()->pixel(100, 75), kGreen);
}

TEST_F(StageGraphicsTest, AShotIsAPngOfTheVisibleSize) {
    SceneApp app(centredGreenSquare);
    engine::testing::Stage stage(app, graphicsOptions());
    support::TempFolder folder("stage-shot");
    ASSERT_TRUE(folder.made());
    std::string path = folder.file("shot.png");
    ASSERT_TRUE(stage.shot(path));
    engine::DecodedImage image;
    std::string fault;
    ASSERT_TRUE(engine::decodePngFile(path, image, fault)) << fault;
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 150);
    // Screen point (100, 75) from the lower left is row 150 - 1 - 75 from the top.
    const std::uint8_t* centre = &image.rgba[(std::size_t(150 - 1 - 75) * 200 + 100) * 4];
    // Row 74, column 100: the bytes start at (74 * 200 + 100) * 4 = 59600.
    EXPECT_EQ((Color4B{centre[0], centre[1], centre[2], centre[3]}), kGreen);
    EXPECT_EQ(image.rgba[0], 0);
}

TEST_F(StageGraphicsTest, RenderTexturesWorkAsCalledAndSurviveALostContext) {
    engine::RenderTexture* canvas = nullptr;
    SceneApp app([&](engine::Scene* scene) {
        canvas = engine::RenderTexture::create(int(kWide), int(kHigh));
        canvas->setPosition(kWide / 2.0f, kHigh / 2.0f);
        scene->addChild(canvas);
        canvas->clear(1.0f, 0.0f, 0.0f, 1.0f);
    });
    engine::testing::Stage stage(app, graphicsOptions());
    std::vector<std::uint8_t> rgba;
    // The clear was issued while the scene was being built, outside any frame, and must still have
    // reached the target.
    ASSERT_TRUE(stage.readTarget(canvas, rgba));
    EXPECT_EQ((Color4B{rgba[0], rgba[1], rgba[2], rgba[3]}), kRed);
    ASSERT_TRUE(stage.loseContext());
    // The same buffer is filled again, now from the target as it stands after the loss; the red
    // was drawn only once, at launch.
    ASSERT_TRUE(stage.readTarget(canvas, rgba));
    EXPECT_EQ((Color4B{rgba[4], rgba[5], rgba[6], rgba[7]}), kRed);
    EXPECT_EQ(stage.pixel(10.0f, 10.0f), kRed);
    EXPECT_TRUE(stage.log().empty());
}

// At two pixels a point the frame, its shots and render targets have twice the pixels, while
// positions, sizes and pixel reads stay in points.
TEST_F(StageGraphicsTest, AContentScaleDrawsEveryPointAsThatManyPixelsTargetsIncluded) {
    engine::RenderTexture* canvas = nullptr;
    SceneApp app([&](engine::Scene* scene) {
        centredGreenSquare(scene);  // x 80..120, y 55..95 in points
        // Centred at (25, 20), the canvas covers x 0..50 and y 0..40, clear of the green square.
        canvas = engine::RenderTexture::create(50, 40);
        canvas->setPosition(25.0f, 20.0f);
        scene->addChild(canvas);
        canvas->clear(1.0f, 0.0f, 0.0f, 1.0f);
        engine::Sprite* corner = solidSprite(kGreen, 10, 10);
        corner->setPosition(5.0f, 5.0f);  // the canvas's lower left 10 x 10 points
        canvas->begin();
        // The sprite is never added to the scene, so green seen in this corner can only come
        // through the canvas.
        canvas->visitInto(corner);
        canvas->end();
    });
    engine::testing::StageOptions options = graphicsOptions();
    options.contentScale = 2.0f;
    engine::testing::Stage stage(app, options);
    ASSERT_NE(headless(), nullptr);
    EXPECT_EQ(headless()->framebufferWidth(), 400);
    EXPECT_EQ(headless()->framebufferHeight(), 300);
    EXPECT_EQ(engine::Director::instance().visibleSize(), engine::Size(kWide, kHigh));
    EXPECT_EQ(stage.pixel(80.0f, 75.0f), kGreen);
    // At scale 2, x 79.5 is pixel column 159 and x 80 is column 160, the square's first.
    EXPECT_EQ(stage.pixel(79.5f, 75.0f), kBlack) << "half a point left of the square is a pixel of its own";
    EXPECT_EQ(stage.pixel(119.5f, 94.5f), kGreen);
    EXPECT_EQ(stage.pixel(120.0f, 75.0f), kBlack);

    std::string path = (std::filesystem::temp_directory_path() / "lagunella-stage-shot-2x.png").string();
    ASSERT_TRUE(stage.shot(path));
    engine::DecodedImage image;
    std::string fault;
    ASSERT_TRUE(engine::decodePngFile(path, image, fault)) << fault;
    std::filesystem::remove(path);
    EXPECT_EQ(image.width, 400);
    EXPECT_EQ(image.height, 300);

    auto texel = [](const std::vector<std::uint8_t>& rgba, int width, int x, int rowFromTop) {
        const std::uint8_t* p = &rgba[(std::size_t(rowFromTop) * std::size_t(width) + std::size_t(x)) * 4];
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    // The same four texels are checked before and after the loss, so the redrawn target must match
    // in size and content.
    for (bool afterLoss : {false, true}) {
        if (afterLoss) {
            ASSERT_TRUE(stage.loseContext());
        }
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(stage.readTarget(canvas, rgba));
        ASSERT_EQ(rgba.size(), std::size_t(100 * 80 * 4)) << "50 x 40 points are 100 x 80 texels";
        // The 10-point square is 20 x 20 texels at the bottom left: columns 0..19 and, of 80 rows
        // from the top, rows 60..79. Column 20 and row 59 are the first outside it.
        EXPECT_EQ(texel(rgba, 100, 0, 79), kGreen) << afterLoss;
        EXPECT_EQ(texel(rgba, 100, 19, 60), kGreen) << afterLoss;
        EXPECT_EQ(texel(rgba, 100, 20, 79), kRed) << afterLoss;
        EXPECT_EQ(texel(rgba, 100, 0, 59), kRed) << afterLoss;
    }
    EXPECT_EQ(stage.pixel(9.5f, 9.5f), kGreen);
    EXPECT_EQ(stage.pixel(10.0f, 10.0f), kRed);
    EXPECT_TRUE(stage.log().empty());
}

TEST_F(StageGraphicsTest, AScrollViewClipsItsChildren) {
    SceneApp app([](engine::Scene* scene) {
        engine::ui::ScrollView* list = engine::ui::ScrollView::create();
        list->setContentSize(engine::Size(60.0f, 40.0f));
        list->setInnerContainerSize(engine::Size(60.0f, 200.0f));
        list->setPosition(70.0f, 50.0f);  // the window: x 70..130, y 50..90
        engine::Sprite* tall = solidSprite(kWhite, 120, 400);
        // Spans x -30..90 and y -100..300, covering the whole 60 x 200 container, so the window is
        // white whichever part of it shows.
        tall->setPosition(30.0f, 100.0f);  // far past the window on every side
        list->addChild(tall, 0, "tall");
        scene->addChild(list);
    });
    engine::testing::Stage stage(app, graphicsOptions());
    EXPECT_EQ(stage.pixel(70.0f, 50.0f), kWhite);
    // The window's far edges are exclusive: 129 and 89 are the last whole points inside, 130 and
    // 90 the first outside.
    EXPECT_EQ(stage.pixel(129.0f, 89.0f), kWhite);
    EXPECT_EQ(stage.pixel(69.0f, 60.0f), kBlack);
    EXPECT_EQ(stage.pixel(130.0f, 60.0f), kBlack);
    EXPECT_EQ(stage.pixel(100.0f, 90.0f), kBlack);
    EXPECT_EQ(stage.pixel(100.0f, 49.0f), kBlack);
}

TEST_F(StageGraphicsTest, TheFadeCoversTheSceneWithBlack) {
    // Both scenes are the same plain white, so any darker pixel comes from the overlay and not
    // from a scene.
    auto whiteScreen = [](engine::Scene* scene) {
        engine::Sprite* background = solidSprite(kWhite, int(kWide), int(kHigh));
        background->setPosition(kWide / 2.0f, kHigh / 2.0f);
        scene->addChild(background);
    };
    SceneApp app(whiteScreen);
    engine::testing::Stage stage(app, graphicsOptions());
    engine::Scene* next = engine::Scene::create();
    whiteScreen(next);
    engine::Director::instance().replaceScene(next);
    stage.advance(0.25);
    int black = engine::Director::instance().fadeOpacity();
    // Half way to black is about 128; the wide range leaves room for how the steps fall, while the
    // pixel is compared with the exact opacity read.
    ASSERT_GT(black, 100);
    ASSERT_LT(black, 155);
    // White under black of opacity k: 255 - k, give or take the GPU's rounding.
    Color4B seen = stage.pixel(50.0f, 50.0f);
    // With opacity 128, for example, red should be 127, and 126 or 128 also pass.
    EXPECT_LE(std::abs(int(seen.r) - (255 - black)), 1) << int(seen.r) << " under black " << black;
    stage.advance(0.25);
    EXPECT_EQ(stage.pixel(50.0f, 50.0f), kBlack) << "fully covered at the exchange";
    // Darkening took 0.5 seconds; 0.6 leaves some margin for the way back.
    stage.advance(0.6);
    EXPECT_EQ(stage.pixel(50.0f, 50.0f), kWhite) << "the new scene after the fade";
}

}  // namespace
}  // namespace render_test
