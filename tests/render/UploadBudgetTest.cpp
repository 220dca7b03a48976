// The frame's upload budget and the loader keeping to it: the budget follows what a frame's own
// work leaves under a steady frame's; the loader's strips fit what is left, a texture that does
// not fit waits instead of overshooting, everything still arrives, and a fade's frames that show
// a scene keep to their budget while the black frames take the rest (the hold logged once, the
// exchange finding every first-drawn picture resident). Uploads are timed on a virtual clock
// that a recording device advances by a fixed cost a byte, so nothing here depends on the
// machine's speed.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UploadBudget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace render_test {
namespace {

using engine::Director;
using engine::PictureLoader;
using engine::TextureCache;
using engine::UploadBudget;

constexpr double kMs = 1e-3;

TEST(UploadBudgetTest, FollowsWhatTheFramesOwnWorkLeavesUnderTheSteadyFrame) {
    const double ceiling = 3.0 * kMs, floor = 0.4 * kMs;
    struct Case {
        const char* what;
        std::vector<double> steady;  // own ms of the steady frames noted first
        double last;                 // own ms of the last frame (not steady)
        bool atFullBlack;
        double expected;  // ms
    };
    const Case cases[] = {
        {"before any steady frame: the ceiling", {}, 1.0, false, 3.0},
        {"a frame at full black: what its own work leaves under the ceiling",
         {2.0, 2.0, 2.0},
         1.9,
         true,
         1.1},
        {"a frame at full black whose own work passes the ceiling: the floor",
         {2.0, 2.0, 2.0},
         3.5,
         true,
         0.4},
        {"a frame at full black before any steady frame: the ceiling", {}, 1.0, true, 3.0},
        {"what the frame's own work leaves", {2.0, 2.0, 2.0}, 0.8, false, 1.2},
        {"own work above the steady frame's: the floor", {2.0, 2.0, 2.0}, 2.5, false, 0.4},
        {"much room: the ceiling", {9.0, 9.0, 9.0}, 1.0, false, 3.0},
        {"one slow steady frame does not move the median", {2.0, 2.0, 20.0, 2.0, 2.0}, 1.0, false, 1.0},
    };
    for (const Case& c : cases) {
        UploadBudget budget;
        for (double ms : c.steady) budget.noteFrame(ms * kMs, true);
        budget.noteFrame(c.last * kMs, false);
        EXPECT_NEAR(budget.secondsFor(c.atFullBlack, ceiling, floor), c.expected * kMs, 1e-9) << c.what;
    }
    UploadBudget budget;
    for (int i = 0; i < 15; ++i) budget.noteFrame(1.0 * kMs, true);
    for (int i = 0; i < 15; ++i) budget.noteFrame(2.0 * kMs, true);
    EXPECT_NEAR(budget.steadySeconds(), 2.0 * kMs, 1e-12) << "only the last steady frames count";
    budget.noteFrame(5.0 * kMs, false);
    EXPECT_NEAR(budget.steadySeconds(), 2.0 * kMs, 1e-12) << "a frame of a fade is not a steady one";
    budget.reset();
    EXPECT_EQ(budget.steadySeconds(), 0.0);
}

// A device that keeps no GL: it notes each strip and advances the virtual clock by what the
// loader's cost model says a strip costs (making the texture on its first strip, then the rows).
class TimedDevice : public engine::RenderDevice {
  public:
    // `slowness`: its cost against the loader's first model; `makingSlowness`: that of making a
    // texture alone (the rows keep `slowness`), when it differs.
    explicit TimedDevice(double slowness, double makingSlowness = 0.0)
        : slowness_(slowness), makingSlowness_(makingSlowness > 0.0 ? makingSlowness : slowness) {}
    double clock = 100.0;  // seconds
    struct Strip {
        std::string picture;
        int firstRow, rows;
    };
    std::vector<Strip> strips;

    void beginFrame(engine::Size, int, int) override {}
    void execute(const std::vector<engine::RenderCommand>&) override {}
    void endFrame() override {}
    void releaseTexture(engine::Texture& texture) override { TextureCache::instance().noteReleased(texture); }
    bool uploadPictureRows(engine::Texture& texture, const engine::DecodedImage& image, int firstRow,
                           int rows) override {
        double bytes = double(image.width) * 4.0 * double(rows);
        double cost = (10e-6 + 0.1e-9 * bytes) * slowness_;
        if (firstRow == 0)
            cost += 0.75e-9 * double(image.width) * double(image.height) * 4.0 * makingSlowness_;
        clock += cost;
        strips.push_back({texture.name(), firstRow, rows});
        if (firstRow + rows == image.height)
            TextureCache::instance().noteUploaded(
                texture, std::size_t(image.width) * std::size_t(image.height) * 4, 0.0);
        return true;
    }
    bool readScreen(int&, int&, std::vector<std::uint8_t>&) override { return false; }
    bool readTarget(engine::Texture&, std::vector<std::uint8_t>&) override { return false; }
    void contextLost() override {}
    void contextRestored() override {}
    int drawCallsThisFrame() const override { return 0; }

