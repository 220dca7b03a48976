// The picture loader and the texture cache's budget, through the real renderer: a fade waits at
// black for pictures a slowed decoder has not delivered, a broken picture decoded on a worker
// becomes the placeholder with one log line, a screen left early uploads nothing, the budget
// evicts least recently drawn pictures that nothing holds, a lost context mid-load recovers, an
// animation's later frames arrive ahead of their first showing, and frames at full black draw
// nothing (the device's clear to black is the frame).

#include <GLES2/gl2.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace render_test {
namespace {

using engine::Director;
using engine::PictureLoader;
using engine::TextureCache;

// Holds back the decoding of pictures whose names start with a prefix until opened (or, so that a
// broken loader fails instead of hanging, until a few seconds have passed), and notes the
// threads that decoded.
class Gate {
  public:
    explicit Gate(std::string prefix) : prefix_(std::move(prefix)) {}
    void install() {
        // The hook holds a pointer to this gate and stays set until TearDown, which runs after the
        // test body's locals are gone. A test therefore has to let its decoding finish before it
        // returns.
        PictureLoader::instance().setDecodeHook([this](const std::string& name) { pass(name); });
    }
    // Wakes all waiting workers, since more than one can be held at once. The gate does not close
    // again: a decode that comes later finds open_ set and passes without waiting.
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    std::set<std::thread::id> threads() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return threads_;
    }

  private:
    // Runs on whichever thread is decoding. The thread is noted before the name is looked at, so
    // pictures that are not held back count too. The search is anchored at position 0: the prefix
    // "new" holds "new1.png" but would let "renew.png" through. Waiting gives up the mutex, so a
    // second worker can enter and threads() can be called meanwhile.
    void pass(const std::string& name) {
        std::unique_lock<std::mutex> lock(mutex_);
        threads_.insert(std::this_thread::get_id());
        if (name.rfind(prefix_, 0) != 0) return;
        changed_.wait_for(lock, std::chrono::seconds(5), [this] { return open_; });
    }
    std::string prefix_;
    // Guards open_ and threads_, which the test's thread and the workers share; mutable so that
    // the const threads() can lock it.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    std::set<std::thread::id> threads_;
};

