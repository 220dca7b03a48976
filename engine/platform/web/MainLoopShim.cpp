#include "engine/platform/web/MainLoopShim.h"

#include <emscripten.h>

#include "engine/director/Director.h"

namespace engine::platform::web {

namespace {
MainLoopShim* theShim = nullptr;

void onBrowserFrame() { theShim->tick(emscripten_get_now()); }
}  // namespace

MainLoopShim::MainLoopShim(std::function<void()> step, std::function<void()> draw)
    : step_(std::move(step)), draw_(std::move(draw)) {}

void MainLoopShim::start() {
    theShim = this;
    // 0 frames per second: the browser's own refresh (requestAnimationFrame).
    emscripten_set_main_loop(onBrowserFrame, 0, false);
}

void MainLoopShim::tick(double nowMilliseconds) {
    const double interval = Director::instance().animationInterval();
    if (lastMs_ < 0.0) {
        owedSeconds_ = interval;  // the first frame runs one step at once
    } else {
        owedSeconds_ += (nowMilliseconds - lastMs_) / 1000.0;
    }
    lastMs_ = nowMilliseconds;
    int steps = 0;
    // A little slack so a 60 Hz display with jittery timestamps still runs one step per refresh.
    while (owedSeconds_ >= interval * 0.95 && steps < kMaxStepsPerFrame) {
        step_();
        owedSeconds_ -= interval;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame) owedSeconds_ = 0.0;
    if (owedSeconds_ < -interval) owedSeconds_ = 0.0;
    draw_();
}

}  // namespace engine::platform::web
