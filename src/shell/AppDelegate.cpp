#include "src/shell/AppDelegate.h"

AppDelegate::AppDelegate(const shell::GameScreens& screens) {
    shell::setGameScreens(screens);
}

AppDelegate::~AppDelegate() = default;

bool AppDelegate::didFinishLaunching() {
    engine::Director& director = engine::Director::instance();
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