// Gives each test a loader started with two workers and counters at zero. The loader and the cache
// are singletons that outlive a test, so whatever a test changes in them has to be undone in
// TearDown.
class PictureLoaderTest : public HeadlessGlTest {
  protected:
    void SetUp() override {
        HeadlessGlTest::SetUp();
        engine::PictureLoaderSettings settings;
        settings.workers = 2;
        PictureLoader::instance().start(settings);
        // The tests compare exact counts of decodes, uploads and evictions, which would otherwise
        // include those of earlier tests.
        TextureCache::instance().resetStats();
    }
    void TearDown() override {
        HeadlessGlTest::TearDown();
        // Replaces a hook that may still point at a Gate or at locals of the finished test body.
        // The budget below is put back for the same reason: a small one left by a test would cause
        // evictions in the next.
        PictureLoader::instance().setDecodeHook({});
        PictureLoader::instance().stop();
        TextureCache::instance().setBudgetBytes(TextureCache::kDefaultBudgetBytes);
    }
    // Runs frames until the loader has nothing left (workers run in real time; bounded).
    void settle() {
        // Each round sleeps at least a millisecond, so the workers get five seconds or more. The
        // frames run here are real ones: a fade or an animation of the running scene moves on
        // while a test settles.
        for (int i = 0; i < 5000 && PictureLoader::instance().pending() > 0; ++i) {
            Director::instance().mainLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_EQ(PictureLoader::instance().pending(), 0) << "the loader never finished";
    }
    static engine::Texture* cached(const std::string& name) { return TextureCache::instance().find(name); }
    const engine::TextureCacheStats& stats() const { return TextureCache::instance().stats(); }
};

// Centres the sprites at x = 20, 60 and 100 on y = 60, which the pixel checks rely on: a 20 wide
// picture in second place covers x from 50 to 70. A name given twice makes two sprites. The caller
// has to retain the scene or hand it to the director before the autorelease pool is drained.
engine::Scene* sceneOf(std::initializer_list<const char*> pictures) {
    engine::Scene* scene = engine::Scene::create();
    float x = 20.0f;
    for (const char* picture : pictures) {
        engine::Sprite* sprite = engine::Sprite::create(picture);
        sprite->setPosition(x, 60.0f);
        scene->addChild(sprite);
        x += 40.0f;
    }
    return scene;
}

TEST_F(PictureLoaderTest, TheFadeHoldsAtBlackUntilASlowedDecoderDeliversThenLogsTheHoldOnce) {
    writePicture("old.png", 20, 20, quadrantPixels(20));
    for (const char* name : {"new1.png", "new2.png", "new3.png"})
        writePicture(name, 20, 20, quadrantPixels(20));
    // Holds the three new pictures only; "old.png" passes, so the first scene can settle before
    // the gate opens.
    Gate gate("new");
    gate.install();
    Director& director = Director::instance();
    director.setDrawEveryFrame(true);
    director.setHoldFadeWhileLoading(true);
    engine::Scene* old = sceneOf({"old.png"});
    director.runWithScene(old);
    settle();

    engine::Scene* next = sceneOf({"new1.png", "new2.png", "new3.png"});
    director.replaceScene(next);
    // Two whole fades' worth of frames: without the hold the exchange would come at frame 30.
    for (int frame = 1; frame <= 120; ++frame) {
        director.mainLoop();
        // From frame 30 on, three things must stay true together: the old scene is still the one
        // shown, the black is complete, and the director reports that it is holding.
        if (frame >= 30) {
            ASSERT_EQ(director.shownScene(), old) << "frame " << frame;
            ASSERT_EQ(director.fadeOpacity(), 255) << "frame " << frame;
            ASSERT_TRUE(director.isHoldingFade()) << "frame " << frame;
        }
    }
    EXPECT_EQ(pixel(20, 60), kBlack);
    EXPECT_EQ(pixel(60, 60), kBlack);
    EXPECT_EQ(loggedLinesWith("fade held at black"), 0) << "logged when the hold ends";

    gate.open();
    bool exchanged = false;
    for (int i = 0; i < 5000 && !exchanged; ++i) {
        director.mainLoop();
        exchanged = director.shownScene() == next;
        if (!exchanged) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(exchanged);
    // The exchange frame found every picture of the new scene on the device.
    for (const char* name : {"new1.png", "new2.png", "new3.png"}) {
        EXPECT_GT(cached(name)->gpuBytes, 0u) << name;
        EXPECT_FALSE(cached(name)->isPlaceholder()) << name;
    }
    long decodesAtExchange = stats().decodes;
    // The lift takes as long as the way to black, 30 frames, so 40 are enough to finish it.
    for (int frame = 0; frame < 40; ++frame) director.mainLoop();
    EXPECT_FALSE(director.isFading());
    EXPECT_EQ(pixel(15, 65), kRed) << "new1.png's top left quadrant, the fade lifted";
    EXPECT_EQ(pixel(65, 55), kWhite) << "new2.png's bottom right quadrant";
    EXPECT_EQ(stats().decodes, decodesAtExchange) << "nothing decoded after the exchange";
    EXPECT_EQ(loggedLinesWith("fade held at black for "), 1);
    EXPECT_EQ(loggedLinesWith("while pictures loaded"), 1);
    // Together with the two checks above, a single line in all means that both texts stand in the
    // same line.
    EXPECT_EQ(int(logLines().size()), 1);
}

TEST_F(PictureLoaderTest, ABrokenPictureDecodedOnAWorkerBecomesThePlaceholderWithOneLogLine) {
    writeCutShortPicture("broken.png", 40);
    // No picture here starts with this prefix, so the gate delays nothing and only records which
    // threads decoded.
    Gate gate("none");
    gate.install();
    engine::Node* root = engine::Node::create();
    root->retain();
    engine::Sprite* sprite = engine::Sprite::create("broken.png");
    sprite->setPosition(80.0f, 60.0f);
    root->addChild(sprite);
    // Creating the sprite must not decode the picture: the damage lies behind the header, so the
    // placeholder can only come once a worker has tried the data.
    EXPECT_FALSE(sprite->texture()->isPlaceholder()) << "the header looked fine";
    settle();

    EXPECT_TRUE(sprite->texture()->isPlaceholder());
    EXPECT_EQ(gate.threads().count(std::this_thread::get_id()), 0u) << "decoded on a worker, not here";
    EXPECT_EQ(gate.threads().size(), 1u);
    // Drawn twice so that a message written at each draw would show up in the count of log lines.
    drawFrame(root);
    drawFrame(root);
    // This is x = 62, y = 77, just inside the top left corner of a 40 by 40 picture centred on 80,
    // 60, where the checker starts with magenta. The sprite keeps the size its header gave.
    EXPECT_EQ(pixel(80 - 20 + 2, 60 + 20 - 3), kMagenta);
    EXPECT_EQ(sprite->contentSize(), engine::Size(40.0f, 40.0f));
    EXPECT_EQ(loggedLinesWith("broken.png: "), 1);
    EXPECT_EQ(loggedLinesWith(assetFolder() + "/broken.png: "), 1) << "the line names the file found";
    EXPECT_EQ(int(logLines().size()), 1);
    root->release();
}

TEST_F(PictureLoaderTest, AScreenLeftBeforeItsPicturesArrivedUploadsNothingAndLeavesNothingAlive) {
    // Taken before the screen is built, so that the comparison at the end covers the nodes, the
    // sprites and the textures alike.
    long liveBefore = engine::Ref::liveObjects();
    for (const char* name : {"left1.png", "left2.png", "left3.png"})
        writePicture(name, 64, 64, quadrantPixels(64));
    Gate gate("left");
    gate.install();
    engine::Node* screen = sceneOf({"left1.png", "left2.png", "left3.png"});
    screen->retain();
    // After this the retain above is the only reference the test has to the screen, so the release
    // below really destroys it and its sprites.
    Director::instance().mainLoop();  // the pool lets go of the factories' references
    EXPECT_TRUE(PictureLoader::instance().isBusy());
    screen->release();  // left before anything arrived
    engine::AutoreleasePool::drain();
    // Checked while the gate is still closed: isBusy() has to turn false because the pictures lost
    // their holders, not because their decoding ended. What is still pending is waited for by
    // settle() below.
    EXPECT_FALSE(PictureLoader::instance().isBusy()) << "nothing holds those pictures any more";

    gate.open();
    settle();
    EXPECT_EQ(stats().uploads, 0);
    EXPECT_EQ(stats().residentBytes, 0u);
    for (const char* name : {"left1.png", "left2.png", "left3.png"}) {
        EXPECT_EQ(cached(name)->gpuBytes, 0u) << name;
        // A partial handle would mean that an upload had been started for a picture nobody wants.
        EXPECT_EQ(cached(name)->gpuPartialHandle, 0u) << name;
    }
    // The cache still has entries for the three textures although no sprite uses them; without
    // this they would count as live objects.
    TextureCache::instance().removeUnusedTextures();
    EXPECT_EQ(engine::Ref::liveObjects(), liveBefore);
}

TEST_F(PictureLoaderTest, TheBudgetEvictsLeastRecentlyDrawnFirstAndNeverWhatIsHeld) {
    // Each picture takes 4096 bytes, so the first budget of three is 12288 and a fourth picture
    // brings the total to 16384, exactly one too many.
    const std::size_t picture = 32 * 32 * 4;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        writePicture(name, 32, 32, quadrantPixels(32));
    TextureCache& cache = TextureCache::instance();
    cache.setBudgetBytes(3 * picture);
    engine::Node* root = engine::Node::create();
    root->retain();
    engine::Sprite* sprites[3];
    const char* names[3] = {"a.png", "b.png", "c.png"};
    for (int i = 0; i < 3; ++i) {
        sprites[i] = engine::Sprite::create(names[i]);
        sprites[i]->setPosition(20.0f + 40.0f * float(i), 60.0f);
        root->addChild(sprites[i]);
    }
    settle();
    // Drawn in the order a, b, c, one frame apart.
    for (engine::Sprite* sprite : sprites) {
        // Without this step the three draws would fall in the same cache frame and there would be
        // no least recently drawn picture to tell.
        cache.nextFrame();
        drawFrame(sprite);
    }
    root->removeChild(sprites[0]);  // a and b are no longer held
    root->removeChild(sprites[1]);
    engine::AutoreleasePool::drain();
    // The order matters as well as the content: a was drawn before b, so it comes first.
    EXPECT_EQ(cache.evictable(), (std::vector<engine::Texture*>{cached("a.png"), cached("b.png")}));

    // Coming back to b while it is resident costs nothing.
    long decodes = stats().decodes, uploads = stats().uploads, hits = stats().hits;
    engine::Sprite* again = engine::Sprite::create("b.png");
    root->addChild(again);
    engine::AutoreleasePool::drain();
    settle();
    EXPECT_EQ(stats().decodes, decodes);
    EXPECT_EQ(stats().uploads, uploads);
    EXPECT_EQ(stats().hits, hits + 1);
    // Lets go of b again, so that both a and b can be evicted when d arrives. The root is not the
    // director's scene, so settling did not draw b and its place after a is unchanged.
    root->removeChild(again);
    engine::AutoreleasePool::drain();

    engine::Sprite* d = engine::Sprite::create("d.png");
    root->addChild(d);
    settle();  // a fourth picture: over the budget, the least recently drawn of a and b leaves
    // The cache still finds an evicted picture by name; only its memory on the device is gone, so
    // gpuBytes reads 0.
    EXPECT_EQ(cached("a.png")->gpuBytes, 0u);
    EXPECT_GT(cached("b.png")->gpuBytes, 0u);
    EXPECT_GT(cached("c.png")->gpuBytes, 0u);
    EXPECT_GT(cached("d.png")->gpuBytes, 0u);
    EXPECT_EQ(stats().evictions, 1);
    EXPECT_EQ(stats().residentBytes, 3 * picture);

    // The budget falls to 4096 bytes while c and d together hold 8192. Sprites still use both, so
    // trim() can free only b and has to stop above the budget.
    cache.setBudgetBytes(picture);
    cache.trim();  // b goes; c and d are held and stay although the budget is exceeded
    EXPECT_EQ(cached("b.png")->gpuBytes, 0u);
    EXPECT_GT(cached("c.png")->gpuBytes, 0u);
    EXPECT_GT(cached("d.png")->gpuBytes, 0u);
    EXPECT_EQ(stats().evictions, 2);
    EXPECT_EQ(stats().residentBytes, 2 * picture);
    drawFrame(root);
    EXPECT_EQ(pixel(95, 65), kRed) << "c still draws";
    root->release();
}

TEST_F(PictureLoaderTest, PicturesArriveInStripsWithinTheBudgetAndADrawBeforeThenTakesThemAtOnce) {
    engine::PictureLoaderSettings settings;
    settings.workers = 1;
    settings.uploadSecondsPerFrame = 1e-9;  // a row or so a frame
    // Starts the loader again over the one from SetUp, so that the tiny upload time applies to
    // this test.
    PictureLoader::instance().start(settings);
    writePicture("tall.png", 40, 40, quadrantPixels(40));
    writePicture("early.png", 40, 40, quadrantPixels(40));
    engine::Node* root = engine::Node::create();
    root->retain();
    engine::Sprite* tall = engine::Sprite::create("tall.png");
    tall->setPosition(40.0f, 60.0f);
    root->addChild(tall);
    int frames = 0;
    for (; frames < 5000 && PictureLoader::instance().pending() > 0; ++frames) {
        Director::instance().mainLoop();
        // A partial handle marks an upload under way. gpuBytes must stay 0 for all of that time,
        // since other code takes a value above 0 to mean that the picture is ready.
        if (tall->texture()->gpuPartialHandle) {
            EXPECT_EQ(tall->texture()->gpuBytes, 0u) << "not drawn from until complete";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_GT(frames, 2) << "40 rows in more than one strip";
    // Counts pictures, not strips: the many partial steps of one texture make one upload.
    EXPECT_EQ(stats().uploads, 1);
    drawFrame(root);
    EXPECT_EQ(pixel(30, 70), kRed);
    EXPECT_EQ(pixel(50, 50), kWhite);

    engine::Sprite* early = engine::Sprite::create("early.png");
    early->setPosition(110.0f, 60.0f);
    root->addChild(early);
    // No frame has run since the sprite was made, so this draw has to bring the whole picture
    // itself, whatever the loader has done with it so far.
    drawFrame(root);  // drawn before the loader brought it
    EXPECT_EQ(pixel(100, 70), kRed);
    EXPECT_EQ(pixel(120, 50), kWhite);
    long decodes = stats().decodes;
    // The loader may still have the picture on its list. Settling must drop that work without
    // decoding again or uploading a third time.
    settle();
    EXPECT_EQ(stats().decodes, decodes) << "never decoded twice";
    EXPECT_EQ(stats().uploads, 2);
    root->release();
}

TEST_F(PictureLoaderTest, ALostContextWhileLoadingRecoversEveryPicture) {
    for (const char* name : {"p1.png", "p2.png", "late.png"}) writePicture(name, 20, 20, quadrantPixels(20));
    // Keeps late.png back, so the context is lost with two pictures on the device and one still
    // waiting. The second worker stays free to bring p1 and p2.
    Gate gate("late");
    gate.install();
    engine::Node* root = sceneOf({"p1.png", "p2.png", "late.png"});
    root->retain();
    for (int i = 0; i < 5000 && (cached("p1.png")->gpuBytes == 0 || cached("p2.png")->gpuBytes == 0); ++i) {
        Director::instance().mainLoop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(cached("p1.png")->gpuBytes, 0u);
    ASSERT_TRUE(view().simulateContextLoss());
    // The textures went with the old context, so none of their bytes may still be counted.
    EXPECT_EQ(stats().residentBytes, 0u);
    gate.open();
    settle();
    for (const char* name : {"p1.png", "p2.png", "late.png"}) {
        EXPECT_GT(cached(name)->gpuBytes, 0u) << name;
        // The generation tells a texture made after the loss from one whose handle belongs to the
        // old context; glIsTexture then asks the current context whether it knows the handle.
        EXPECT_EQ(cached(name)->gpuGeneration, device().generation()) << name;
        EXPECT_TRUE(glIsTexture(cached(name)->gpuHandle)) << name;
    }
    drawFrame(root);
    for (int x : {20, 60, 100}) {
        EXPECT_EQ(pixel(x - 5, 65), kRed) << x;
        EXPECT_EQ(pixel(x + 5, 55), kWhite) << x;
    }
    // front() is not called on an empty list: the message is evaluated only when the check fails.
    EXPECT_TRUE(logLines().empty()) << logLines().front();
    root->release();
}

// A phone's scheduler or `taskset` may give the game fewer cores than the machine has: the workers
// follow the cores the process may run on, one of them left to the main thread.
TEST(PictureLoaderWorkersTest, FollowTheCoresTheProcessMayRunOn) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    std::vector<int> cores;
    // The allowed cores need not be numbered from 0 without gaps, so their numbers are collected
    // and the cases below pick from this list.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) cores.push_back(cpu);
    }
    if (cores.size() < 3) GTEST_SKIP() << "needs three cores to tell the process's cores from the machine's";
    struct Case {
        int allowed;
        int workers;
    };
    // One core fewer than allowed, but at least one worker: 1 and 2 cores give 1, 3 give 2, 5 give
    // 4. Cases that need more cores than the process has are passed over.
    for (Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{5, 4}}) {
        if (c.allowed > int(cores.size())) continue;
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int i = 0; i < c.allowed; ++i) CPU_SET(cores[i], &some);
        // Has to come before start(), which is given no worker count and so works it out from the
        // cores allowed at that moment.
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        PictureLoader::instance().start({});
        int workers = PictureLoader::instance().workerCount();
        PictureLoader::instance().stop();
        // The mask stays with this thread, so it is widened again after each case; otherwise the
        // later cases and tests would run on the few cores chosen here.
        ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
        EXPECT_EQ(workers, c.workers) << c.allowed << " cores";
    }
}

// On few cores the workers compete with the main thread and the GL driver's own threads: at a
// lower priority they decode in the time those leave, and the main thread keeps its own.
TEST_F(PictureLoaderTest, WorkersDecodeAtThePriorityAskedFor) {
    writePicture("p.png", 8, 8, quadrantPixels(8));
    struct Case {
        engine::WorkerPriority priority;
        int policy;
        int nice;
    };
    // Linux keeps the nice value per thread, hence the thread id and not the process id. The tests
    // may themselves run niced, so the expected values start from this one. For Low that is the
    // larger of the two: from 0 the worker goes to 10, from 15 it stays at 15.
    const int ownNice = getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
    for (Case c : {Case{engine::WorkerPriority::Normal, SCHED_OTHER, ownNice},
                   Case{engine::WorkerPriority::Low, SCHED_OTHER, std::max(ownNice, 10)},
                   Case{engine::WorkerPriority::Idle, SCHED_IDLE, ownNice}}) {
        engine::PictureLoaderSettings settings;
        settings.workers = 1;
        settings.workerPriority = c.priority;
        PictureLoader::instance().start(settings);
        std::mutex mutex;
        // Neither is a value the system can report, nice being between -20 and 19, so a hook that
        // never ran fails the checks below.
        int policy = -1, nice = -100;
        // Called on the worker, where 0 and the thread id both mean the worker itself. It writes
        // to locals of this loop by reference, so it must be removed before they go out of scope.
        PictureLoader::instance().setDecodeHook([&](const std::string&) {
            std::lock_guard<std::mutex> lock(mutex);
            policy = sched_getscheduler(0);
            nice = getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)));
        });
        engine::Node* root = engine::Node::create();
        root->retain();
        root->addChild(engine::Sprite::create("p.png"));
        settle();
        {
            std::lock_guard<std::mutex> lock(mutex);
            EXPECT_EQ(policy, c.policy) << int(c.priority);
            EXPECT_EQ(nice, c.nice) << int(c.priority);
        }
        EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER) << "the main thread keeps its own";
        EXPECT_EQ(getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid))), ownNice);
        PictureLoader::instance().setDecodeHook({});
        root->release();
        engine::AutoreleasePool::drain();
        // Once the root and the pool have let go of the sprite, this drops the texture. Otherwise
        // the next case would find p.png in the cache, and no worker would decode it.
        TextureCache::instance().removeUnusedTextures();
    }
}

