// The picture look-ahead through the real renderer and the Director: a picture under a hidden node
// or parked far off screen is not decoded while it stays so, and is on the device when first drawn
// once shown; one near the view is decoded before it is drawn; a fade holds at black only for the
// pictures its first frame draws; hidden and parked pictures load once the fade is over (the
// default rule), so that showing them decodes nothing; a button's pressed picture loads before the
// press.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "RenderTestSupport.h"
#include "engine/director/Director.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/PictureLookahead.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace render_test {
namespace {

using engine::Director;
using engine::PictureLoader;
using engine::TextureCache;

// Counts the decodes by picture name, and holds back those whose names start with `gated` until
// opened (at most a few seconds, so that a broken look-ahead fails instead of hanging).
class Decodes {
  public:
    void install() {
        PictureLoader::instance().setDecodeHook([this](const std::string& name) { pass(name); });
    }
    int of(const std::string& name) const {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = counts_.find(name);
        return found == counts_.end() ? 0 : found->second;
    }
    void gate(const std::string& prefix) {
        std::lock_guard<std::mutex> lock(mutex_);
        gated_ = prefix;
    }
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        gated_.clear();
        changed_.notify_all();
    }

  private:
    void pass(const std::string& name) {
        std::unique_lock<std::mutex> lock(mutex_);
        ++counts_[name];
        changed_.wait_for(lock, std::chrono::seconds(5),
                          [&] { return gated_.empty() || name.rfind(gated_, 0) != 0; });
    }
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, int> counts_;
    std::string gated_;
};

class PictureLookaheadTest : public HeadlessGlTest {
  protected:
    void SetUp() override {
        HeadlessGlTest::SetUp();
        engine::PictureLoaderSettings settings;
        settings.workers = 2;
        PictureLoader::instance().start(settings);
        decodes.install();
        Director::instance().setDrawEveryFrame(true);
        for (const char* name : {"shown.png", "asleep.png", "near.png", "new.png", "panel.png", "list.png",
                                 "normal.png", "pressed.png", "old.png", "away.png", "both.png"})
            writePicture(name, 20, 20, quadrantPixels(20));
    }
    void TearDown() override {
        PictureLoader::instance().setDecodeHook({});
        HeadlessGlTest::TearDown();
        PictureLoader::instance().stop();
    }
    // Frames in real time, so that the workers get theirs (bounded).
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            Director::instance().mainLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void settle() {
        for (int i = 0; i < 5000 && PictureLoader::instance().pending() > 0; ++i) frames(1);
        ASSERT_EQ(PictureLoader::instance().pending(), 0) << "the loader never finished";
    }
    static engine::Sprite* sprite(engine::Node* parent, const char* picture, engine::Vec2 at) {
        engine::Sprite* made = engine::Sprite::create(picture);
        made->setPosition(at);
        parent->addChild(made);
        return made;
    }
    static void useRule(bool asleepInBackground) {
        engine::PictureLookaheadSettings settings;
        settings.asleepInBackground = asleepInBackground;
        engine::PictureLookahead::instance().setSettings(settings);
    }
    // The quadrants of a 20-point picture centred at (x, y) on the screen.
    void expectPictureAt(int x, int y) {
        EXPECT_EQ(pixel(x - 5, y + 5), kRed);
        EXPECT_EQ(pixel(x + 5, y - 5), kWhite);
    }
    Decodes decodes;
};

struct Asleep {
    const char* how;
    bool hideParent;      // else the sprite itself
    bool hide;            // hidden (else parked at `parked`)
    engine::Vec2 parked;  // points, far beyond the 160 x 120 view and its margin
};

void PrintTo(const Asleep& asleep, std::ostream* out) {
    *out << asleep.how;
}

class AsleepPictureTest : public PictureLookaheadTest, public ::testing::WithParamInterface<Asleep> {};

TEST_P(AsleepPictureTest, IsNotDecodedWhileItStaysSoAndIsOnTheDeviceWhenFirstDrawn) {
    const Asleep& asleep = GetParam();
    useRule(false);  // only when shown
    engine::Scene* scene = engine::Scene::create();
    sprite(scene, "shown.png", {40.0f, 60.0f});
    engine::Node* layer = engine::Node::create();
    scene->addChild(layer);
    engine::Sprite* later =
        sprite(layer, "asleep.png", asleep.hide ? engine::Vec2(120.0f, 60.0f) : asleep.parked);
    engine::Node* hidden = asleep.hideParent ? static_cast<engine::Node*>(layer) : later;
    if (asleep.hide) hidden->setVisible(false);
    Director::instance().runWithScene(scene);
    settle();
    frames(30);
    EXPECT_EQ(decodes.of("shown.png"), 1);
    EXPECT_EQ(decodes.of("asleep.png"), 0) << "decoded while " << asleep.how;
    EXPECT_EQ(later->texture()->gpuBytes, 0u);
    expectPictureAt(40, 60);

    if (asleep.hide) {
        hidden->setVisible(true);
    } else {
        later->setPosition(120.0f, 60.0f);
    }
    frames(1);  // drawn in the frame it shows
    EXPECT_GT(later->texture()->gpuBytes, 0u);
    expectPictureAt(120, 60);
    settle();
    frames(5);
    EXPECT_EQ(decodes.of("asleep.png"), 1) << "never decoded twice";
}

