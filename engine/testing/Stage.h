#pragma once
// The headless stage: boots an Application the way a platform would and drives it on a virtual
// clock with scripted touches. Tests and the scenario runner use it (library engine_testing).
//
// Booting: a GLView factory for the visible size, the recording audio backend, a log capture, then
// the application's glContextAttributes() and didFinishLaunching(). Time moves only through step()
// and advance(), in whole frames of the Director's interval. Each touch call is delivered through
// the TouchDispatcher at once. The stage starts from a bare engine (whatever the Director held is
// let go first) and its destructor tears everything down again, so that Ref::liveObjects() is back
// to what it was on the bare engine.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/recording/RecordingAudio.h"
#include "engine/base/Geometry.h"
#include "engine/director/Application.h"
#include "engine/render/PictureLoader.h"

namespace engine {

class Node;
class RenderTexture;

namespace testing {

struct StageOptions {
    Size visibleSize{1024.0f, 768.0f};      // points
    std::vector<std::string> assetFolders;  // empty: keep the current search path
    bool graphics = false;                  // a real GL context and device (off: logic only)
    bool drawEveryFrame = false;            // with graphics: draw at every step, not on request
    bool presetView = false;                // a GLView is set before launching
    bool echoLog = false;                   // also write captured lines to stderr
    float contentScale = 1.0f;              // with graphics: device pixels per point
    // With graphics: pictures decode on the picture loader's workers from the moment they are
    // asked for (as on the desktop and the web); off: each is decoded when first drawn.
    bool loadPicturesAhead = true;
    PictureLoaderSettings pictureLoader;  // with loadPicturesAhead: its workers and upload budget
    // With graphics and loadPicturesAhead: the GL context is made after launching, so the first
    // screen's pictures decode on the workers while the driver starts (as on the desktop); off:
    // before launching.
    bool contextAfterLaunching = true;
    // A fade waits at full black for pictures still loading (as on the desktop and the web). Off
    // by default: on the virtual clock a fade's frames then depend on the machine's speed.
    bool holdFadeWhileLoading = false;
};

class Stage {
  public:
    explicit Stage(Application& app, StageOptions options = {});  // boots app at once
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    bool launched() const { return launched_; }  // what didFinishLaunching returned
    GLContextAttributes askedAttributes() const { return attributes_; }
    Size visibleSize() const { return options_.visibleSize; }

    // --- the clock ---
    void step(int frames = 1);     // run that many frames
    void advance(double seconds);  // whole frames: round(seconds / interval)
    double time() const;           // the Director's time

    // --- touches, in screen points; each is delivered at once ---
    void down(int id, Vec2 point);
    void move(int id, Vec2 point);
    void up(int id, Vec2 point);
    void cancel(int id, Vec2 point);
    void tap(Vec2 point);  // touch 0 down, one frame, up, one frame
    // Touch 0 down at `from`, `steps` moves evenly to `to`, up at `to`; one frame after each.
    void drag(Vec2 from, Vec2 to, int steps);
    Vec2 design(float x, float y) const;  // (x * w / 1024, y * h / 768)

    // --- what the game did ---
    Node* find(const std::string& name) const;  // depth first in the shown scene, null if none
    // The log, bounded: at most the latest 2 x kKeptLogLines lines; loggedBefore() counts the
    // earlier lines let go (a run of millions of events must not hold every line).
    static constexpr std::size_t kKeptLogLines = 10000;
    const std::vector<std::string>& log() const { return log_; }
    std::size_t loggedBefore() const { return loggedBefore_; }
    bool logged(const std::string& line) const;  // that exact line was logged
    audio::recording::RecordingAudio& audio() { return audio_; }

    // --- pixels, with options.graphics (headless GLES2 on Mesa; one point is contentScale pixels) ---
    // Each draws the shown scene first, so it sees the scene as it is now.
    bool shot(const std::string& path);  // the frame as a PNG of the visible size times the scale
    Color4B pixel(float x, float y);     // at a screen point (the pixel under it), origin bottom left
    // A render texture's texels, RGBA8, top row first; false without graphics.
    bool readTarget(RenderTexture* texture, std::vector<std::uint8_t>& rgba);
    bool loseContext();  // a lost GL context, restored at once

    // --- lifecycle moments ---
    void background();  // app.didEnterBackground()
    void foreground();  // app.willEnterForeground()

  private:
    Application& app_;
    StageOptions options_;
    audio::recording::RecordingAudio audio_;
    std::vector<std::string> log_;
    std::size_t loggedBefore_ = 0;
    std::vector<std::string> savedFolders_;  // the search path before the stage
    GLContextAttributes attributes_;
    bool launched_ = false;
};

}  // namespace testing
}  // namespace engine
