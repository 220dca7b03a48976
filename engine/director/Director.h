#pragma once
// The Director: the one frame loop, the running scene and the fade between scenes.
//
// One frame (`mainLoop`) is: queued touches, one-shot timers, actions, `update` of the nodes that
// asked for it, drawing (only when asked: desktop and web draw every frame, headless on request),
// then the autorelease pool drain. The clock is virtual: each frame advances it by exactly the
// animation interval (1/60 s by default), so runs repeat exactly.
//
// Replacing the scene always happens inside a 1-second fade through black: black covers the old
// scene over 0.5 s, the scenes are exchanged at 0.5 s, black lifts over the last 0.5 s. No touch
// reaches either scene meanwhile; the old scene is released at the end. Both scenes run (timers,
// actions) during the fade. A replace asked during a fade waits for it and then fades again.
//
// Loading. Each frame starts by letting the PictureLoader upload what its workers decoded, within
// the frame's upload budget (UploadBudget: what the frame's own work leaves under a steady frame's,
// or at full black under the loader's whole setting). Before that, while a fade runs or some picture is held,
// and whenever a scene starts, the PictureLookahead sorts the scenes' pictures: those the next frame draws
// first, those near the view next, those hidden or parked far off screen not yet. With
// setHoldFadeWhileLoading on (the desktop and the web; off headless, where the clock is virtual and a picture
// drawn early is loaded at once), a fade that reaches the exchange while pictures that the new scene holds
// are still loading stays at full black until they are all on the device, so the exchange frame only swaps
// scenes and the first frame of the new scene shows every picture (and while the render device paints, a list
// a frame, canvas work that waited for those pictures: RenderDevice::hasWaitingWork); the hold's length is
// logged once when it ends. The old scene's pictures are let go at the end of the fade, and the texture cache
// keeps those its budget allows. A frame at full black draws nothing: the device's clear to opaque black as
// the frame begins is the frame (the same pixels), so the held frames and the exchange frame carry only
// their uploads, node updates, canvas parts and render-target work. A frame under part of the black
// draws the scene with its colours scaled by what the black lets through (the same pixels to 8-bit rounding,
// and no second pass over the frame), unless a blend of the scene would come out otherwise (additive); then
// the black goes over it. After each frame shown outside a fade but the first, the render device warms up one
// more of the driver's first-use compiles (RenderDevice::warmUp), so that none of them lands in a switch.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/UploadBudget.h"

namespace engine {

class GLView;
class Scene;
class Node;

// Where the last frame's main-thread time went, steady-clock seconds (benchmarks read it).
struct FrameTimes {
    double touches = 0.0;    // queued touches delivered (a tap that switches makes the new scene here)
    double loading = 0.0;    // the picture look-ahead and the loader's uploads
    double nodes = 0.0;      // timers, actions and updates of both scenes
    double drawing = 0.0;    // drawFrame: visiting the shown scene, the fade's black, flush, swap
    double releasing = 0.0;  // the pool drain and the cache trim (a fade's old scene goes here)
};

class Director {
  public:
    static Director& instance();
    static constexpr double kDefaultInterval = 1.0 / 60.0;
    static constexpr double kFadeSeconds = 1.0;

    // --- the view ---
    GLView* glView() const { return glView_; }
    void setGLView(GLView* view);  // retained; replaces the previous view
    Size visibleSize() const;      // points, the view's frame size; zero with no view
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // --- the frame loop ---
    void setAnimationInterval(double seconds);  // > 0; 1/60 by default
    double animationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }  // mainLoop does nothing until startAnimation
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void mainLoop();                                           // one frame of animationInterval seconds
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }  // desktop and web: on
    bool isDrawEveryFrame() const { return drawEveryFrame_; }
    void requestDraw() { drawRequested_ = true; }  // draw once at the next frame
    // Draws the shown scene through the renderer's device, and during a fade its black: the
    // scene's colours scaled by what the black lets through (Renderer::scaleScreenColour), or,
    // where a blend does not allow that, a solid quad over it (texture null); at full black no
    // command at all (the device's clear at beginFrame is opaque black). Without a device the
    // commands are dropped.
    void drawFrame();
    double time() const { return time_; }        // seconds since start on the frame clock
    long frameIndex() const { return frames_; }  // frames run since start
    const FrameTimes& lastFrameTimes() const { return frameTimes_; }
    const UploadBudget& uploadBudget() const { return uploadBudget_; }  // the loader's, frame by frame
    Renderer& renderer() { return renderer_; }

    // --- scenes ---
    void runWithScene(Scene* scene);  // the first scene, no fade (retained)
    void replaceScene(Scene* scene);  // inside the 1-second fade (retained)
    Scene* runningScene() const;      // the newest scene (the incoming one in a fade)
    Scene* shownScene() const;        // what is on screen: old until the exchange
    bool isFading() const { return outgoing_ != nullptr; }
    double fadeElapsed() const { return fadeElapsed_; }                // seconds into the fade, 0 if none
    int fadeOpacity() const;                                           // the black overlay now, 0..255
    void setHoldFadeWhileLoading(bool on) { holdWhileLoading_ = on; }  // off by default
    bool isHoldFadeWhileLoading() const { return holdWhileLoading_; }
    bool isHoldingFade() const { return holding_; }  // at full black, waiting for pictures

    // Tears everything down (scenes released, touches dropped, textures uncached, pool drained,
    // clock and settings back to their defaults) so that no engine object lives.
    void end();

  private:
    Director() = default;
    void beginFade(Scene* incoming);
    void stepFade(double dt);
    bool holdsAtExchange(double dt);  // true while the fade waits at full black for pictures
    void stepNodes(double dt);
    void lookAhead();  // sorts the scenes' pictures for the loader (PictureLookahead)
    void collectNodes(Node* node);
    static int fadeOpacityAt(double elapsed);  // the black overlay `elapsed` seconds into a fade

    GLView* glView_ = nullptr;
    Renderer renderer_;
    Scene* running_ = nullptr;   // retained
    Scene* outgoing_ = nullptr;  // retained during a fade
    Scene* queued_ = nullptr;    // retained: a replace asked during a fade
    bool exchanged_ = false;     // past the middle of the fade
    double fadeElapsed_ = 0.0;
    double interval_ = kDefaultInterval;
    double time_ = 0.0;
    long frames_ = 0;
    long framesDrawn_ = 0;  // drawFrame calls since start
    bool animating_ = true;
    bool displayStats_ = false;
    bool drawEveryFrame_ = false;
    bool drawRequested_ = false;
    bool holdWhileLoading_ = false;
    bool holding_ = false;
    bool trimAfterFade_ = false;  // the old scene's pictures were let go this frame
    double holdStarted_ = 0.0;    // steady-clock seconds when the hold began
    int holdFrames_ = 0;
    std::vector<Node*> frameNodes_;  // reused each frame: the nodes stepped
    std::vector<Node*> lookedAt_;    // reused: the scenes the look-ahead walks
    FrameTimes frameTimes_;
    UploadBudget uploadBudget_;     // the loader's upload time for each frame
    bool uploadedHeavily_ = false;  // this frame's uploads took more than a shown frame's budget
};

}  // namespace engine
