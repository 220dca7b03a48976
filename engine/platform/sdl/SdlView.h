#pragma once
// The desktop backend's view: an SDL window with an OpenGL ES 2 context and the engine's GLES2
// render device on it. Its frame size (the game's visible size) is fixed at creation; when the
// window is resized or shown full screen the frame is stretched over the new drawable, whose
// size in pixels (larger than the window's points on high-DPI screens) is the framebuffer's.
// Points are window coordinates; the device's content scale (render-target texels a point) is the
// drawable's pixels per window coordinate when the window opens.
//
// SDL types are opaque here (void*), so this header carries no SDL include.

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/director/Application.h"
#include "engine/director/GLView.h"

struct SDL_Window;

namespace engine::render::gles2 {
class Gles2Device;
}

namespace engine::platform::sdl {

class SdlView : public GLView {
  public:
    // Opens a resizable, high-DPI aware window of `frameSize` points titled `title`, with a GLES 2.0
    // context of `attributes`, makes it current and sets the device on the Director. Autoreleased;
    // null (and one log line) on failure.
    static SdlView* create(const std::string& title, Size frameSize, const GLContextAttributes& attributes);
    // The same view with its window, context and device put off until makeContext() (boot calls
    // it after launching, so the first screen's pictures decode meanwhile); never null.
    static SdlView* createWithContextLater(const std::string& title, Size frameSize,
                                           const GLContextAttributes& attributes);
    bool makeContext() override;  // opens the window and makes the context and device; once

    void setTitle(const std::string& title) override;
    int framebufferWidth() const override;  // the drawable, pixels (the frame before the window opens)
    int framebufferHeight() const override;
    void swapBuffers() override;
    bool isOffscreen() const override { return false; }

    // A point in window coordinates (points, origin at the top left) in the frame's points, origin
    // at the bottom left.
    Vec2 toFramePoint(float windowX, float windowY) const;
    // A finger's normalised window position (0..1, origin at the top left) in the frame's points.
    Vec2 normalisedToFramePoint(float x, float y) const;

    unsigned int windowId() const;
    void toggleFullScreen();
    bool hasVsync() const { return vsync_; }

  protected:
    SdlView(const std::string& title, Size frameSize);
    ~SdlView() override;

  private:
    GLContextAttributes attributes_;
    bool contextTried_ = false;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // an SDL_GLContext, which SDL itself defines as void*
    std::unique_ptr<render::gles2::Gles2Device> device_;
    bool vsync_ = false;
    bool fullScreen_ = false;
};

}  // namespace engine::platform::sdl
