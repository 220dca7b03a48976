// A render texture painted in parts: its steps run one a frame and never in the frame that queued
// them, whatever is left runs before anything sees the texture (drawn on screen, read back,
// painted into), the result is the texture painted at once texel for texel, and during a fade the
// steps wait while the picture loader still uploads, but never past the exchange.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/director/Director.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace render_test {
namespace {

using engine::Director;
using engine::PictureLoader;
using engine::RenderTexture;

class RenderTexturePartsTest : public HeadlessGlTest {
  protected:
    void SetUp() override {
        HeadlessGlTest::SetUp();
        writePicture("quadrants.png", 20, 20, quadrantPixels(20));
    }

    // A scene with a 40 x 40 canvas at (100, 60) and the picture `copied` at the canvas's middle
    // (world point (20, 20), which is where it lands inside the target).
    engine::Scene* sceneWithCanvas(RenderTexture*& canvas, engine::Sprite*& copied) {
        engine::Scene* scene = engine::Scene::create();
        canvas = RenderTexture::create(40, 40);
        canvas->setPosition(100.0f, 60.0f);
        scene->addChild(canvas, 1, "canvas");
        copied = engine::Sprite::create("quadrants.png");
        copied->setPosition(20.0f, 20.0f);
        copied->setVisible(false);  // seen only through the canvas
        scene->addChild(copied, 0, "copied");
        return scene;
    }

    // The three steps of a canvas's painting, each noting its number in `ran` when it runs: the
    // target made, cleared to opaque magenta, the picture drawn in.
    std::vector<std::function<void()>> steps(RenderTexture* canvas, engine::Sprite* copied,
                                             std::vector<int>& ran) {
        return {[canvas, &ran] {
                    ran.push_back(1);
                    canvas->prepareTarget();
                },
                [canvas, &ran] {
                    ran.push_back(2);
                    canvas->clear(1.0f, 0.0f, 1.0f, 1.0f);
                },
                [canvas, copied, &ran] {
                    ran.push_back(3);
                    copied->setVisible(true);
                    canvas->begin();
                    canvas->visitInto(copied);
                    canvas->end();
                    copied->setVisible(false);
                }};
    }

    std::vector<std::uint8_t> contentOf(RenderTexture* canvas) {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(canvas->readPixels(rgba));
        return rgba;
    }

