#pragma once
// The headless backend's view: an offscreen GLES2 context (EGL surfaceless, Mesa) whose "screen"
// is a framebuffer object of the visible size, with the engine's one render device on it. Made
// current for the Director and for textures on creation; nothing is drawn until asked.
//
// Frames are drawn only on request (drawFrame(), a screenshot, a pixel read) unless the Director
// is told to draw every frame, so long scripted runs stay cheap; render-texture drawing runs when
// the game asks for it either way. Pixel coordinates are device pixels, origin at the lower left;
// one point is `contentScale` pixels (one, unless a scale is asked for), render targets included.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/director/GLView.h"
#include "engine/platform/headless/EglContext.h"
#include "engine/render/gles2/Gles2Device.h"

namespace engine::platform::headless {

class HeadlessView : public GLView {
  public:
    // An autoreleased view of `frameSize` points; null (and one log line) when no GLES2 context can
    // be made. `settings` go to the device (the screen framebuffer is the view's own); the screen
    // framebuffer is `frameSize` times `settings.contentScale` pixels.
    static HeadlessView* create(const std::string& title, Size frameSize,
                                render::gles2::Gles2Settings settings = {});
    // The same view with its context and device put off until makeContext() (boot calls it after
    // launching); never null. Until then it draws nothing and reads no pixels.
    static HeadlessView* createWithContextLater(const std::string& title, Size frameSize,
                                                render::gles2::Gles2Settings settings = {});
    bool makeContext() override;  // the EGL context, the screen framebuffer, the device; once
    bool hasContext() const { return device_ != nullptr; }

    int framebufferWidth() const override { return width_; }
    int framebufferHeight() const override { return height_; }
    bool isOffscreen() const override { return true; }

    render::gles2::Gles2Device& device() { return *device_; }  // once it has a context

    void drawFrame();  // the Director draws the shown scene now
    // The last drawn frame, RGBA8, top row first, at the framebuffer's size in pixels.
    bool readScreen(std::vector<std::uint8_t>& rgba);
    Color4B pixel(int x, int y);                   // of the last drawn frame, in pixels; 0, 0, 0, 0 outside
    bool saveScreenshot(const std::string& path);  // the last drawn frame as PNG, in pixels
    float contentScale() const { return scale_; }  // pixels per point

    // A lost GL context, as a phone or a browser tab loses it: the device is told, the context is
    // destroyed and a new one made, and the device restores its objects into it.
    bool simulateContextLoss();
    // The same in two halves, so that a test can draw while there is no context (as the game
    // goes on while a browser has not yet restored it).
    void loseContext();
    bool restoreContext();

  protected:
    HeadlessView(const std::string& title, Size frameSize, float scale);
    ~HeadlessView() override;

  private:
    bool makeScreen();
    render::gles2::Gles2Settings settings_;
    bool contextTried_ = false;
    void dropScreen();

    EglContext context_;
    std::unique_ptr<render::gles2::Gles2Device> device_;
    int width_ = 0;
    int height_ = 0;
    float scale_ = 1.0f;
    unsigned int screenTexture_ = 0;
    unsigned int screenFramebuffer_ = 0;
    std::vector<std::uint8_t> readback_;
};

}  // namespace engine::platform::headless