TEST_F(PictureLoaderTest, AnAnimationsLaterFramesArriveAheadAndAreShownWithoutADecodeAtDraw) {
    // Each frame a different solid colour, so that the frame shown can be read off the screen.
    const engine::Color4B colours[3] = {kRed, kGreen, kBlue};
    for (int n = 0; n < 3; ++n) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 16 * 16; ++i)
            rgba.insert(rgba.end(), {colours[n].r, colours[n].g, colours[n].b, colours[n].a});
        writePicture("anim_" + std::to_string(n + 1) + ".png", 16, 16, rgba);
    }
    Director& director = Director::instance();
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* sprite = engine::Sprite::create("anim_1.png");
    sprite->setPosition(40.0f, 60.0f);
    scene->addChild(sprite);
    sprite->runAction(engine::FrameAnimation::create({"anim_1.png", "anim_2.png", "anim_3.png"}, 0.1f, true));
    director.runWithScene(scene);
    // The animation already runs during these frames, so it may be at any of its pictures when the
    // loop below starts. That is why the colours seen are gathered in a set and not compared in
    // sequence.
    settle();
    for (const char* name : {"anim_1.png", "anim_2.png", "anim_3.png"}) {
        ASSERT_NE(cached(name), nullptr) << name << " asked for as the animation was made";
        EXPECT_GT(cached(name)->gpuBytes, 0u) << name << " on the device before it is first shown";
    }

    director.setDrawEveryFrame(true);
    std::set<std::string> shown;
    for (int frame = 0; frame < 24; ++frame) {  // 0.4 s: every frame shown at least once
        director.mainLoop();
        engine::Color4B at = pixel(40, 60);
        // "other" catches a placeholder, a blank or a blended colour: a single such frame adds a
        // fourth entry and fails the comparison.
        shown.insert(at == kRed ? "red" : at == kGreen ? "green" : at == kBlue ? "blue" : "other");
    }
    EXPECT_EQ(shown, (std::set<std::string>{"red", "green", "blue"}));
    EXPECT_EQ(stats().decodedAtDraw, 0);
    EXPECT_EQ(stats().decodes, 3) << "each frame decoded once";
}

