/*
 * Turns browser refresh callbacks into fixed game steps followed by one draw. start() publishes
 * the instance through a file-level pointer that the plain callback reads, and each tick() refills
 * phases_ from zero with the time its parts took.
 */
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
    // Set before the loop is registered, because onBrowserFrame dereferences it; the shim must
    // live as long as the loop runs.
    theShim = this;
    // 0 frames per second: the browser's own refresh (requestAnimationFrame).
    emscripten_set_main_loop(onBrowserFrame, 0, false);
}

void MainLoopShim::tick(double nowMilliseconds) {
    phases_ = BrowserFramePhases();
    if (begin_) begin_(nowMilliseconds);
    double mark = emscripten_get_now();
    phases_.begin = mark - nowMilliseconds;
    const Director& director = Director::instance();
    // May be 0, as when the display refreshes faster than the interval; the frame then only draws.
    int steps = clock_.stepsDue(nowMilliseconds / 1000.0, director.animationInterval());
    for (int i = 0; i < steps; ++i) {
        step_();
        const FrameTimes& t = director.lastFrameTimes();
        // Seconds to milliseconds: 0.004 adds 4.
        phases_.touches += t.touches * 1000.0;
        phases_.loading += t.loading * 1000.0;
        phases_.nodes += t.nodes * 1000.0;
        phases_.stepDrawing += t.drawing * 1000.0;
        phases_.releasing += t.releasing * 1000.0;
    }
    phases_.steps = steps;
    mark = emscripten_get_now();
    draw_();
    phases_.draw = emscripten_get_now() - mark;
}

}  // namespace engine::platform::web
