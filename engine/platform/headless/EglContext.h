#pragma once
// An offscreen OpenGL ES 2 context on Mesa through EGL's surfaceless platform: no window, no X
// server. Drawing goes into framebuffer objects. Headless backend only.

namespace engine::platform::headless {

class EglContext {
  public:
    EglContext() = default;
    ~EglContext();  // destroys the context if made
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Makes a GLES2 context and makes it current. False (and one log line) if EGL refuses.
    bool create();
    void destroy();      // releases and destroys the context (no-op if none)
    bool makeCurrent();  // this context on the calling thread
    bool isValid() const { return context_ != nullptr; }

  private:
    void* display_ = nullptr;  // EGLDisplay, shared by every context in the process
    void* context_ = nullptr;  // EGLContext
};

}  // namespace engine::platform::headless
