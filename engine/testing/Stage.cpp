/*
 * Boots an application inside the test process and drives it by hand. The constructor clears the
 * Director, captures the log, then boots with a view factory and the recording audio; the
 * destructor undoes this. Between them, step() is what runs frames: advance(), tap() and drag()
 * all go through it, while touches go straight to the dispatcher. The pixel readers need the
 * headless view and report failure or transparent black without it.
 */
#include "engine/testing/Stage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/audio/Audio.h"
#include "engine/base/AssetPaths.h"
#include "engine/base/FileFaults.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Platform.h"
#if LAGUNELLA_HAVE_HEADLESS
#include "engine/platform/headless/HeadlessView.h"
#endif
#include "engine/render/Texture.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

namespace {
// Tests a node before its children, so with duplicate names a parent wins over its descendants,
// and an earlier child's whole subtree over a later sibling.
Node* findDepthFirst(Node* node, const std::string& name) {
    if (node->name() == name) return node;
    for (Node* child : node->children()) {
        if (Node* found = findDepthFirst(child, name)) return found;
    }
    return nullptr;
}

#if LAGUNELLA_HAVE_HEADLESS
platform::headless::HeadlessView* headlessView() {
    // Null when the stage runs on a plain view, as with graphics off; the pixel methods test for
    // that.
    return dynamic_cast<platform::headless::HeadlessView*>(Director::instance().glView());
}
#endif

// A build without the headless backend (only the desktop one, say) has no offscreen context:
// the stage then runs logic only, and everything that reads pixels returns false or nothing.
// With `contextLater`, the view's context is made by boot after launching (see StageOptions).
// With `holding` (fades held at black for pictures, as on a device), target work that needs a
// picture still loading waits for it, as on the desktop.
GLView* makeView(const std::string& title, Size size, bool graphics, float scale, bool contextLater,
                 bool holding) {
#if LAGUNELLA_HAVE_HEADLESS
    if (graphics) {
        render::gles2::Gles2Settings settings;
        settings.contentScale = scale;
        settings.deferTargetsWhileLoading = holding;
        settings.spareTargets = render::gles2::kSpareTargetsForScreens;
        if (contextLater)
            return platform::headless::HeadlessView::createWithContextLater(title, size, settings);
        return platform::headless::HeadlessView::create(title, size, settings);
    }
#else
    (void)scale;
    (void)contextLater;
    (void)holding;
    // Asking for graphics here is not an error: the line is logged and the plain view below is
    // used.
    if (graphics) log("Stage: this build has no headless backend; drawing nothing");
#endif
    return GLView::createPlain(title, size);
}
}  // namespace

Stage::Stage(Application& app, StageOptions options) : app_(app), options_(std::move(options)) {
    Director& director = Director::instance();
    // Comes before the log sink is set, so lines logged while the previous state is let go stay
    // out of this stage's log.
    director.end();
    setLogSink([this](const std::string& line) {
        // Drops the older half in one go instead of one line per call, which would shift the whole
        // vector each time. At 20000 lines the first 10000 go, loggedBefore_ grows by 10000, and
        // the push leaves 10001.
        if (log_.size() == 2 * kKeptLogLines) {
            log_.erase(log_.begin(), log_.begin() + std::ptrdiff_t(kKeptLogLines));
            loggedBefore_ += kKeptLogLines;
        }
        log_.push_back(line);
        if (options_.echoLog) std::fprintf(stderr, "%s\n", line.c_str());
    });
    forgetFileFaults();  // a boot is a fresh process: each bad file is logged once more
    savedFolders_ = AssetPaths::folders();
    // Both flags need graphics and loading ahead; without either, the context is made at once and
    // target work does not wait.
    bool contextLater = options_.graphics && options_.loadPicturesAhead && options_.contextAfterLaunching;
    bool holding = options_.graphics && options_.loadPicturesAhead && options_.holdFadeWhileLoading;
    if (options_.presetView)
        director.setGLView(makeView("", options_.visibleSize, options_.graphics, options_.contentScale,
                                    contextLater, holding));

    platform::BootOptions boot;
    boot.assetFolders = options_.assetFolders;
    boot.audio = &audio_;
    Size size = options_.visibleSize;
    bool graphics = options_.graphics;
    float scale = options_.contentScale;
    // Captures copies, not this or references to the constructor's locals, so the factory stays
    // valid whenever it is called.
    boot.makeView = [size, graphics, scale, contextLater, holding](const std::string& title,
                                                                   const GLContextAttributes&) {
        return makeView(title, size, graphics, scale, contextLater, holding);
    };
    boot.drawEveryFrame = graphics && options_.drawEveryFrame;
    boot.loadPicturesAhead = graphics && options_.loadPicturesAhead;
    boot.pictureLoader = options_.pictureLoader;
    boot.holdFadeWhileLoading = options_.holdFadeWhileLoading;
    platform::BootResult booted = platform::boot(app_, boot);
    attributes_ = booted.attributes;
    launched_ = booted.launched;
}

