/*
 * Creates, binds and destroys a GLES2 context that has no surface, on one EGL display shared by
 * the whole process. create() first destroys any context already held, then fetches the display,
 * picks a config, makes the context and binds it to the calling thread. A non-null context_ is
 * what marks the object as holding a context, and the other methods test it before touching EGL.
 */
#include "engine/platform/headless/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/base/Log.h"

namespace engine::platform::headless {

namespace {

// The display is initialised once and kept: terminating it while another context of the process
// (a benchmark's second renderer, say) still lives would pull the driver from under it.
EGLDisplay surfacelessDisplay() {
    static EGLDisplay display = EGL_NO_DISPLAY;
    static bool tried = false;
    // A failed attempt is remembered too: later calls return EGL_NO_DISPLAY at once and log
    // nothing more.
    if (tried) return display;
    tried = true;
    EGLDisplay candidate = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (candidate == EGL_NO_DISPLAY) {
        log("headless: no EGL surfaceless display (is Mesa's EGL installed?)");
        return display;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(candidate, &major, &minor)) {
        log("headless: eglInitialize failed (0x%x)", unsigned(eglGetError()));
        return display;
    }
    // Stored only after eglInitialize succeeds, so callers never receive an uninitialised display.
    display = candidate;
    return display;
}

}  // namespace

EglContext::~EglContext() {
    destroy();
}

bool EglContext::create() {
    destroy();
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY) return false;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        log("headless: EGL has no OpenGL ES");
        return false;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // Finding no config does not end the attempt. The null config is passed on to
    // eglCreateContext, which accepts it where the driver supports contexts without a config;
    // otherwise that call fails and the error is logged there.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &found) || found < 1) config = nullptr;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        log("headless: cannot create a GLES2 context (0x%x)", unsigned(eglGetError()));
        return false;
    }
    // Stored before binding: if makeCurrent() fails, create() returns false but the object still
    // holds the context, and destroy() or the next create() frees it.
    display_ = display;
    context_ = context;
    return makeCurrent();
}

bool EglContext::makeCurrent() {
    if (!context_) return false;
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
        log("headless: cannot make the GLES2 context current (0x%x)", unsigned(eglGetError()));
        return false;
    }
    return true;
}

void EglContext::destroy() {
    if (!context_) return;
    // EGL puts off destroying a context while it is current, so it is unbound from this thread
    // first. If another context is current here, that one stays bound.
    if (eglGetCurrentContext() == context_)
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    context_ = nullptr;
}

}  // namespace engine::platform::headless