    // The same canvas painted at once, for comparison.
    std::vector<std::uint8_t> paintedAtOnce(engine::Sprite* copied) {
        RenderTexture* reference = RenderTexture::create(40, 40);
        reference->clear(1.0f, 0.0f, 1.0f, 1.0f);
        copied->setVisible(true);
        reference->begin();
        reference->visitInto(copied);
        reference->end();
        copied->setVisible(false);
        return contentOf(reference);
    }
};

TEST_F(RenderTexturePartsTest, StepsRunOneAFrameFromTheFrameAfterTheyWereQueued) {
    RenderTexture* canvas = nullptr;
    engine::Sprite* copied = nullptr;
    Director& director = Director::instance();
    director.runWithScene(sceneWithCanvas(canvas, copied));
    director.mainLoop();

    std::vector<int> ran;
    canvas->paintInParts(steps(canvas, copied, ran));
    EXPECT_EQ(canvas->partsLeft(), 3);
    director.mainLoop();  // the frame that queued them (a tap's screen is made at its start)
    EXPECT_TRUE(ran.empty());
    for (int frame = 1; frame <= 3; ++frame) {
        director.mainLoop();
        EXPECT_EQ(ran.size(), std::size_t(frame)) << "frame " << frame;
        EXPECT_EQ(canvas->partsLeft(), 3 - frame);
    }
    director.mainLoop();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(contentOf(canvas), paintedAtOnce(copied));
}

// Whatever touches the texture first finds it whole: the steps left run at once, in order.
TEST_F(RenderTexturePartsTest, WhatIsLeftRunsBeforeTheTextureIsShownReadOrPaintedInto) {
    struct Case {
        const char* what;
        std::function<void(engine::Scene*, RenderTexture*)> touch;
    };
    const Case cases[] = {
        {"drawn on screen", [this](engine::Scene* scene, RenderTexture*) { drawFrame(scene); }},
        {"read back",
         [](engine::Scene*, RenderTexture* canvas) {
             std::vector<std::uint8_t> rgba;
             EXPECT_TRUE(canvas->readPixels(rgba));
         }},
        {"painted into",
         [](engine::Scene*, RenderTexture* canvas) {
             canvas->begin();
             canvas->end();
         }},
        {"cleared", [](engine::Scene*, RenderTexture* canvas) { canvas->clear(0.0f, 1.0f, 0.0f, 1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderTexture* canvas = nullptr;
        engine::Sprite* copied = nullptr;
        engine::Scene* scene = sceneWithCanvas(canvas, copied);
        scene->retain();
        std::vector<int> ran;
        canvas->paintInParts(steps(canvas, copied, ran));
        c.touch(scene, canvas);
        EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(canvas->partsLeft(), 0);
        if (std::string(c.what) != "cleared") {
            drawFrame(scene);
            EXPECT_EQ(pixel(95, 65), kRed) << "the picture's top left quadrant, through the canvas";
            EXPECT_EQ(pixel(105, 55), kWhite);
            EXPECT_EQ(pixel(85, 75), kMagenta) << "the canvas's clear colour beside the picture";
            EXPECT_EQ(contentOf(canvas), paintedAtOnce(copied));
        } else {
            drawFrame(scene);
            EXPECT_EQ(pixel(95, 65), kGreen) << "the clear came after the steps";
        }
        scene->release();
    }
}

TEST_F(RenderTexturePartsTest, AHiddenTextureKeepsItsStepsForLaterFrames) {
    RenderTexture* canvas = nullptr;
    engine::Sprite* copied = nullptr;
    engine::Scene* scene = sceneWithCanvas(canvas, copied);
    scene->retain();
    std::vector<int> ran;
    canvas->paintInParts(steps(canvas, copied, ran));
    canvas->setVisible(false);
    drawFrame(scene);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(pixel(100, 60), kBlack);
    canvas->setVisible(true);
    drawFrame(scene);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pixel(95, 65), kRed);
    scene->release();
}

// Holds back the decoding of one picture until opened (at most a few seconds, so that a broken
// loader fails instead of hanging).
class DecodeGate {
  public:
    explicit DecodeGate(std::string name) : name_(std::move(name)) {
        PictureLoader::instance().setDecodeHook([this](const std::string& decoding) {
            std::unique_lock<std::mutex> lock(mutex_);
            if (decoding == name_) changed_.wait_for(lock, std::chrono::seconds(5), [this] { return open_; });
        });
    }
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

  private:
    std::string name_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

class RenderTexturePartsWhileLoading : public RenderTexturePartsTest {
  protected:
    void SetUp() override {
        RenderTexturePartsTest::SetUp();
        writePicture("slow.png", 20, 20, quadrantPixels(20));
        engine::PictureLoaderSettings settings;
        settings.workers = 1;
        PictureLoader::instance().start(settings);
    }
    void TearDown() override {
        HeadlessGlTest::TearDown();
        PictureLoader::instance().setDecodeHook({});
        PictureLoader::instance().stop();
    }
};

// The incoming scene of a fade queues its canvas's steps at the tap while a picture it shows is
// decoding: the steps wait for the loader, and run one a frame once it is done; when the picture
// does not come, they still all run, one a frame, just before the exchange.
class StepsDuringAFade : public RenderTexturePartsWhileLoading, public ::testing::WithParamInterface<bool> {};

TEST_P(StepsDuringAFade, WaitForTheLoaderButAreDoneBeforeTheExchange) {
    bool arrives = GetParam();
    DecodeGate gate("slow.png");
    Director& director = Director::instance();
    director.setDrawEveryFrame(true);
    director.runWithScene(engine::Scene::create());
    director.mainLoop();

    RenderTexture* canvas = nullptr;
    engine::Sprite* copied = nullptr;
    engine::Scene* next = sceneWithCanvas(canvas, copied);
    engine::Sprite* slow = engine::Sprite::create("slow.png");
    slow->setPosition(20.0f, 100.0f);
    next->addChild(slow);
    std::vector<int> ran;
    std::vector<long> ranAt;  // the frame of each step
    std::vector<std::function<void()>> parts = steps(canvas, copied, ran);
    for (std::function<void()>& part : parts) {
        part = [part, &ranAt] {
            ranAt.push_back(Director::instance().frameIndex());
            part();
        };
    }
    canvas->paintInParts(std::move(parts));
    long fadeStart = director.frameIndex();
    director.replaceScene(next);
    if (arrives) gate.open();

    long loadedAt = -1;  // the first frame that began with nothing left to load
    while (director.shownScene() != next) {
        if (loadedAt < 0 && PictureLoader::instance().pending() == 0) loadedAt = director.frameIndex() + 1;
        director.mainLoop();
        // Real time for the worker (the clock is virtual): a tiny picture decodes within a few frames.
        if (arrives) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(ran, (std::vector<int>{1, 2, 3})) << "all done before the new scene shows";
    EXPECT_TRUE(ranAt[0] < ranAt[1] && ranAt[1] < ranAt[2]) << "one a frame";
    if (arrives) {
        ASSERT_GE(loadedAt, 0) << "the picture never arrived";
        EXPECT_GE(ranAt[0], loadedAt - 1);
        EXPECT_LE(ranAt[0], loadedAt + 1) << "as soon as the loader is done";
    } else {
        EXPECT_EQ(loadedAt, -1);
        EXPECT_GT(ranAt[0], fadeStart + 20) << "only just before the exchange";
        gate.open();
    }
    for (int frame = 0; frame < 40; ++frame) director.mainLoop();
    EXPECT_EQ(contentOf(canvas), paintedAtOnce(copied));
}

// A fade held at black for a picture: its frames draw nothing on the screen (the device's clear
// is the whole frame, black in every pixel), yet a canvas's parts queued meanwhile run in them, one
// a frame, and the canvas ends as painted at once; the frame after the exchange shows the scene.
TEST_F(RenderTexturePartsWhileLoading, HeldFramesDrawNothingOnScreenButRunTheCanvasParts) {
    DecodeGate gate("slow.png");
    Director& director = Director::instance();
    director.setDrawEveryFrame(true);
    director.setHoldFadeWhileLoading(true);
    engine::Scene* old = engine::Scene::create();
    engine::Sprite* oldPicture = engine::Sprite::create("quadrants.png");
    oldPicture->setPosition(50.0f, 50.0f);
    old->addChild(oldPicture);
    director.runWithScene(old);
    for (int frame = 0; frame < 3; ++frame) director.mainLoop();

    RenderTexture* canvas = nullptr;
    engine::Sprite* copied = nullptr;
    engine::Scene* next = sceneWithCanvas(canvas, copied);
    engine::Sprite* slow = engine::Sprite::create("slow.png");
    slow->setPosition(20.0f, 100.0f);
    next->addChild(slow);
    director.replaceScene(next);
    int held = 0;
    for (int frame = 0; frame < 200 && !director.isHoldingFade(); ++frame) director.mainLoop();
    ASSERT_TRUE(director.isHoldingFade()) << "the gated picture holds the fade";
    std::vector<int> ran;
    std::vector<bool> ranHeld;
    std::vector<std::function<void()>> parts = steps(canvas, copied, ran);
    for (std::function<void()>& part : parts) {
        part = [part, &ranHeld] {
            ranHeld.push_back(Director::instance().isHoldingFade());
            part();
        };
    }
    canvas->paintInParts(std::move(parts));
    // Pixels of the screen that are not opaque black.
    auto notBlack = [this] {
        int wide = 0, high = 0;
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(device().readScreen(wide, high, rgba));
        EXPECT_EQ(wide, kScreenWide);
        int count = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            count += rgba[i] != 0 || rgba[i + 1] != 0 || rgba[i + 2] != 0 || rgba[i + 3] != 255;
        return count;
    };
    for (int frame = 0; frame < 6; ++frame) {
        director.mainLoop();
        ASSERT_TRUE(director.isHoldingFade());
        ++held;
        EXPECT_EQ(device().counts().quadsDrawn, 0) << "held frame " << frame << ": nothing on the screen";
        EXPECT_EQ(device().drawCallsThisFrame(), 0) << "held frame " << frame;
        EXPECT_EQ(notBlack(), 0) << "held frame " << frame << ": black everywhere";
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3})) << "every part ran while held";
    EXPECT_EQ(ranHeld, (std::vector<bool>{true, true, true}));
    gate.open();
    for (int i = 0; i < 5000 && director.shownScene() != next; ++i) {
        director.mainLoop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(director.shownScene(), next);
    if (director.fadeOpacity() == 255) director.mainLoop();  // the exchange frame, black too
    EXPECT_GT(device().counts().quadsDrawn, 0) << "the new scene under the lifting black";
    EXPECT_GT(notBlack(), 0) << "the scene shows through the lifting black";
    EXPECT_EQ(contentOf(canvas), paintedAtOnce(copied));
    EXPECT_GT(held, 0);
}

// Where target work waits for its pictures (the desktop, the web), a canvas's parts queued at
// the tap while its picture loads are kept by the device, and run one a frame once it has
// arrived. A fade held at black for that picture holds on until they have all run, so each runs in
// a frame at full black and none joins the first frame that shows the new scene.
class WaitingPartsDuringAHold : public RenderTexturePartsWhileLoading {
  protected:
    WaitingPartsDuringAHold() { deviceSettings.deferTargetsWhileLoading = true; }
};

TEST_F(WaitingPartsDuringAHold, RunOneAFrameAtFullBlackBeforeTheNewSceneShows) {
    DecodeGate gate("slow.png");
    Director& director = Director::instance();
    director.setDrawEveryFrame(true);
    director.setHoldFadeWhileLoading(true);
    director.runWithScene(engine::Scene::create());
    for (int frame = 0; frame < 3; ++frame) director.mainLoop();

    RenderTexture* canvas = nullptr;
    engine::Sprite* copied = nullptr;
    engine::Scene* next = sceneWithCanvas(canvas, copied);
    engine::Sprite* slow = engine::Sprite::create("slow.png");
    slow->setPosition(20.0f, 100.0f);
    next->addChild(slow);
    engine::Sprite* slowCopy = engine::Sprite::create("slow.png");
    slowCopy->setVisible(false);  // seen only through the canvas
    next->addChild(slowCopy);
    std::vector<std::function<void()>> parts{[canvas] { canvas->prepareTarget(); },
                                             [canvas] { canvas->clear(1.0f, 0.0f, 1.0f, 1.0f); }};
    for (float x : {10.0f, 20.0f, 30.0f}) {
        parts.push_back([canvas, slowCopy, x] {
            slowCopy->setPosition(x, 20.0f);
            slowCopy->setVisible(true);
            canvas->begin();
            canvas->visitInto(slowCopy);
            canvas->end();
            slowCopy->setVisible(false);
        });
    }
    canvas->paintInParts(std::move(parts));
    director.replaceScene(next);
    for (int frame = 0; frame < 200 && !director.isHoldingFade(); ++frame) director.mainLoop();
    ASSERT_TRUE(director.isHoldingFade()) << "the gated picture holds the fade";
    EXPECT_EQ(canvas->partsLeft(), 0) << "every part ran before the exchange";
    const int kept = device().deferredCommands();
    EXPECT_GT(kept, 0) << "the parts that draw the picture wait for it";
    gate.open();
    int framesThatRan = 0;
    for (int i = 0; i < 5000 && director.shownScene() != next; ++i) {
        int before = device().deferredCommands();
        director.mainLoop();
        if (device().deferredCommands() < before) {
            ++framesThatRan;
            EXPECT_EQ(director.fadeOpacity(), 255) << "a waiting part ran in a frame showing a scene";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(director.shownScene(), next);
    if (director.fadeOpacity() == 255) director.mainLoop();  // the exchange frame, black too
    EXPECT_EQ(device().deferredCommands(), 0) << "all of it before the first frame that shows the scene";
    EXPECT_EQ(framesThatRan, 3) << "one part a frame";
    EXPECT_EQ(loggedLinesWith("fade held at black for "), 1);
    std::vector<std::uint8_t> texels = contentOf(canvas);
    auto at = [&texels](int x, int y) {  // target texel from the lower left (rows run bottom up)
        const std::uint8_t* p = &texels[(std::size_t(40 - 1 - y) * 40 + std::size_t(x)) * 4];
        return engine::Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(1, 38), kMagenta) << "the clear, where no copy lies";
    EXPECT_EQ(at(30 - 10 + 1, 20 + 10 - 2), kRed) << "the last copy's top left quadrant";
}

INSTANTIATE_TEST_SUITE_P(Loader, StepsDuringAFade, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("PictureArrives") : std::string("PictureLate");
                         });

}  // namespace
}  // namespace render_test
