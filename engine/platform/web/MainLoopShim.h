#pragma once
// The one difference between a native main loop and the browser: the browser calls us once per
// display refresh (requestAnimationFrame) and we must return. The game's clock is a fixed step of
// the Director's interval, so each callback runs as many whole steps as real time has covered
// (at most a few, so a tab coming back from sleep does not race) and then draws once.

#include <functional>

#include "engine/platform/Platform.h"

namespace engine::platform::web {

class MainLoopShim {
  public:
    // `step` runs one game frame; `draw` draws the current state; `begin`, if given, is told each
    // browser frame's time (milliseconds) before its steps.
    MainLoopShim(std::function<void()> step, std::function<void()> draw,
                 std::function<void(double)> begin = {});
    void start();                       // emscripten_set_main_loop, never returns to main
    void tick(double nowMilliseconds);  // one browser frame
    void resync() { clock_.resync(); }  // after a pause: do not catch up the gap

  private:
    std::function<void()> step_;
    std::function<void()> draw_;
    std::function<void(double)> begin_;
    FrameClock clock_;
};

}  // namespace engine::platform::web