// clang-format off
const Asleep kAsleep[] = {
    {"its parent is hidden",          true,  true,  {}},
    {"it is hidden",                  false, true,  {}},
    {"parked far to the right",       false, false, {100000.0f, 60.0f}},
    {"parked beyond the margin below", false, false, {80.0f, -80.0f}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Pictures, AsleepPictureTest, ::testing::ValuesIn(kAsleep));

TEST_F(PictureLookaheadTest, APictureNearTheViewIsOnTheDeviceBeforeItIsDrawn) {
    useRule(false);
    engine::Scene* scene = engine::Scene::create();
    // 160 x 120 points: the margin reaches 80 points beyond the right edge.
    engine::Sprite* near = sprite(scene, "near.png", {200.0f, 60.0f});
    Director::instance().runWithScene(scene);
    settle();
    EXPECT_EQ(decodes.of("near.png"), 1);
    EXPECT_GT(near->texture()->gpuBytes, 0u);
    EXPECT_EQ(near->texture()->lastDrawn, 0u) << "not drawn yet: it lies beyond the view";
    near->setPosition(80.0f, 60.0f);
    long decoded = TextureCache::instance().stats().decodes;
    frames(1);
    expectPictureAt(80, 60);
    EXPECT_EQ(TextureCache::instance().stats().decodes, decoded) << "nothing decoded when it came in";
}

TEST_F(PictureLookaheadTest, AFadeHoldsOnlyForItsFirstFramesPicturesAndHiddenOnesLoadOnceItIsOver) {
    Director& director = Director::instance();
    director.setHoldFadeWhileLoading(true);
    engine::Scene* old = engine::Scene::create();
    sprite(old, "old.png", {80.0f, 60.0f});
    director.runWithScene(old);
    settle();

    decodes.gate("new");
    engine::Scene* next = engine::Scene::create();
    engine::Sprite* shown = sprite(next, "new.png", {40.0f, 60.0f});
    engine::Sprite* panel = sprite(next, "panel.png", {120.0f, 60.0f});
    panel->setVisible(false);
    engine::Sprite* list = sprite(next, "list.png", {120.0f, 200000.0f});
    director.replaceScene(next);
    frames(60);  // beyond the exchange: held at black for new.png
    EXPECT_TRUE(director.isHoldingFade());
    EXPECT_EQ(director.shownScene(), old);
    decodes.open();
    for (int i = 0; i < 5000 && director.shownScene() != next; ++i) frames(1);
    ASSERT_EQ(director.shownScene(), next);
    EXPECT_GT(shown->texture()->gpuBytes, 0u) << "the exchange found the first frame's picture on the device";
    EXPECT_EQ(decodes.of("panel.png"), 0) << "the hidden panel is not decoded during the fade";
    EXPECT_EQ(decodes.of("list.png"), 0) << "the parked list is not decoded during the fade";

    for (int i = 0; i < 5000 && director.isFading(); ++i) frames(1);
    for (int i = 0; i < 5000 && (panel->texture()->gpuBytes == 0 || list->texture()->gpuBytes == 0); ++i)
        frames(1);
    EXPECT_GT(panel->texture()->gpuBytes, 0u) << "loaded once the fade was over";
    EXPECT_GT(list->texture()->gpuBytes, 0u);
    long decoded = TextureCache::instance().stats().decodes;
    panel->setVisible(true);
    list->setPosition(80.0f, 60.0f);
    frames(1);
    EXPECT_EQ(TextureCache::instance().stats().decodes, decoded) << "showing them decoded nothing";
    expectPictureAt(120, 60);
    expectPictureAt(80, 60);
    EXPECT_EQ(loggedLinesWith("fade held at black for "), 1);
}

TEST_F(PictureLookaheadTest, AButtonsPressedPictureIsOnTheDeviceBeforeThePress) {
    useRule(false);
    engine::Scene* scene = engine::Scene::create();
    engine::ui::Button* button = engine::ui::Button::create("normal.png", "pressed.png");
    button->setPosition(80.0f, 60.0f);
    scene->addChild(button);
    Director::instance().runWithScene(scene);
    settle();
    EXPECT_EQ(decodes.of("pressed.png"), 1);
    EXPECT_GT(TextureCache::instance().find("pressed.png")->gpuBytes, 0u);
}

// A screen lets go of what a child cannot reach in one tap: pictures asleep under a node that does
// not keep them neither load after the fade nor stay on the device, and load again, without being
// drawn first, once the node keeps them again.
TEST_F(PictureLookaheadTest, PicturesAsleepAndNotKeptLeaveTheDeviceAndLoadAgainOnceKept) {
    engine::Scene* scene = engine::Scene::create();
    sprite(scene, "shown.png", {40.0f, 60.0f});
    engine::Node* panel = engine::Node::create();  // hidden, its pictures not kept while it sleeps
    panel->setVisible(false);
    panel->setAsleepPicturesKept(false);
    scene->addChild(panel);
    engine::Sprite* away = sprite(panel, "away.png", {120.0f, 60.0f});
    engine::Sprite* both = sprite(panel, "both.png", {120.0f, 60.0f});
    // Parked, and kept: it holds "both.png" too, so that picture stays.
    engine::Sprite* parked = sprite(scene, "both.png", {100000.0f, 60.0f});
    engine::Sprite* list = sprite(scene, "list.png", {100000.0f, 60.0f});  // parked, kept
    Director::instance().runWithScene(scene);
    settle();
    frames(30);
    EXPECT_EQ(decodes.of("away.png"), 0) << "loaded in the background though not kept";
    EXPECT_EQ(away->texture()->gpuBytes, 0u);
    EXPECT_GT(both->texture()->gpuBytes, 0u) << "kept for the parked sprite that holds it too";
    EXPECT_GT(list->texture()->gpuBytes, 0u) << "asleep and kept: loaded in the background";

    panel->setAsleepPicturesKept(true);  // one tap ahead of showing it
    for (int i = 0; i < 5000 && away->texture()->gpuBytes == 0; ++i) frames(1);
    EXPECT_GT(away->texture()->gpuBytes, 0u) << "loaded once kept";
    long atDraw = TextureCache::instance().stats().decodedAtDraw;
    panel->setVisible(true);
    frames(1);
    EXPECT_EQ(TextureCache::instance().stats().decodedAtDraw, atDraw) << "drawn from the device";
    expectPictureAt(120, 60);

    // Asleep again and not kept: off the device by the next frame's pass, though something holds it;
    // what a kept node holds stays.
    long unloads = TextureCache::instance().stats().unloads;
    panel->setVisible(false);
    panel->setAsleepPicturesKept(false);
    parked->setAsleepPicturesKept(false);
    list->setPosition(80.0f, 60.0f);  // shown now: its picture stays
    frames(1);
    EXPECT_EQ(away->texture()->gpuBytes, 0u) << "still on the device";
    EXPECT_EQ(both->texture()->gpuBytes, 0u) << "nothing keeps it any more";
    EXPECT_GT(list->texture()->gpuBytes, 0u);
    EXPECT_EQ(TextureCache::instance().stats().unloads, unloads + 2);
    frames(30);
    EXPECT_EQ(decodes.of("away.png"), 1) << "loaded again while not kept";
    EXPECT_TRUE(PictureLoader::instance().isHeld(*away->texture()));

    // Shown before it is kept again: drawn at once, never a placeholder or a missing picture.
    panel->setVisible(true);
    frames(1);
    EXPECT_GT(away->texture()->gpuBytes, 0u);
    EXPECT_FALSE(away->texture()->isPlaceholder());
    expectPictureAt(120, 60);
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

// A picture a change waits to show (a pick) loads though the only node that holds it sleeps and
// does not keep it, and no pass takes it off the device while it is awaited; once the waiting ends,
// the node's rule holds again.
TEST_F(PictureLookaheadTest, AnAwaitedPictureLoadsAndStaysWhateverTheNodesThatHoldItSay) {
    engine::Scene* scene = engine::Scene::create();
    sprite(scene, "shown.png", {40.0f, 60.0f});
    engine::Node* panel = engine::Node::create();
    panel->setVisible(false);
    panel->setAsleepPicturesKept(false);
    scene->addChild(panel);
    engine::Sprite* away = sprite(panel, "away.png", {120.0f, 60.0f});
    Director::instance().runWithScene(scene);
    settle();
    frames(30);
    ASSERT_EQ(away->texture()->gpuBytes, 0u);

    engine::PictureLookahead& lookahead = engine::PictureLookahead::instance();
    engine::Texture* awaited = away->texture();
    const long atDraw = TextureCache::instance().stats().decodedAtDraw;
    lookahead.await(*awaited);
    lookahead.await(*awaited);  // two waiting sides
    EXPECT_TRUE(lookahead.isAwaited(*awaited));
    auto passes = [&](int count) {  // frames that each run a look-ahead pass
        for (int i = 0; i < count; ++i) {
            lookahead.wantPass();
            frames(1);
        }
    };
    for (int i = 0; i < 5000 && awaited->gpuBytes == 0; ++i) passes(1);
    EXPECT_GT(awaited->gpuBytes, 0u) << "never loaded";
    passes(30);
    EXPECT_GT(awaited->gpuBytes, 0u) << "taken off the device while awaited";
    EXPECT_EQ(decodes.of("away.png"), 1);
    EXPECT_EQ(TextureCache::instance().stats().decodedAtDraw, atDraw);

    lookahead.stopAwaiting(*awaited);
    passes(1);
    EXPECT_GT(awaited->gpuBytes, 0u) << "the other waiting side still waits";
    lookahead.stopAwaiting(*awaited);
    EXPECT_FALSE(lookahead.isAwaited(*awaited));
    passes(1);
    EXPECT_EQ(awaited->gpuBytes, 0u) << "kept though nothing awaits it and its node does not keep it";
}

}  // namespace
}  // namespace render_test
