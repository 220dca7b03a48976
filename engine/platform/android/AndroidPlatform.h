#pragma once
// The Android backend: the game's native library driven by a Java activity through JNI
// (JniEntries.cpp, class com.lagunella.dressup.GameNative). The activity holds a GLSurfaceView
// whose GL thread makes the EGL context and calls in; every call below runs on that one thread
// (the activity forwards touches and lifecycle there with queueEvent), so the engine stays
// single-threaded. Library engine_platform_android.
//
// The activity's order, and what each call does (engine/platform/README.md is the contract):
//   start(vm, assets)       the native entry makes the application object (once per process); the
//                           APK's assets become the asset source, Java's media classes the audio,
//                           android/log.h the log; returns the GL attributes for the view's EGL config
//   surfaceCreated()        a GL context is current: the device is restored into it (before the
//                           first boot it is made after launching, see surfaceChanged)
//   surfaceChanged(w, h)    the first one boots the game at w x h pixels (one point a pixel): the
//                           first screen is made, its pictures start decoding on the workers, and
//                           then the device is made on the current context (GLView::makeContext),
//                           so its shaders compile while the pictures decode; later ones only
//                           rescale the framebuffer (the visible size never changes)
//   drawFrame(nanos)        the frames due by the frame time run, then the scene is drawn once
//   touches(...)            several pointers per event, Android's pointer ids, pixels from the top left;
//                           a finger in a move event that is where it was is not moved
//   pause() / resume()      didEnterBackground / willEnterForeground, once per change
//   backKey()               the game's way back; false when it has none (the title): leave the app
//   lowMemory()             the texture cache drops what nothing uses
//   surfaceDestroyed()      the context loss, announced while the context still works: render
//                           targets are read back, every GL object is forgotten
//   stop()                  the activity is destroyed: the engine shuts down (the application object
//                           lives on with the process and launches again in the next activity)
//
// A context that is new at surfaceCreated without a surfaceDestroyed before it (the system dropped
// it unannounced) is restored all the same; pictures reload, and the log says that render targets
// drawn since the last announced loss could not be kept.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/director/Application.h"
#include "engine/platform/Platform.h"

namespace engine {
class AudioBackend;
}

namespace engine::platform::android {

// What touches() is told a pointer did (the activity's own numbers, see GameNative.java).
enum class TouchPhase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

struct Pointer {
    std::int64_t id = 0;  // Android's pointer id
    float x = 0.0f;       // surface pixels from the left
    float y = 0.0f;       // surface pixels from the top
};

class AndroidPlatform {
  public:
    static AndroidPlatform& instance();

    // The parts that come from Java: not owned, set by the JNI layer before start().
    void setAudio(AudioBackend* audio) { audio_ = audio; }

    GLContextAttributes start();  // the application object must exist
    void surfaceCreated();
    void surfaceChanged(int width, int height);
    void drawFrame(std::int64_t frameTimeNanos);
    void touches(TouchPhase phase, const Pointer* pointers, int count);
    void pause();
    void resume();
    bool backKey();
    void lowMemory();
    void surfaceDestroyed();
    void stop();

    // The GLES2 device on the current context, made once (boot calls it through the view after
    // launching); false with no current context.
    bool makeDevice();

    bool isBooted() const { return booted_; }
    bool isPaused() const { return lifecycle_ && lifecycle_->isInBackground(); }
    Size visibleSize() const { return visibleSize_; }   // points; zero before boot
    int surfaceWidth() const { return surfaceWidth_; }  // pixels, as last changed
    int surfaceHeight() const { return surfaceHeight_; }

  private:
    AndroidPlatform();
    ~AndroidPlatform();
    struct Gl;
    void boot(int width, int height);
    Vec2 toPoints(float x, float y) const;

    AudioBackend* audio_ = nullptr;
    std::unique_ptr<Gl> gl_;  // the device and the context it was made in
    std::unique_ptr<Lifecycle> lifecycle_;
    FrameClock clock_;
    TouchIds pointers_{0};                     // Android has no mouse: the first finger is touch 0
    std::map<std::int64_t, Vec2> lastPoints_;  // each finger down where it was last told, points
    bool booted_ = false;
    Size visibleSize_;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
};

}  // namespace engine::platform::android
