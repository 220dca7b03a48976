#include "engine/director/Director.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/GLView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/PictureLookahead.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
constexpr double kExchangeSeconds = Director::kFadeSeconds / 2.0;
constexpr double kFadeEpsilon = 1e-9;  // seconds; summed frame intervals land this close

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Director& Director::instance() {
    static Director director;
    return director;
}

// --- the view ---

void Director::setGLView(GLView* view) {
    if (view) view->retain();
    if (glView_) glView_->release();
    glView_ = view;
}

Size Director::visibleSize() const {
    return glView_ ? glView_->frameSize() : Size();
}

// --- the frame loop ---

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0)) {
        log("Director: animation interval %f ignored", seconds);
        return;
    }
    interval_ = seconds;
}

void Director::mainLoop() {
    if (!animating_) return;
    double mark = steadySeconds();
    auto lap = [&mark](double& phase) {
        double now = steadySeconds();
        phase = now - mark;
        mark = now;
    };
    TouchDispatcher::instance().deliverQueued();
    lap(frameTimes_.touches);
    TextureCache::instance().nextFrame();
    PictureLoader& loader = PictureLoader::instance();
    PictureLookahead& lookahead = PictureLookahead::instance();
    if (loader.isStarted() && (lookahead.takePassWanted() || isFading() || loader.hasHeld())) lookAhead();
    double dt = interval_;
    const bool steadyBefore = !isFading();
    // A frame the fade draws at full black (held, or the exchange) draws nothing but the clear.
    const bool atFullBlack = isFading() && (holding_ || fadeOpacityAt(fadeElapsed_ + dt) >= 255);
    const PictureLoaderSettings& upload = loader.settings();
    const double shownBudget =
        uploadBudget_.secondsFor(false, upload.uploadSecondsPerFrame, upload.uploadSecondsAtLeast);
    loader.step(
        uploadBudget_.secondsFor(atFullBlack, upload.uploadSecondsPerFrame, upload.uploadSecondsAtLeast),
        !isFading() || atFullBlack);
    const double uploading = loader.lastStep().spent;
    // A held frame that uploaded more than a frame showing a scene may does not end the hold: the
    // frame that shows the new scene stays light (the hold lasts one frame more).
    uploadedHeavily_ = uploading > shownBudget;
    lap(frameTimes_.loading);
    time_ += dt;
    ++frames_;
    stepFade(dt);
    stepNodes(dt);
    lap(frameTimes_.nodes);
    if (drawEveryFrame_ || drawRequested_) {
        drawRequested_ = false;
        drawFrame();
    }
    lap(frameTimes_.drawing);
    AutoreleasePool::drain();
    if (trimAfterFade_) {
        trimAfterFade_ = false;
        TextureCache::instance().trim();
    }
    lap(frameTimes_.releasing);
    const FrameTimes& t = frameTimes_;
    double own = t.touches + t.loading + t.nodes + t.drawing + t.releasing - uploading;
    uploadBudget_.noteFrame(own, steadyBefore && !isFading());
}

void Director::lookAhead() {
    lookedAt_.clear();
    lookedAt_.push_back(outgoing_);
    lookedAt_.push_back(running_);
    PictureLookahead::instance().sort(lookedAt_, visibleSize(), isFading());
}

void Director::collectNodes(Node* node) {
    node->retain();
    frameNodes_.push_back(node);
    for (Node* child : node->children()) collectNodes(child);
}

void Director::stepNodes(double dt) {
    // A snapshot of both scenes, retained: callbacks may remove nodes, and a removed node is not
    // stepped again this frame.
    frameNodes_.clear();
    if (outgoing_) collectNodes(outgoing_);
    if (running_) collectNodes(running_);
    for (Node* node : frameNodes_) {
        if (node->isRunning()) node->stepTimers(dt);
    }
    for (Node* node : frameNodes_) {
        if (node->isRunning()) node->stepActions(dt);
    }
    for (Node* node : frameNodes_) {
        if (node->isRunning() && node->wantsUpdate()) node->update(float(dt));
    }
    std::vector<Node*> done;
    done.swap(frameNodes_);
    for (Node* node : done) node->release();
    done.clear();
    frameNodes_.swap(done);
}

void Director::drawFrame() {
    RenderDevice* device = renderer_.device();
    Size size = visibleSize();
    if (device) {
        int width = glView_ ? glView_->framebufferWidth() : int(size.width);
        int height = glView_ ? glView_->framebufferHeight() : int(size.height);
        device->beginFrame(size, width, height);
    }
    int black = fadeOpacity();
    // At full black the fade covers the whole frame: neither the scene under it nor the black is
    // drawn. The device's clear at the frame's beginning (opaque black) is the frame, the same
    // pixels as the black over the scene, so the held frames and the exchange frame leave the
    // rasteriser free (it shares the cores with the workers decoding for the hold). Render-target
    // work queued before the frame is still carried out by the flush.
    bool onlyBlack = black >= 255;
    long flushes = renderer_.flushes();
    if (Scene* shown = shownScene(); shown && !onlyBlack) shown->visit(renderer_, Transform::identity(), 255);
    // In between, the scene's colours are scaled by what the black lets through: the same pixels
    // (to 8-bit rounding) as the black drawn over them, without a second pass over the whole
    // frame. Not when some of the frame went out before (its colours were not scaled) or a blend
    // does not allow it (additive sparkles): then the black is drawn over.
    bool scaled = black > 0 && !onlyBlack && renderer_.flushes() == flushes &&
                  renderer_.scaleScreenColour(float(255 - black) / 255.0f);
    if (black > 0 && !scaled && !onlyBlack) {
        Color4B colour{0, 0, 0, static_cast<unsigned char>(black)};
        Vertex quad[4] = {{0.0f, 0.0f, 0.0f, 1.0f, colour},
                          {size.width, 0.0f, 1.0f, 1.0f, colour},
                          {0.0f, size.height, 0.0f, 0.0f, colour},
                          {size.width, size.height, 1.0f, 0.0f, colour}};
        renderer_.addQuad(nullptr, BlendFunc::alphaStraight(), quad);
    }
    renderer_.flush();
    if (device) device->endFrame();
    if (glView_) glView_->swapBuffers();
    // Once a frame is shown, and never in a fade: one of the driver's first-use compiles at a
    // time, so that none of them lands in a switch (the first fade's black, say). Not after the
    // first frame, which start-up waits for.
    if (device && !isFading() && framesDrawn_ > 0) device->warmUp();
    ++framesDrawn_;
}

