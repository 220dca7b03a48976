// The boot sequence every backend shares: asset path and audio first, the GL attributes before the
// surface, the surface before the view factory, launching last; shutdown leaves a bare engine.
// The render device is installed for textures and the renderer alike, and uninstalled only by
// whoever installed it. A view that puts its context off gets it made after launching, while the
// first screen's pictures decode on the loader's workers.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/recording/RecordingAudio.h"
#include "engine/base/AssetPaths.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Platform.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace engine;
using namespace engine::platform;
using Lines = std::vector<std::string>;

// What the app, the surface maker and the views append as boot() reaches them. It is shared by the
// tests, so each one that compares it clears it first. The decode hook runs on a worker and writes
// to decodes instead.
Lines order;

// Notes when boot() calls it and what is already in place by then. The depth of 16 it asks for
// should turn up again in the lines of the surface and view makers, which shows that the
// attributes were handed on.
class OrderApp : public Application {
  public:
    GLContextAttributes glContextAttributes() override {
        order.push_back("attributes");
        GLContextAttributes asked;
        asked.depth = 16;
        return asked;
    }
    bool didFinishLaunching() override {
        // front() needs at least one asset folder, so a test must set one before boot() or pass it
        // in the options.
        order.push_back("launching: folders " + AssetPaths::folders().front() +
                        (Audio::instance().backend() ? ", audio set" : ", no audio"));
        // Goes through the factory when one is installed, so the view maker's line comes after the
        // launching line.
        Director::instance().setGLView(GLView::create("My Game"));
        return launchAnswer;
    }
    bool launchAnswer = true;
};

TEST(BootTest, KeepsTheContractsOrderAndShutdownLeavesABareEngine) {
    long liveAtStart = Ref::liveObjects();
    std::vector<std::string> folders = AssetPaths::folders();
    audio::recording::RecordingAudio audio;
    OrderApp app;
    order.clear();

    BootOptions options;
    options.assetFolders = {"/the/assets"};
    options.audio = &audio;
    // Answers false on purpose: launching still goes ahead, and the failure shows only in
    // result.surfaceMade.
    options.makeSurface = [](const GLContextAttributes& attributes) {
        order.push_back("surface with depth " + std::to_string(attributes.depth));
        return false;
    };
    options.makeView = [](const std::string& title, const GLContextAttributes& attributes) {
        order.push_back("view '" + title + "' with depth " + std::to_string(attributes.depth));
        return GLView::createPlain(title, Size(1280.0f, 720.0f));
    };
    options.drawEveryFrame = true;
    BootResult result = boot(app, options);

    EXPECT_EQ(order, (Lines{"attributes", "surface with depth 16",
                            "launching: folders /the/assets, audio set", "view 'My Game' with depth 16"}));
    EXPECT_TRUE(result.launched);
    EXPECT_FALSE(result.surfaceMade);
    EXPECT_EQ(result.attributes.depth, 16);
    EXPECT_TRUE(Director::instance().isDrawEveryFrame());
    EXPECT_EQ(Director::instance().visibleSize().width, 1280.0f);

    // Has to come before audio leaves scope, since the engine holds a pointer to that local until
    // here.
    shutdown();
    EXPECT_EQ(Director::instance().glView(), nullptr);
    EXPECT_EQ(Audio::instance().backend(), nullptr);
    EXPECT_FALSE(GLView::hasFactory());
    EXPECT_EQ(Ref::liveObjects(), liveAtStart);
    AssetPaths::set(folders);
}

// Default options carry no folders, audio, surface maker or view maker. The folder set beforehand
// must therefore survive, and the launch answer of false must reach the result without stopping
// the view from being set.
TEST(BootTest, WithoutAViewMakerLaunchingGetsThePlainViewAndTheAnswerIsPassedOn) {
    long liveAtStart = Ref::liveObjects();
    OrderApp app;
    app.launchAnswer = false;
    order.clear();
    AssetPaths::set({"/kept"});
    BootResult result = boot(app, BootOptions{});
    EXPECT_FALSE(result.launched);
    EXPECT_TRUE(result.surfaceMade) << "no surface to make is no failure";
    EXPECT_EQ(order, (Lines{"attributes", "launching: folders /kept, no audio"}))
        << "an empty path keeps the old";
    EXPECT_EQ(Director::instance().visibleSize().width, GLView::kDefaultFrameSize.width);
    EXPECT_FALSE(Director::instance().isDrawEveryFrame());
    shutdown();
    EXPECT_EQ(Ref::liveObjects(), liveAtStart);
}

// The decodes the loader's workers have begun, by picture name (the hook runs on a worker).
struct Decodes {
    std::mutex mutex;
    std::condition_variable seen;
    std::vector<std::string> names;

    // Returns false after ten seconds, so a loader that never starts the picture fails the test
    // instead of hanging it. The predicate is checked before sleeping, so a decode that began
    // before the call counts too.
    bool waitFor(const std::string& name) {
        std::unique_lock<std::mutex> lock(mutex);
        return seen.wait_for(lock, std::chrono::seconds(10),
                             [&] { return std::find(names.begin(), names.end(), name) != names.end(); });
    }
};
Decodes decodes;

