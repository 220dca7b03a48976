#pragma once
// The platform contract: what every backend (engine/platform/<name>) does, and in what order, and
// the pieces they all need, written once here so that no backend carries its own copy. README.md
// beside this header is the long form, with the table of features per backend and the template a
// new backend starts from (template/).
//
// The order every backend keeps:
//   1. Boot: boot() sets the asset path and the audio backend, asks the application for its GL
//      context attributes (before any GL surface exists), lets the backend make or check its
//      surface, registers the GLView factory and calls didFinishLaunching().
//   2. Device: once a GL context is current, the backend's render device is installed
//      (installDevice); it is uninstalled before the context goes away. A view may put its
//      context off until after launching (GLView::makeContext, called by boot): the first
//      screen's sprites are made without GL, so its pictures decode on the loader's workers while
//      the driver starts, and the first frame uploads what has arrived.
//   3. Frames: a FrameClock turns any clock source into whole fixed steps of the Director's
//      interval; each step is one Director::mainLoop(), and the shown scene is drawn once per pass.
//   4. Touches: each finger gets a touch id (TouchIds, the lowest free one) that it keeps until it
//      lifts or is cancelled; a mouse is touch 0 by one rule (MouseAsTouch). Queued touches reach
//      the game at the next frame's input step.
//   5. Background / foreground: Lifecycle calls didEnterBackground / willEnterForeground once per
//      change; after coming back the frame clock is resynced, so the gap is not caught up.
//   6. Context loss: the device is told (contextLost, while the old context still works where the
//      platform warns in time) and restored into the new context (contextRestored): textures and
//      render-texture contents come back as they were.
//   7. Shutdown: shutdown() ends the Director (every engine object released), clears the factory
//      and the audio backend; then the backend drops its device and context.
//
// Nothing here includes a GL, SDL, emscripten, EGL or JNI header.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/director/Application.h"
#include "engine/director/GLView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/PictureLoader.h"

namespace engine {
class AudioBackend;
class RenderDevice;
}  // namespace engine

namespace engine::platform {

// --- 1. boot and 7. shutdown ---

struct BootOptions {
    std::vector<std::string> assetFolders;  // the asset search path; empty keeps the current one
    AudioBackend* audio = nullptr;          // not owned; null: none (Audio only keeps its state)
    // Makes or checks the GL surface with the attributes the application asked for, before
    // launching; empty: nothing to make. Its answer is only reported (the game still launches).
    std::function<bool(const GLContextAttributes&)> makeSurface;
    // What GLView::create(title) makes during launching; empty: the plain view of GLView.
    std::function<GLView*(const std::string& title, const GLContextAttributes&)> makeView;
    bool drawEveryFrame = false;  // the Director draws in each mainLoop (else on request)
    // Pictures decode on the picture loader's workers from the moment a screen asks for them
    // (started before launching, so the first screen's pictures load while the device is made);
    // off: each picture is decoded when first drawn.
    bool loadPicturesAhead = false;
    PictureLoaderSettings pictureLoader;  // with loadPicturesAhead: its workers and upload budget
    bool holdFadeWhileLoading = false;    // a fade waits at black for the new screen's pictures
};

struct BootResult {
    GLContextAttributes attributes;  // what the application asked for
    bool surfaceMade = true;         // what makeSurface answered
    bool launched = false;           // what didFinishLaunching answered
    bool contextMade = true;         // what the view's makeContext answered after launching
};

// Boots `app` in the contract's order (see above). The Director should be bare (end() called).
BootResult boot(Application& app, const BootOptions& options);
// Ends the Director, stops the picture loader, clears the GLView factory and the audio backend.
// The backend's own device and context are its to drop afterwards.
void shutdown();

// --- 2. the render device ---

// `device` (not owned) becomes the current device for textures and the Director's renderer's.
void installDevice(RenderDevice* device);
// Undoes installDevice for `device`; a different device installed since is left alone.
void uninstallDevice(RenderDevice* device);

// --- 3. frames ---

// Whole fixed steps from any clock source (a performance counter, the browser's frame time, the
// timestamp of an Android frame callback, a test's virtual clock). The first call and the first
// after resync() owe one step; later calls owe the real time elapsed, in steps of `interval`, a step
// being due once three quarters of it are owed, so that a 60 or 120 Hz display whose timestamps
// jitter by a few milliseconds still runs one step a refresh (60 Hz) or every other (120 Hz).
class FrameClock {
  public:
    static constexpr int kMaxStepsAtOnce = 4;  // more owed than this is dropped, not raced through

    // Steps due at `nowSeconds` (any origin, never decreasing) for steps of `interval` seconds.
    int stepsDue(double nowSeconds, double interval);
    // Seconds from the last call until the next step is due (0 when one is due already).
    double secondsToNextStep(double interval) const;
    void resync() { started_ = false; }  // after a pause: the gap is not caught up

  private:
    bool started_ = false;
    double lastSeconds_ = 0.0;
    double owedSeconds_ = 0.0;
};

// --- 4. touches ---

// Fingers as touches: each platform pointer (any 64-bit id) gets the lowest touch id >= firstId
// free when it goes down and keeps it until it lifts or is cancelled. Events are queued on the
// TouchDispatcher for the next frame. A down for a pointer already down, or a move, lift or cancel
// for one that is not, is nothing.
class TouchIds {
  public:
    explicit TouchIds(int firstId) : firstId_(firstId) {}

    int down(std::int64_t pointer, Vec2 point);  // the touch id, -1 if nothing was queued
    int moved(std::int64_t pointer, Vec2 point);
    int up(std::int64_t pointer, Vec2 point);
    int cancelled(std::int64_t pointer, Vec2 point);
    int idOf(std::int64_t pointer) const;  // -1 when that pointer is not down
    int count() const { return int(ids_.size()); }

  private:
    int lift(TouchDispatcher::Phase phase, std::int64_t pointer, Vec2 point);

    int firstId_;
    std::map<std::int64_t, int> ids_;  // pointer -> touch id
};

// The mouse as touch 0: the left button down begins it, moves with the button down move it, the
// button up ends it; a move without the button, a second down or an up without a down is nothing.
// Where a touch screen also makes up mouse events after each touch, fingerSeen() opens a window of
// `echoSeconds` in which mouse events are dropped, so one tap is never two.
class MouseAsTouch {
  public:
    static constexpr int kTouchId = 0;
    explicit MouseAsTouch(double echoSeconds = 0.0) : echoSeconds_(echoSeconds) {}

    void fingerSeen(double nowSeconds) { lastFingerSeconds_ = nowSeconds; }
    void down(Vec2 point, double nowSeconds = 0.0);
    void moved(Vec2 point, double nowSeconds = 0.0);
    void up(Vec2 point, double nowSeconds = 0.0);
    bool isDown() const { return down_; }

  private:
    bool isEcho(double nowSeconds) const;

    double echoSeconds_;
    double lastFingerSeconds_ = -1e300;
    bool down_ = false;
};

// --- 5. background and foreground ---

// The application's two lifecycle moments, each called once per change whatever the platform
// reports twice (a focus loss after a minimise, a pause after a hide).
class Lifecycle {
  public:
    explicit Lifecycle(Application& app) : app_(app) {}

    bool enterBackground();  // true if didEnterBackground was called now
    bool enterForeground();  // true if willEnterForeground was called now
    bool isInBackground() const { return background_; }

  private:
    Application& app_;
    bool background_ = false;
};

}  // namespace engine::platform