// --- scenes and the fade ---

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director: runWithScene without a scene ignored");
        return;
    }
    if (running_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    running_ = scene;
    scene->onEnter();
    if (PictureLoader::instance().isStarted()) lookAhead();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: replaceScene without a scene ignored");
        return;
    }
    if (!running_) {
        runWithScene(scene);
        return;
    }
    if (scene == running_ || scene == queued_) return;
    scene->retain();
    if (isFading()) {
        // One fade at a time: the latest asked-for scene follows when this one ends.
        if (queued_) queued_->release();
        queued_ = scene;
        return;
    }
    beginFade(scene);
}

void Director::beginFade(Scene* incoming) {
    outgoing_ = running_;
    running_ = incoming;
    fadeElapsed_ = 0.0;
    exchanged_ = false;
    TouchDispatcher::instance().dropAll();
    incoming->onEnter();
    // At the tap: the new scene's first-drawn pictures go to the workers at once.
    if (PictureLoader::instance().isStarted()) lookAhead();
}

bool Director::holdsAtExchange(double dt) {
    bool reaching = !exchanged_ && fadeElapsed_ + dt >= kExchangeSeconds - kFadeEpsilon;
    // A hold also lasts while the device paints what waited for the pictures (one list a frame):
    // the frame that shows the new scene would otherwise carry the rest.
    RenderDevice* device = renderer_.device();
    bool deviceWaits = holding_ && device && device->hasWaitingWork();
    if (holdWhileLoading_ && reaching &&
        (PictureLoader::instance().isBusy() || (holding_ && uploadedHeavily_) || deviceWaits)) {
        if (!holding_) holdStarted_ = steadySeconds();
        holding_ = true;
        ++holdFrames_;
        // Just short of the exchange: the old scene under full black.
        fadeElapsed_ = kExchangeSeconds - 4.0 * kFadeEpsilon;
        return true;
    }
    if (holding_) {
        log("fade held at black for %.1f ms (%d frames) while pictures loaded",
            (steadySeconds() - holdStarted_) * 1000.0, holdFrames_);
        holding_ = false;
        holdFrames_ = 0;
    }
    return false;
}

void Director::stepFade(double dt) {
    if (!outgoing_) return;
    if (holdsAtExchange(dt)) return;
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= kExchangeSeconds - kFadeEpsilon) exchanged_ = true;
    if (fadeElapsed_ < kFadeSeconds - kFadeEpsilon) return;
    Scene* old = outgoing_;
    outgoing_ = nullptr;
    fadeElapsed_ = 0.0;
    exchanged_ = false;
    old->onExit();
    old->release();
    trimAfterFade_ = true;
    if (Scene* next = queued_) {
        queued_ = nullptr;
        beginFade(next);
    }
}

Scene* Director::runningScene() const {
    return running_;
}

Scene* Director::shownScene() const {
    return outgoing_ && !exchanged_ ? outgoing_ : running_;
}

int Director::fadeOpacity() const {
    if (!outgoing_) return 0;
    return fadeOpacityAt(fadeElapsed_);
}

int Director::fadeOpacityAt(double elapsed) {
    double cover =
        elapsed < kExchangeSeconds ? elapsed / kExchangeSeconds : (kFadeSeconds - elapsed) / kExchangeSeconds;
    return int(std::lround(std::clamp(cover, 0.0, 1.0) * 255.0));
}

// --- tear down ---

void Director::end() {
    TouchDispatcher::instance().dropAll();
    for (Scene** slot : {&queued_, &outgoing_, &running_}) {
        Scene* scene = *slot;
        *slot = nullptr;
        if (!scene) continue;
        if (scene->isRunning()) scene->onExit();
        scene->release();
    }
    renderer_.discard();
    AutoreleasePool::drain();
    TextureCache::instance().removeAll();
    setGLView(nullptr);
    AutoreleasePool::drain();
    exchanged_ = false;
    fadeElapsed_ = 0.0;
    holdWhileLoading_ = false;
    PictureLookahead::instance().reset();
    holding_ = false;
    holdFrames_ = 0;
    trimAfterFade_ = false;
    frameTimes_ = FrameTimes();
    uploadBudget_.reset();
    uploadedHeavily_ = false;
    interval_ = kDefaultInterval;
    time_ = 0.0;
    frames_ = 0;
    framesDrawn_ = 0;
    animating_ = true;
    displayStats_ = false;
    drawEveryFrame_ = false;
    drawRequested_ = false;
}

}  // namespace engine
