// A tiny desktop program for the window test: opens the window through GLView::create as the game
// does and shows a known scene (red, green, blue and yellow quadrants: red at the top left, green
// top right, blue bottom left, yellow bottom right). A touch that goes down paints a white
// 100 x 100 square where it went down. It logs what the test checks:
//   "view 1024x768 framebuffer 1024x768", "touch began 0 at (100, 668)", "touch ended 0",
//   "live engine objects 0" and "exit 0" at the end.
// Usage: lagunella-sdl-window-demo [--frames N]

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

// A sprite of one colour: a 1 x 1 picture scaled up (filtering a single texel keeps it exact).
Sprite* solid(const std::string& name, Color4B colour, Vec2 centre, Size size) {
    Sprite* sprite = Sprite::createWithTexture(
        Texture::createPixels(name, 1, 1, {colour.r, colour.g, colour.b, colour.a}));
    sprite->setPosition(centre);
    sprite->setScale(size.width, size.height);
    return sprite;
}

class WindowDemo : public Application {
  public:
    bool didFinishLaunching() override {
        Director& director = Director::instance();
        if (!director.glView()) director.setGLView(GLView::create("Lagunella window test"));
        GLView* view = director.glView();
        log("view %.0fx%.0f framebuffer %dx%d", double(view->frameSize().width),
            double(view->frameSize().height), view->framebufferWidth(), view->framebufferHeight());

        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        Size size = director.visibleSize();
        Size quarter{size.width / 2.0f, size.height / 2.0f};
        layer->addChild(solid("red", {255, 0, 0, 255}, {quarter.width / 2.0f, size.height * 0.75f}, quarter));
        layer->addChild(solid("green", {0, 255, 0, 255}, {size.width * 0.75f, size.height * 0.75f}, quarter));
        layer->addChild(
            solid("blue", {0, 0, 255, 255}, {quarter.width / 2.0f, quarter.height / 2.0f}, quarter));
        layer->addChild(
            solid("yellow", {255, 255, 0, 255}, {size.width * 0.75f, quarter.height / 2.0f}, quarter));

        TouchListener* listener = TouchListener::create();
        listener->onBegan = [layer](Touch* touch) {
            log("touch began %d at (%.0f, %.0f)", touch->id, double(touch->location.x),
                double(touch->location.y));
            layer->addChild(solid("white", {255, 255, 255, 255}, touch->location, Size(100.0f, 100.0f)));
            return true;
        };
        listener->onEnded = [](Touch* touch) { log("touch ended %d", touch->id); };
        layer->addTouchListener(listener);
        director.runWithScene(scene);
        return true;
    }
    void didEnterBackground() override {
        Director::instance().stopAnimation();
        log("background");
    }
    void willEnterForeground() override {
        Director::instance().startAnimation();
        log("foreground");
    }
};

}  // namespace

int main(int argc, char** argv) {
    platform::sdl::RunOptions options;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0) options.maxFrames = std::atol(argv[++i]);
    }
    WindowDemo app;
    int status = platform::sdl::run(app, options);
    log("live engine objects %ld", Ref::liveObjects());
    log("exit %d", status);
    return status;
}
