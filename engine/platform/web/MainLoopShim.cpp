#include "engine/platform/web/MainLoopShim.h"

#include <emscripten.h>

#include "engine/director/Director.h"

namespace engine::platform::web {

namespace {
MainLoopShim* theShim = nullptr;

void onBrowserFrame() {
    theShim->tick(emscripten_get_now());
}
}  // namespace

MainLoopShim::MainLoopShim(std::function<void()> step, std::function<void()> draw,
                           std::function<void(double)> begin)
    : step_(std::move(step)), draw_(std::move(draw)), begin_(std::move(begin)) {}

void MainLoopShim::start() {
    theShim = this;
    // 0 frames per second: the browser's own refresh (requestAnimationFrame).
    emscripten_set_main_loop(onBrowserFrame, 0, false);
}

void MainLoopShim::tick(double nowMilliseconds) {
    if (begin_) begin_(nowMilliseconds);
    int steps = clock_.stepsDue(nowMilliseconds / 1000.0, Director::instance().animationInterval());
    for (int i = 0; i < steps; ++i) step_();
    draw_();
}

}  // namespace engine::platform::web
