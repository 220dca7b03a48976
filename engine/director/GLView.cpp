/*
 * Keeps one process-wide factory and makes views through it; an empty factory, or one that returns
 * null, leads to a plain view instead.
 */
#include "engine/director/GLView.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Built on first use, so registering from another file's static initialiser works whatever the
// initialisation order.
GLView::Factory& factory() {
    static GLView::Factory registered;
    return registered;
}
}  // namespace

GLView::GLView(const std::string& title, Size frameSize) : title_(title), frameSize_(frameSize) {}

GLView* GLView::create(const std::string& title) {
    if (factory()) {
        if (GLView* view = factory()(title)) return view;
        log("GLView: the platform could not make a view for \"%s\"; using a plain one", title.c_str());
    }
    return createPlain(title, kDefaultFrameSize);
}

GLView* GLView::createPlain(const std::string& title, Size frameSize) {
    return autoreleased(new GLView(title, frameSize));
}

void GLView::setFactory(Factory newFactory) {
    factory() = std::move(newFactory);
}

bool GLView::hasFactory() {
    return bool(factory());
}

}  // namespace engine
