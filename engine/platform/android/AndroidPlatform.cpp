#include "engine/platform/android/AndroidPlatform.h"

#include <EGL/egl.h>

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gles2/Gles2Device.h"

namespace engine::platform::android {

namespace {

// The GLSurfaceView as the Director sees it: the frame (the visible size) is fixed at boot, the
// framebuffer is the surface as it is now. The view swaps after each frame callback by itself.
class SurfaceView : public GLView {
  public:
    static SurfaceView* create(const std::string& title, Size frameSize) {
        return autoreleased(new SurfaceView(title, frameSize));
    }
    int framebufferWidth() const override { return std::max(1, AndroidPlatform::instance().surfaceWidth()); }
    int framebufferHeight() const override {
        return std::max(1, AndroidPlatform::instance().surfaceHeight());
    }
    bool isOffscreen() const override { return false; }
    // After launching: the device's shaders compile while the first screen's pictures decode.
    bool makeContext() override { return AndroidPlatform::instance().makeDevice(); }

  private:
    SurfaceView(const std::string& title, Size frameSize) : GLView(title, frameSize) {}
};

}  // namespace

struct AndroidPlatform::Gl {
    std::unique_ptr<render::gles2::Gles2Device> device;
    EGLContext context = EGL_NO_CONTEXT;  // the context the device's objects live in
    bool lost = false;                    // surfaceDestroyed told the device: restore at the next surface
};

AndroidPlatform& AndroidPlatform::instance() {
    static AndroidPlatform platform;
    return platform;
}

AndroidPlatform::AndroidPlatform() : gl_(std::make_unique<Gl>()) {}

AndroidPlatform::~AndroidPlatform() = default;

GLContextAttributes AndroidPlatform::start() {
    Application* app = Application::instance();
    return app ? app->glContextAttributes() : GLContextAttributes{};
}

void AndroidPlatform::surfaceCreated() {
    EGLContext current = eglGetCurrentContext();
    if (current == EGL_NO_CONTEXT) {
        log("android: a surface without a current EGL context; nothing can be drawn");
        return;
    }
    Gl& gl = *gl_;
    if (!gl.device) {
        // Before the first boot the device waits for launching (makeDevice, through the view).
        if (booted_) makeDevice();
    } else if (gl.lost) {
        gl.device->contextRestored();
        log("android: GL context restored");
    } else if (current != gl.context) {
        // Dropped without a word: nothing of the old context can be read or freed any more.
        gl.device->contextVanished();
        gl.device->contextRestored();
        log("android: GL context replaced unannounced; render targets drawn since the last loss are blank");
    }
    gl.context = current;
    gl.lost = false;
}

bool AndroidPlatform::makeDevice() {
    Gl& gl = *gl_;
    if (gl.device) return true;
    EGLContext current = eglGetCurrentContext();
    if (current == EGL_NO_CONTEXT) return false;  // surfaceCreated said so
    gl.device = std::make_unique<render::gles2::Gles2Device>();
    if (!gl.device->init()) log("android: the GLES2 device could not start on this context");
    installDevice(gl.device.get());
    gl.context = current;
    gl.lost = false;
    return true;
}

void AndroidPlatform::surfaceChanged(int width, int height) {
    surfaceWidth_ = std::max(1, width);
    surfaceHeight_ = std::max(1, height);
    if (!booted_) boot(surfaceWidth_, surfaceHeight_);
}

void AndroidPlatform::boot(int width, int height) {
    Application* app = Application::instance();
    if (!app) {
        log("android: no application object (the native entry has not run)");
        return;
    }
    // One point a pixel; the visible size is the surface's at the first change and stays so.
    visibleSize_ = Size(float(width), float(height));
    lifecycle_ = std::make_unique<Lifecycle>(*app);
    clock_.resync();
    BootOptions options;
    options.audio = audio_;
    options.makeView = [](const std::string& title, const GLContextAttributes&) -> GLView* {
        return SurfaceView::create(title, AndroidPlatform::instance().visibleSize());
    };
    options.drawEveryFrame = false;  // drawFrame draws once per frame callback
    // Pictures decode on workers as soon as a screen asks for them. Fades are not held for them:
    // the game's timeline stays the one every platform plays (a picture not in yet when drawn is
    // decoded there and then, so no frame shows it missing).
    options.loadPicturesAhead = true;
    booted_ = true;
    platform::boot(*app, options);
    makeDevice();  // made by the view after launching; here too should launching have made none
}

void AndroidPlatform::drawFrame(std::int64_t frameTimeNanos) {
    if (!booted_ || isPaused()) return;
    Director& director = Director::instance();
    int steps = clock_.stepsDue(double(frameTimeNanos) * 1e-9, director.animationInterval());
    for (int i = 0; i < steps; ++i) director.mainLoop();
    if (gl_->device && !gl_->lost) director.drawFrame();
}

Vec2 AndroidPlatform::toPoints(float x, float y) const {
    // Scale factors, not divisions, so that a surface of the visible size maps pixels exactly.
    float high = float(std::max(1, surfaceHeight_));
    float scaleX = visibleSize_.width / float(std::max(1, surfaceWidth_));
    float scaleY = visibleSize_.height / high;
    return {x * scaleX, (high - y) * scaleY};
}

void AndroidPlatform::touches(TouchPhase phase, const Pointer* pointers, int count) {
    if (!booted_) return;
    for (int i = 0; i < count; ++i) {
        const Pointer& p = pointers[i];
        Vec2 point = toPoints(p.x, p.y);
        switch (phase) {
            case TouchPhase::Began:
                if (pointers_.down(p.id, point) >= 0) lastPoints_[p.id] = point;
                break;
            case TouchPhase::Moved: {
                // A move event carries every finger down; only the ones that went somewhere moved.
                auto last = lastPoints_.find(p.id);
                if (last == lastPoints_.end() || (last->second.x == point.x && last->second.y == point.y))
                    break;
                last->second = point;
                pointers_.moved(p.id, point);
                break;
            }
            case TouchPhase::Ended:
                pointers_.up(p.id, point);
                lastPoints_.erase(p.id);
                break;
            case TouchPhase::Cancelled:
                pointers_.cancelled(p.id, point);
                lastPoints_.erase(p.id);
                break;
        }
    }
}

void AndroidPlatform::pause() {
    if (lifecycle_) lifecycle_->enterBackground();
}

void AndroidPlatform::resume() {
    if (!lifecycle_ || !lifecycle_->isInBackground()) return;
    clock_.resync();  // the time away is not caught up
    lifecycle_->enterForeground();
}

bool AndroidPlatform::backKey() {
    Application* app = Application::instance();
    return booted_ && app && app->didPressBack();
}

void AndroidPlatform::lowMemory() {
    log("android: low memory: unused textures dropped");
    TextureCache::instance().removeUnusedTextures();
}

void AndroidPlatform::surfaceDestroyed() {
    Gl& gl = *gl_;
    if (!gl.device || gl.lost) return;
    // Still current here: the activity calls in before the view lets the context go.
    gl.device->contextLost();
    gl.lost = true;
    log("android: GL context lost with the surface; render targets kept in memory");
}

void AndroidPlatform::stop() {
    if (booted_) platform::shutdown();
    booted_ = false;
    lifecycle_.reset();
    Gl& gl = *gl_;
    if (gl.device) {
        uninstallDevice(gl.device.get());
        // The activity may be gone after its GL thread: then no GL call may be made any more.
        if (gl.lost || eglGetCurrentContext() != gl.context) gl.device->contextVanished();
        gl.device.reset();
    }
    gl = Gl{};
    pointers_ = TouchIds(0);  // fingers down as the activity went are forgotten
    lastPoints_.clear();
}

}  // namespace engine::platform::android