Stage::~Stage() {
    // Shutdown runs first, while the sink, audio_ and the asset folders are still in place for
    // whatever the application does as it goes.
    platform::shutdown();
    Audio::instance().reset();
    AssetPaths::set(savedFolders_);
    // The sink's lambda holds this, so it has to be replaced before log_ is destroyed.
    setLogSink({});
}

void Stage::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::instance().mainLoop();
}

void Stage::advance(double seconds) {
    // Clamped so that no count of frames is out of an int's range (a negative or NaN wait is none).
    double frames = std::round(seconds / Director::instance().animationInterval());
    // Written as a negation because NaN fails every comparison and so returns here. With an
    // interval of 1/60, 0.5 seconds gives 30 frames, while 0.005 rounds from 0.3 to none.
    if (!(frames > 0.0)) return;
    step(int(std::min(frames, double(std::numeric_limits<int>::max()))));
}

double Stage::time() const {
    return Director::instance().time();
}

void Stage::down(int id, Vec2 point) {
    TouchDispatcher::instance().touchesBegan(id, point);
}

void Stage::move(int id, Vec2 point) {
    TouchDispatcher::instance().touchesMoved(id, point);
}

void Stage::up(int id, Vec2 point) {
    TouchDispatcher::instance().touchesEnded(id, point);
}

void Stage::cancel(int id, Vec2 point) {
    TouchDispatcher::instance().touchesCancelled(id, point);
}

void Stage::tap(Vec2 point) {
    down(0, point);
    // The frame between down and up lets the scene update and draw with the press held.
    step(1);
    up(0, point);
    step(1);
}

void Stage::drag(Vec2 from, Vec2 to, int steps) {
    down(0, from);
    step(1);
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps from x = 0 to x = 100 the moves land on 25, 50, 75 and 100. The last share
        // is exactly 1. With 0 steps the loop is skipped, so nothing divides by zero, and the
        // touch goes up at the target without a move.
        float share = float(i) / float(steps);
        move(0, from + (to - from) * share);
        step(1);
    }
    up(0, to);
    step(1);
}

Vec2 Stage::design(float x, float y) const {
    // Maps a point of a 1024 x 768 layout to the stage's size: on 2048 x 1536, (512, 384) becomes
    // (1024, 768). The axes scale separately.
    return Vec2(x * options_.visibleSize.width / 1024.0f, y * options_.visibleSize.height / 768.0f);
}

Node* Stage::find(const std::string& name) const {
    Scene* shown = Director::instance().shownScene();
    return shown ? findDepthFirst(shown, name) : nullptr;
}

bool Stage::logged(const std::string& line) const {
    // Searches only the lines still kept; one already counted in loggedBefore() is not found.
    return std::find(log_.begin(), log_.end(), line) != log_.end();
}

#if LAGUNELLA_HAVE_HEADLESS
bool Stage::shot(const std::string& path) {
    platform::headless::HeadlessView* view = headlessView();
    if (!view) return false;
    view->drawFrame();
    return view->saveScreenshot(path);
}

Color4B Stage::pixel(float x, float y) {
    platform::headless::HeadlessView* view = headlessView();
    if (!view) return Color4B{0, 0, 0, 0};
    view->drawFrame();
    float scale = view->contentScale();
    // Scales points to pixels before rounding down: at scale 2, x = 10.3 gives 20.6 and so pixel
    // 20. A plain cast would turn -0.2 into 0, a pixel inside the frame; floor keeps it outside at
    // -1.
    return view->pixel(int(std::floor(x * scale)), int(std::floor(y * scale)));
}

bool Stage::readTarget(RenderTexture* texture, std::vector<std::uint8_t>& rgba) {
    platform::headless::HeadlessView* view = headlessView();
    if (!view || !view->hasContext() || !texture || !texture->texture()) return false;
    texture->finishParts();  // as RenderTexture::readPixels: never half painted
    // Follows finishParts so that anything it hands to the renderer is also flushed before the
    // device reads the texels.
    Director::instance().renderer().flush();
    return view->device().readTarget(*texture->texture(), rgba);
}

bool Stage::loseContext() {
    platform::headless::HeadlessView* view = headlessView();
    return view && view->simulateContextLoss();
}
#else
bool Stage::shot(const std::string&) {
    return false;
}

Color4B Stage::pixel(float, float) {
    return Color4B{0, 0, 0, 0};
}

bool Stage::readTarget(RenderTexture*, std::vector<std::uint8_t>&) {
    return false;
}

bool Stage::loseContext() {
    return false;
}
#endif

void Stage::background() {
    // Calls the application's handler and nothing else; the stage itself does not stop the clock,
    // so step() still runs frames.
    app_.didEnterBackground();
}

void Stage::foreground() {
    app_.willEnterForeground();
}

}  // namespace engine::testing
