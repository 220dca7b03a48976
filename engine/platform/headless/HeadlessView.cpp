/*
 * Builds an offscreen screen out of a texture and a framebuffer, puts the render device on it and
 * reads finished pixels back. makeContext() works in a fixed order: EGL context, screen
 * framebuffer, device, then installing the device; teardown deletes GL objects before the context
 * they belong to. Losing the context drops the context and the screen but keeps the device object,
 * which is later handed a new framebuffer and restores itself. The existence of device_ therefore
 * says that setup succeeded once, not that a context is alive now.
 */
#include "engine/platform/headless/HeadlessView.h"

#include <GLES2/gl2.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "engine/platform/headless/PngWriter.h"
#include "engine/render/gles2/Gles2Textures.h"

namespace engine::platform::headless {

HeadlessView* HeadlessView::create(const std::string& title, Size frameSize,
                                   render::gles2::Gles2Settings settings) {
    HeadlessView* view = createWithContextLater(title, frameSize, settings);
    if (!view->makeContext()) return nullptr;  // autoreleased: the pool takes it
    return view;
}

HeadlessView* HeadlessView::createWithContextLater(const std::string& title, Size frameSize,
                                                   render::gles2::Gles2Settings settings) {
    // Written as a negated comparison so that NaN is replaced by 1 as well as zero and negative
    // scales.
    if (!(settings.contentScale > 0.0f)) settings.contentScale = 1.0f;
    auto* view = new HeadlessView(title, frameSize, settings.contentScale);
    view->settings_ = settings;
    return autoreleased(view);
}

bool HeadlessView::makeContext() {
    if (device_ || contextTried_) return device_ != nullptr;  // a driver that failed fails again
    contextTried_ = true;
    // makeScreen() cleans up after itself when it fails, so only the context is left to destroy.
    if (!context_.create() || !makeScreen()) {
        context_.destroy();
        return false;
    }
    render::gles2::Gles2Settings settings = settings_;
    // Overrides whatever framebuffer the caller put in the settings; this is why the screen has to
    // exist before the device is built.
    settings.screenFramebuffer = screenFramebuffer_;
    auto device = std::make_unique<render::gles2::Gles2Device>(settings);
    if (!device->init()) {
        // Deleting the texture and framebuffer needs the context current, so this comes before
        // context_.destroy().
        dropScreen();
        context_.destroy();
        return false;
    }
    device_ = std::move(device);
    installDevice(device_.get());
    return true;
}

// Points become pixels by scaling and rounding, with at least one pixel a side: 333 points at
// scale 1.5 is 499.5 and gives 500, while a width of 0 gives 1.
HeadlessView::HeadlessView(const std::string& title, Size frameSize, float scale)
    : GLView(title, frameSize),
      width_(std::max(1, int(std::lround(frameSize.width * scale)))),
      height_(std::max(1, int(std::lround(frameSize.height * scale)))),
      scale_(scale) {}

HeadlessView::~HeadlessView() {
    // Uninstalled first, so that the engine is not left with a device that is about to be deleted.
    uninstallDevice(device_.get());
    if (context_.isValid()) {
        // Another view's context may be current, and the deletions below would then act on that
        // context's objects. After loseContext() without a restore there is no context, and this
        // block is skipped.
        context_.makeCurrent();
        device_.reset();
        dropScreen();
    }
    context_.destroy();
}

bool HeadlessView::makeScreen() {
    screenTexture_ = render::gles2::createTexture(width_, height_, nullptr);
    screenFramebuffer_ = screenTexture_ ? render::gles2::createFramebuffer(screenTexture_) : 0;
    // Reached when either half failed; dropScreen() deletes whichever object was made and resets
    // both names to 0.
    if (!screenFramebuffer_) {
        log("headless: cannot make a %dx%d screen framebuffer", width_, height_);
        dropScreen();
        return false;
    }
    return true;
}

void HeadlessView::dropScreen() {
    if (screenFramebuffer_) glDeleteFramebuffers(1, &screenFramebuffer_);
    if (screenTexture_) glDeleteTextures(1, &screenTexture_);
    screenFramebuffer_ = screenTexture_ = 0;
}

void HeadlessView::drawFrame() {
    Director::instance().drawFrame();
}

bool HeadlessView::readScreen(std::vector<std::uint8_t>& rgba) {
    // Read our own framebuffer rather than ask the device: before the first frame the device does
    // not know the screen's size yet.
    if (!screenFramebuffer_) return false;
    render::gles2::readFramebuffer(screenFramebuffer_, width_, height_, true, rgba);
    return true;
}

Color4B HeadlessView::pixel(int x, int y) {
    Color4B color{0, 0, 0, 0};
    // Valid coordinates run from 0 to size minus one: at width 320, x 319 is read and x 320
    // returns the zero colour.
    if (!device_ || x < 0 || y < 0 || x >= width_ || y >= height_) return color;
    unsigned char texel[4] = {0, 0, 0, 0};
    GLint previous = 0;
    // The current binding is saved and put back, so that a pixel read between draws does not
    // redirect later drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return Color4B{texel[0], texel[1], texel[2], texel[3]};
}

bool HeadlessView::saveScreenshot(const std::string& path) {
    // readback_ is a member so that repeated screenshots can reuse its memory.
    if (!readScreen(readback_)) return false;
    if (!writePng(path, width_, height_, readback_)) {
        log("%s: cannot write the screenshot", path.c_str());
        return false;
    }
    return true;
}

bool HeadlessView::simulateContextLoss() {
    if (!device_) return false;
    loseContext();
    return restoreContext();
}

void HeadlessView::loseContext() {
    if (!device_) return;
    // The device is told before its context goes. Once the screen is dropped its framebuffer name
    // is 0, so readScreen() returns false until restoreContext() succeeds.
    device_->contextLost();
    dropScreen();
    context_.destroy();
}

bool HeadlessView::restoreContext() {
    if (!device_) return false;
    if (!context_.create() || !makeScreen()) return false;
    // The new framebuffer may have a different name from the old one, so the device gets it before
    // it restores its objects.
    device_->setScreenFramebuffer(screenFramebuffer_);
    device_->contextRestored();
    return device_->isReady();
}

}  // namespace engine::platform::headless