TEST_F(PictureLoaderTest, FramesAtFullBlackDrawNothingAndTheNextShowsTheNewScene) {
    writePicture("old.png", 40, 40, quadrantPixels(40));
    writePicture("new.png", 40, 40, quadrantPixels(40));
    Gate gate("new");
    gate.install();
    Director& director = Director::instance();
    director.setDrawEveryFrame(true);
    director.setHoldFadeWhileLoading(true);
    director.runWithScene(sceneOf({"old.png", "old.png", "old.png"}));
    settle();
    // The 40 wide sprites touch and cover x from 0 to 120, so of the points read below only 150
    // lies on the bare background.
    engine::Scene* next = sceneOf({"new.png", "new.png", "new.png"});
    director.replaceScene(next);
    int blackFrames = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        director.mainLoop();
        // The fade is at full black from frame 30, so about eleven of the 40 frames get past this
        // line; the check after the loop makes sure that they did.
        if (director.fadeOpacity() < 255) continue;
        ++blackFrames;
        EXPECT_EQ(device().counts().quadsDrawn, 0) << "frame " << frame << ": the device's clear alone";
        for (int x : {10, 20, 60, 100, 150})
            EXPECT_EQ(pixel(x, 60), kBlack) << "frame " << frame << ", x " << x;
    }
    EXPECT_GT(blackFrames, 5) << "held at black for the gated picture";
    gate.open();
    for (int i = 0; i < 5000 && director.shownScene() != next; ++i) {
        director.mainLoop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(director.shownScene(), next);
    // The scene can be exchanged while the black is still complete; one more frame is then needed
    // before the fade starts to lift.
    if (director.fadeOpacity() == 255) director.mainLoop();  // the exchange frame, black too
    EXPECT_LT(director.fadeOpacity(), 255);
    EXPECT_GT(device().counts().quadsDrawn, 1) << "the new scene under the lifting black";
    // Compared with black and not with red, because the black still lying over the scene darkens
    // the picture's own colour.
    EXPECT_NE(pixel(10, 70), kBlack) << "new.png's red quadrant shows through";
}

}  // namespace
}  // namespace render_test
