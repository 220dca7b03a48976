#pragma once
// The surface the game is drawn on, as the Director sees it: a desktop window, a browser canvas or
// an offscreen framebuffer. Its frame size in points is the game's visible size.
//
// `create(title)` asks the factory that the platform backend registered; with none registered it
// makes a plain view of kDefaultFrameSize, so logic tests run without any platform.

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class GLView : public Ref {
  public:
    static constexpr Size kDefaultFrameSize{1024.0f, 768.0f};
    using Factory = std::function<GLView*(const std::string& title)>;  // returns autoreleased

    static GLView* create(const std::string& title);  // autoreleased; through the factory
    static GLView* createPlain(const std::string& title, Size frameSize);  // autoreleased, no surface
    static void setFactory(Factory factory);                               // empty restores the plain view
    static bool hasFactory();

    Size frameSize() const { return frameSize_; }  // points
    const std::string& title() const { return title_; }
    virtual void setTitle(const std::string& title) { title_ = title; }
    // The framebuffer in pixels (larger than the frame on high-DPI screens).
    virtual int framebufferWidth() const { return int(frameSize_.width); }
    virtual int framebufferHeight() const { return int(frameSize_.height); }
    virtual void swapBuffers() {}  // shows the drawn frame (if any)
    virtual bool isOffscreen() const { return true; }
    // Makes the GL context and the render device of a view that put them off until after
    // launching (so that the first screen's pictures decode on the loader's workers while the
    // driver starts); boot calls it. True when made, or when there was nothing to make.
    virtual bool makeContext() { return true; }

  protected:
    GLView(const std::string& title, Size frameSize);
    ~GLView() override = default;
    void setFrameSize(Size frameSize) { frameSize_ = frameSize; }

  private:
    std::string title_;
    Size frameSize_;
};

}  // namespace engine