// Puts its context off as the desktop's and the headless stage's views do; making it notes what
// the loader has been asked for by then and whether a worker took the first picture meanwhile.
class ContextLaterView : public GLView {
  public:
    static ContextLaterView* create(const std::string& title) {
        return autoreleased(new ContextLaterView(title));
    }
    // Reads the pending count first, then holds up the calling thread until a worker has begun
    // first.png. If decoding had to wait for the context, the wait would time out and the second
    // line would be missing.
    bool makeContext() override {
        ++made;
        order.push_back("context made, pictures asked for: " +
                        std::to_string(PictureLoader::instance().pending()));
        if (decodes.waitFor("first.png")) order.push_back("first.png decoding while the context is made");
        return answer;
    }
    int made = 0;
    bool answer = true;

  private:
    explicit ContextLaterView(const std::string& title) : GLView(title, Size(640.0f, 480.0f)) {}
};

// Creating the sprite is what asks the loader for first.png. The launched line is added last, so a
// context made during launching would show up ahead of it.
class FirstScreenApp : public Application {
  public:
    bool didFinishLaunching() override {
        Director::instance().setGLView(GLView::create("My Game"));
        Scene* first = Scene::create();
        first->addChild(Sprite::create("first.png"));
        Director::instance().runWithScene(first);
        order.push_back("launched");
        return true;
    }
};

TEST(BootTest, AViewThatPutsItsContextOffMakesItAfterLaunchingWhileTheFirstPicturesDecode) {
    long liveAtStart = Ref::liveObjects();
    std::vector<std::string> folders = AssetPaths::folders();
    support::TempFolder assets("boot");
    ASSERT_TRUE(assets.made());
    std::vector<std::uint8_t> rgba(std::size_t(8) * 8 * 4, 200), png;
    ASSERT_TRUE(encodePng(8, 8, rgba, png));
    // The temporary stream closes at the end of this statement, so the file is complete before
    // boot() can ask for it.
    std::ofstream(assets.file("first.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    PictureLoader::instance().setDecodeHook([](const std::string& name) {
        std::lock_guard<std::mutex> lock(decodes.mutex);
        decodes.names.push_back(name);
        decodes.seen.notify_all();
    });

    // Two full rounds of boot and shutdown, so the second also shows that the engine starts again
    // after a shutdown.
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "the context is made" : "the context cannot be made");
        order.clear();
        {
            // Without this, the name left by the first round would satisfy the second round's wait
            // at once. The lock is needed because the hook writes the list from a worker.
            std::lock_guard<std::mutex> lock(decodes.mutex);
            decodes.names.clear();
        }
        ContextLaterView* view = nullptr;
        FirstScreenApp app;
        BootOptions options;
        options.assetFolders = {assets.path().string()};
        options.loadPicturesAhead = true;
        // Runs when launching calls GLView::create, and stores the view in the local so the test
        // can inspect it. The pointer is borrowed, so it is read before shutdown().
        options.makeView = [&view, answer](const std::string& title, const GLContextAttributes&) {
            view = ContextLaterView::create(title);
            view->answer = answer;
            return view;
        };
        BootResult result = boot(app, options);
        EXPECT_EQ(order, (Lines{"launched", "context made, pictures asked for: 1",
                                "first.png decoding while the context is made"}));
        EXPECT_EQ(result.contextMade, answer);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->made, 1);
        EXPECT_EQ(Director::instance().visibleSize().width, 640.0f)
            << "the view stays, with or without a context";
        shutdown();
    }
    // Takes the hook out again so that later tests do not add to decodes.
    PictureLoader::instance().setDecodeHook({});
    AssetPaths::set(folders);
    EXPECT_EQ(Ref::liveObjects(), liveAtStart);
}

// Draws nothing and reports nothing; the test below needs only two distinct addresses to compare.
class NullDevice : public RenderDevice {
  public:
    void beginFrame(Size, int, int) override {}
    void execute(const std::vector<RenderCommand>&) override {}
    void endFrame() override {}
    void releaseTexture(Texture&) override {}
    bool readScreen(int&, int&, std::vector<std::uint8_t>&) override { return false; }
    bool readTarget(Texture&, std::vector<std::uint8_t>&) override { return false; }
    void contextLost() override {}
    void contextRestored() override {}
    int drawCallsThisFrame() const override { return 0; }
};

// Follows the current device through first, second, still second, then none. Uninstalling first
// while second is current changes nothing, and both places are checked after each change because
// they must agree. The devices are locals, so none may stay installed at the end.
TEST(DeviceTest, InstallIsForTexturesAndTheRendererAndOnlyItsOwnerUninstallsIt) {
    NullDevice first, second;
    installDevice(&first);
    EXPECT_EQ(RenderDevice::current(), &first);
    EXPECT_EQ(Director::instance().renderer().device(), &first);
    installDevice(&second);
    uninstallDevice(&first);  // a view dropped after a newer one was made keeps its hands off
    EXPECT_EQ(RenderDevice::current(), &second);
    EXPECT_EQ(Director::instance().renderer().device(), &second);
    uninstallDevice(&second);
    EXPECT_EQ(RenderDevice::current(), nullptr);
    EXPECT_EQ(Director::instance().renderer().device(), nullptr);
    // Null with nothing installed must be accepted too.
    uninstallDevice(nullptr);
}

}  // namespace
