/*
 * Puts the given screens in use at construction, so that launching, which reads them back through
 * gameScreens(), finds its first factory set. Launching prepares the Director's view and frame
 * interval before it runs a scene. The background and foreground callbacks undo each other, and
 * the back key is passed on to the screen inside the shown scene.
 */
#include "src/shell/AppDelegate.h"

#include "src/shell/Screen.h"
#include "src/shell/ScreenWait.h"

AppDelegate::AppDelegate(const shell::GameScreens& screens) {
    shell::setGameScreens(screens);
}

AppDelegate::~AppDelegate() = default;

bool AppDelegate::didFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    // A view that is already set is kept, so launching creates one only where there is none.
    if (!director.glView()) director.setGLView(engine::GLView::create(kWindowTitle));
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    shell::SceneFactory first = shell::gameScreens().first;
    director.runWithScene(first ? first() : nullptr);  // the Director logs a launch without one
    return true;
}

void AppDelegate::didEnterBackground() {
    engine::Director::instance().stopAnimation();
    engine::Audio::instance().pauseMusic();
}

void AppDelegate::willEnterForeground() {
    engine::Director::instance().startAnimation();
    engine::Audio::instance().resumeMusic();
}

bool AppDelegate::didPressBack() {
    engine::Director& director = engine::Director::instance();
    if (director.isFading()) return true;
    engine::Scene* shown = director.shownScene();
    if (!shown) return false;
    // Waiting for a screen's files is still the switch: the key is taken, as during the fade.
    if (dynamic_cast<shell::ScreenWait*>(shown)) return true;
    // The search covers only the scene's direct children. The first one that is a Screen decides,
    // and its answer is returned as it is; a scene without one gives false.
    for (engine::Node* child : shown->children()) {
        if (auto* screen = dynamic_cast<shell::Screen*>(child)) return screen->onBackKey();
    }
    return false;
}

engine::GLContextAttributes AppDelegate::glContextAttributes() {
    engine::GLContextAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    return attributes;
}
