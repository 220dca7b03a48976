// One frame of the engine core on a busy screen: 300 nodes, 50 of them running actions, touch
// listeners on the layer and on 20 sprites (as the game's screens have), a scroll view of buttons,
// and a touch going down, moving and lifting. Goal: under 50 microseconds a frame on this machine.
// Nothing is drawn: the renderer has no device, as on the headless stage between screenshots.

#include <benchmark/benchmark.h>

#include "engine/Engine.h"

using namespace engine;

namespace {
constexpr int kNodes = 300;
constexpr int kMoving = 50;
constexpr int kListening = 20;

void buildScreen() {
    Director& director = Director::instance();
    director.setGLView(GLView::createPlain("bench", Size(1024.0f, 768.0f)));
    Texture* picture = Texture::createPixels("dot", 2, 2, std::vector<std::uint8_t>(16, 255));
    Scene* scene = Scene::create();
    Layer* screen = Layer::create();
    scene->addChild(screen);

    TouchListener* screenTouches = TouchListener::create();
    screenTouches->onBegan = [](Touch*) { return true; };
    screenTouches->onMoved = [](Touch*) {};
    screen->addTouchListener(screenTouches);

    ui::ScrollView* list = ui::ScrollView::create();
    list->setContentSize(Size(150.0f, 690.0f));
    list->setInnerContainerSize(Size(300.0f, 1380.0f));
    list->setPosition(900.0f, 30.0f);
    list->setBounceEnabled(true);
    screen->addChild(list, 25);
    int made = 2;  // the layer and the list
    for (int n = 0; n < 10; ++n, ++made) {
        ui::Button* button = ui::Button::create("");
        button->setContentSize(Size(100.0f, 80.0f));
        button->setPosition(100.0f, 1300.0f - 130.0f * float(n));
        list->addChild(button, 20);
    }
    for (int i = 0; made < kNodes; ++i, ++made) {
        Sprite* sprite = Sprite::createWithTexture(picture);
        sprite->setContentSize(Size(40.0f, 40.0f));
        sprite->setPosition(float(i % 20) * 40.0f + 20.0f, float(i / 20) * 40.0f + 20.0f);
        sprite->setScale(1.25f, 0.9375f);
        screen->addChild(sprite, i % 3);
        if (i < kMoving) {
            sprite->runAction(RepeatForever::create(
                Sequence::create({MoveBy::create(0.5, Vec2(10.0f, 0.0f)), RotateBy::create(0.5, 90.0f),
                                  MoveBy::create(0.5, Vec2(-10.0f, 0.0f))})));
        }
        if (i >= kMoving && i < kMoving + kListening) {
            TouchListener* hit = TouchListener::create();
            hit->onBegan = [sprite](Touch* touch) {
                return sprite->boundingBox().containsPoint(touch->location);
            };
            sprite->addTouchListener(hit);
        }
    }
    director.runWithScene(scene);
    director.mainLoop();
}

void BM_EngineFrame(benchmark::State& state) {
    setLogSink([](const std::string&) {});
    buildScreen();
    Director& director = Director::instance();
    TouchDispatcher& touches = TouchDispatcher::instance();
    long frame = 0;
    for (auto _ : state) {
        // A finger on the screen most of the time: down, five moves, up, one frame each.
        Vec2 at(500.0f + float(frame % 7) * 12.0f, 300.0f);
        switch (frame % 7) {
            case 0:
                touches.touchesBegan(0, at);
                break;
            case 6:
                touches.touchesEnded(0, at);
                break;
            default:
                touches.touchesMoved(0, at);
                break;
        }
        director.mainLoop();
        ++frame;
    }
    state.SetLabel("one frame: touch routing, timers, actions, updates, pool drain");
    director.end();
    setLogSink({});
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