  private:
    double slowness_;
    double makingSlowness_;
};

class UploadBudgetLoaderTest : public HeadlessGlTest {
  protected:
    void TearDown() override {
        engine::platform::installDevice(&device());  // the GL device again, before textures go
        PictureLoader::instance().setClock({});
        PictureLoader::instance().stop();
        HeadlessGlTest::TearDown();
    }
    // Starts the loader (no workers: each step decodes one picture first, off the virtual clock)
    // with `timed` as the device and its clock.
    void startWith(TimedDevice& timed, double ceiling) {
        engine::platform::installDevice(&timed);
        engine::PictureLoaderSettings settings;
        settings.workers = 0;
        settings.uploadSecondsPerFrame = ceiling;
        PictureLoader::instance().start(settings);
        PictureLoader::instance().setClock([&timed] { return timed.clock; });
        TextureCache::instance().resetStats();
    }
    // Pictures of several sizes, from a full screen's to a button's: name -> rows.
    std::map<std::string, int> writePictures() {
        const struct {
            const char* name;
            int wide, high;
        } pictures[] = {{"screen.png", 1024, 768}, {"small1.png", 64, 64}, {"half.png", 512, 384},
                        {"small2.png", 96, 40},    {"tall.png", 200, 420}, {"small3.png", 32, 32}};
        std::map<std::string, int> rows;
        for (const auto& p : pictures) {
            // Opaque noise: no fill saving applies, every texel is kept.
            std::vector<std::uint8_t> rgba(std::size_t(p.wide) * std::size_t(p.high) * 4);
            for (std::size_t i = 0; i < rgba.size(); ++i)
                rgba[i] = (i % 4 == 3) ? 255 : std::uint8_t(i * 7919 % 251);
            writePicture(p.name, p.wide, p.high, rgba);
            rows[p.name] = p.high;
        }
        return rows;
    }
};

TEST_F(UploadBudgetLoaderTest, StripsFitTheBudgetATextureThatDoesNotFitWaitsAndEverythingArrives) {
    struct Case {
        const char* what;
        double slowness;        // the device's cost against the loader's first model
        double makingSlowness;  // that of making a texture (0: as `slowness`)
        double budgetMs;
        bool mustProgress;
        bool overshootAllowed;  // by its first strip only (mustProgress) or by the model's error
    };
    const Case cases[] = {
        {"a shown frame's small budget", 1.0, 0.0, 0.4, false, false},
        {"a black frame's budget, progress assured", 1.0, 0.0, 3.0, true, true},
        {"a device three times slower than first thought", 3.0, 0.0, 1.0, true, true},
        // Once a making took twice as long as thought, a full-screen one that fits the frame by the
        // usual cost but not by that one waits for the frames at black, where it goes first.
        {"makings twice as slow as first thought", 1.0, 2.0, 4.0, false, false},
    };
    std::map<std::string, int> rows = writePictures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimedDevice timed(c.slowness, c.makingSlowness);
        startWith(timed, 3.0 * kMs);
        engine::Node* root = engine::Node::create();
        root->retain();
        for (const auto& [name, high] : rows) root->addChild(engine::Sprite::create(name));
        PictureLoader::instance().releaseUnclaimed();  // all wanted for the first frame
        PictureLoader& loader = PictureLoader::instance();
        int steps = 0, waited = 0;
        // A shown frame's budget never makes a full-screen texture; the frames at black then do.
        for (; steps < 400 && loader.pending() > 0; ++steps) {
            bool black = !c.mustProgress && steps >= 100;
            double budget = black ? 3.0 * kMs : c.budgetMs * kMs;
            loader.step(budget, c.mustProgress || black);
            const engine::UploadStepFigures& step = loader.lastStep();
            waited += step.waiting;
            if (c.overshootAllowed || black) {
                EXPECT_LE(step.spent, budget + step.lastStrip + 1e-12)
                    << "step " << steps << ": one strip over at most";
            } else {
                EXPECT_LE(step.spent, budget + 1e-12) << "step " << steps << ": within the budget";
            }
        }
        EXPECT_EQ(loader.pending(), 0) << "everything arrived";
        std::map<std::string, int> uploaded;
        for (const TimedDevice::Strip& strip : timed.strips) {
            EXPECT_EQ(strip.firstRow, uploaded[strip.picture])
                << strip.picture << ": strips in order, none twice";
            uploaded[strip.picture] += strip.rows;
        }
        EXPECT_EQ(uploaded, rows) << "every row of every picture, once";
        EXPECT_EQ(TextureCache::instance().stats().uploads, long(rows.size()));
        if (!c.mustProgress) {
            EXPECT_GT(waited, 0) << "the full-screen texture waited for a frame with room";
            auto first = std::find_if(timed.strips.begin(), timed.strips.end(),
                                      [](const TimedDevice::Strip& s) { return s.picture == "screen.png"; });
            ASSERT_NE(first, timed.strips.end());
            auto small = std::find_if(timed.strips.begin(), timed.strips.end(),
                                      [](const TimedDevice::Strip& s) { return s.picture == "small3.png"; });
            EXPECT_LT(small - timed.strips.begin(), first - timed.strips.begin())
                << "a picture asked for later went ahead of the one that did not fit";
        }
        root->release();
        engine::AutoreleasePool::drain();
        TextureCache::instance().removeUnusedTextures();
        engine::platform::installDevice(&device());
        PictureLoader::instance().setClock({});
        PictureLoader::instance().stop();
    }
}

