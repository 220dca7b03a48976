// A new platform backend starts here: copy this file to engine/platform/<name>/<Name>Platform.cpp,
// rename the namespace, and fill in each step where it says so. Every step the contract asks for
// (engine/platform/Platform.h, README.md) is here in its order, stubbed so that this file builds as
// it stands (it is compiled with the engine, never linked into a program). A step the platform
// cannot do logs one warning instead of failing.

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"

namespace engine::platform::templated {

namespace {

// The surface the game is drawn on, as the Director sees it. Its frame size (points) is the game's
// visible size and does not change while the game runs; the framebuffer (pixels) may.
class TemplateView : public GLView {
  public:
    static TemplateView* create(const std::string& title, Size frameSize) {
        return autoreleased(new TemplateView(title, frameSize));
    }
    int framebufferWidth() const override { return int(frameSize().width); }  // the surface's pixels
    int framebufferHeight() const override { return int(frameSize().height); }
    void swapBuffers() override {}  // present the drawn frame (eglSwapBuffers, SDL_GL_SwapWindow...)
    bool isOffscreen() const override { return false; }

  private:
    TemplateView(const std::string& title, Size frameSize) : GLView(title, frameSize) {}
};

struct Backend {
    Application* app = nullptr;
    std::unique_ptr<Lifecycle> lifecycle;
    FrameClock clock;
    TouchIds fingers{MouseAsTouch::kTouchId + 1};  // start at 0 where the platform has no mouse
    MouseAsTouch mouse;
    RenderDevice* device = nullptr;  // the platform's GLES2 device (render::gles2::Gles2Device), owned here
    Size visibleSize{1024.0f, 768.0f};
};

Backend& backend() {
    static Backend state;
    return state;
}

// Step 1 (inside boot): make the GL context with the application's attributes, make the device on
// it and installDevice(device). Return false (after one log line) when there is no GL.
bool makeSurface(const GLContextAttributes& attributes) {
    log("template: no GL context made (%d/%d/%d/%d bits)", attributes.red, attributes.green, attributes.blue,
        attributes.alpha);
    return false;
}

}  // namespace

// Steps 1 and 2: boot. Call once the platform can tell the visible size.
bool start(Application& app) {
    Backend& b = backend();
    b.app = &app;
    b.lifecycle = std::make_unique<Lifecycle>(app);
    BootOptions options;
    options.assetFolders = {};  // or AssetFiles::install(...) for files that do not live in folders
    options.audio = nullptr;    // the platform's AudioBackend; none leaves the game silent
    options.makeSurface = makeSurface;
    options.makeView = [](const std::string& title, const GLContextAttributes&) -> GLView* {
        return TemplateView::create(title, backend().visibleSize);
    };
    options.drawEveryFrame = false;  // frame() draws once per pass
    return boot(app, options).launched;
}

// Step 3: the platform's frame callback, with its clock in seconds.
void frame(double nowSeconds) {
    Director& director = Director::instance();
    int steps = backend().clock.stepsDue(nowSeconds, director.animationInterval());
    for (int i = 0; i < steps; ++i) director.mainLoop();
    director.drawFrame();
}

// Step 4: touches, in points of the visible size, origin at the bottom left.
void fingerDown(long long pointer, Vec2 point) {
    backend().fingers.down(pointer, point);
}
void fingerMoved(long long pointer, Vec2 point) {
    backend().fingers.moved(pointer, point);
}
void fingerUp(long long pointer, Vec2 point) {
    backend().fingers.up(pointer, point);
}
void fingerCancelled(long long pointer, Vec2 point) {
    backend().fingers.cancelled(pointer, point);
}

// Step 5: the platform's hide / show.
void hidden() {
    backend().lifecycle->enterBackground();
}
void shown() {
    Backend& b = backend();
    if (!b.lifecycle->isInBackground()) return;
    b.clock.resync();
    b.lifecycle->enterForeground();
}

// Step 6: context loss. Tell the device while the old context still works if the platform warns in
// time (else set Gles2Settings::copyTargetsAtEnd), then restore into the new context.
void contextLost() {
    if (backend().device) backend().device->contextLost();
}
void contextRestored() {
    if (backend().device) backend().device->contextRestored();
}

// Step 7: shutdown, then the device and the context.
void stop() {
    shutdown();
    uninstallDevice(backend().device);
}

}  // namespace engine::platform::templated
