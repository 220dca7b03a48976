#include "engine/platform/sdl/SdlView.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/gles2/Gles2Device.h"

namespace engine::platform::sdl {

namespace {

void requestContext(const GLContextAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

SdlView* SdlView::create(const std::string& title, Size frameSize, const GLContextAttributes& attributes) {
    SdlView* view = createWithContextLater(title, frameSize, attributes);
    if (!view->makeContext()) return nullptr;  // autoreleased: the pool takes it
    return view;
}

SdlView* SdlView::createWithContextLater(const std::string& title, Size frameSize,
                                         const GLContextAttributes& attributes) {
    auto* view = new SdlView(title, frameSize);
    view->attributes_ = attributes;
    return autoreleased(view);
}

bool SdlView::makeContext() {
    if (device_ || contextTried_) return device_ != nullptr;
    contextTried_ = true;
    requestContext(attributes_);
    Size frameSize = this->frameSize();
    int width = std::max(1, int(std::lround(frameSize.width)));
    int height = std::max(1, int(std::lround(frameSize.height)));
    window_ = SDL_CreateWindow(title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        log("sdl: cannot open a %dx%d window (%s)", width, height, SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        log("sdl: cannot make an OpenGL ES 2 context (%s)", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Vsync where the driver allows it; the frame clock paces frames either way.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    // Points are window coordinates; on a high-density screen the drawable has more pixels, and
    // render targets get as many texels a point (the frame itself fills the drawable anyway).
    int windowWide = 0, windowHigh = 0, drawableWide = 0, drawableHigh = 0;
    SDL_GetWindowSize(window_, &windowWide, &windowHigh);
    SDL_GL_GetDrawableSize(window_, &drawableWide, &drawableHigh);
    render::gles2::Gles2Settings settings;
    // The desktop loads pictures ahead and holds fades for them: a screen that paints its canvas as
    // it is made waits for its pictures there instead of decoding them in the tap's frame.
    settings.deferTargetsWhileLoading = true;
    settings.spareTargets = render::gles2::kSpareTargetsForScreens;
    if (windowWide > 0 && drawableWide > windowWide)
        settings.contentScale = float(drawableWide) / float(windowWide);
    auto device = std::make_unique<render::gles2::Gles2Device>(settings);
    if (!device->init()) return false;
    device_ = std::move(device);
    installDevice(device_.get());
    return true;
}

SdlView::SdlView(const std::string& title, Size frameSize) : GLView(title, frameSize) {}

SdlView::~SdlView() {
    if (device_) {
        uninstallDevice(device_.get());
        if (context_) SDL_GL_MakeCurrent(window_, context_);
        device_.reset();
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlView::setTitle(const std::string& title) {
    GLView::setTitle(title);
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

int SdlView::framebufferWidth() const {
    // Before the window opens (launching, when the context comes after it): the frame it opens at.
    if (!window_) return GLView::framebufferWidth();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return std::max(1, width);
}

int SdlView::framebufferHeight() const {
    // Before the window opens (launching, when the context comes after it): the frame it opens at.
    if (!window_) return GLView::framebufferHeight();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return std::max(1, height);
}

void SdlView::swapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

Vec2 SdlView::toFramePoint(float windowX, float windowY) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return normalisedToFramePoint(windowX / float(std::max(1, width)), windowY / float(std::max(1, height)));
}

Vec2 SdlView::normalisedToFramePoint(float x, float y) const {
    Size frame = frameSize();
    return {x * frame.width, (1.0f - y) * frame.height};
}

unsigned int SdlView::windowId() const {
    return SDL_GetWindowID(window_);
}

void SdlView::toggleFullScreen() {
    fullScreen_ = !fullScreen_;
    if (SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("sdl: cannot %s full screen (%s)", fullScreen_ ? "enter" : "leave", SDL_GetError());
        fullScreen_ = !fullScreen_;
    }
}

}  // namespace engine::platform::sdl