TEST_F(UploadBudgetLoaderTest, AFadesShownFramesKeepToTheirBudgetAndItsBlackFramesTakeTheRest) {
    std::map<std::string, int> rows = writePictures();
    writePicture("old.png", 16, 16, quadrantPixels(16));
    TimedDevice timed(1.0);
    const double ceiling = 3.0 * kMs;
    const double floor = engine::PictureLoaderSettings().uploadSecondsAtLeast;
    startWith(timed, ceiling);
    Director& director = Director::instance();
    director.setDrawEveryFrame(true);
    director.setHoldFadeWhileLoading(true);
    engine::Scene* old = engine::Scene::create();
    old->addChild(engine::Sprite::create("old.png"));
    director.runWithScene(old);
    for (int i = 0; i < 40; ++i) director.mainLoop();  // steady frames: the budget learns them

    engine::Scene* next = engine::Scene::create();
    std::vector<engine::Sprite*> sprites;
    for (const auto& [name, high] : rows) {
        engine::Sprite* sprite = engine::Sprite::create(name);
        sprite->setPosition(80.0f, 60.0f);
        next->addChild(sprite);
        sprites.push_back(sprite);
    }
    director.replaceScene(next);
    int blackFrames = 0, shownFrames = 0;
    bool exchanged = false;
    for (int frame = 0; frame < 300 && director.isFading(); ++frame) {
        const double blackBudget = director.uploadBudget().secondsFor(true, ceiling, floor);
        const double shownBudget = director.uploadBudget().secondsFor(false, ceiling, floor);
        director.mainLoop();
        const engine::UploadStepFigures& step = PictureLoader::instance().lastStep();
        bool black = director.fadeOpacity() == 255;
        if (black) {
            ++blackFrames;
            EXPECT_DOUBLE_EQ(step.budget, blackBudget)
                << "frame " << frame << ": a black frame takes what its own work leaves under the ceiling";
            EXPECT_GT(step.budget, shownBudget) << "frame " << frame;
        } else {
            ++shownFrames;
            // The frame that ends a hold was given the black frames' budget, and ends it only if it
            // spent no more than a shown frame may: the floor here, where a test's frames leave
            // nothing under the steady one.
            double allowed = step.budget == shownBudget ? step.budget : floor;
            EXPECT_LE(step.spent, allowed + 1e-12)
                << "frame " << frame << ": a shown frame keeps to its budget";
        }
        if (!exchanged && director.shownScene() == next) {
            exchanged = true;
            for (engine::Sprite* sprite : sprites)
                EXPECT_GT(sprite->texture()->gpuBytes, 0u)
                    << sprite->texture()->name() << " resident at the exchange";
        }
    }
    EXPECT_TRUE(exchanged);
    EXPECT_FALSE(director.isFading());
    EXPECT_GT(blackFrames, 1) << "the full-screen texture waited for the black, and the fade held for it";
    EXPECT_GE(shownFrames, 58);
    EXPECT_EQ(loggedLinesWith("fade held at black for "), 1);
    EXPECT_EQ(PictureLoader::instance().pending(), 0);
}

}  // namespace
}  // namespace render_test
