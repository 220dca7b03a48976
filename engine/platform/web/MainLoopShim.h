#pragma once
// The one difference between a native main loop and the browser: the browser calls us once per
// display refresh (requestAnimationFrame) and we must return. The game's clock is a fixed step of
// the Director's interval, so each callback runs as many whole steps as real time has covered
// (at most a few, so a tab coming back from sleep does not race) and then draws once.

#include <functional>

#include "engine/platform/Platform.h"

namespace engine::platform::web {

// Where one browser frame's main-thread time went, milliseconds: the Director's phases summed over
// the frame's game steps, and the picture work before them and the draw after them
// (bench/web/trace.mjs reads them; kept as plain doubles so the page can read them in place).
struct BrowserFramePhases {
    double begin = 0.0;    // the frame's own picture work before its steps (decodes put off)
    double touches = 0.0;  // Director FrameTimes, summed over the steps
    double loading = 0.0;
    double nodes = 0.0;
    double stepDrawing = 0.0;
    double releasing = 0.0;
    double draw = 0.0;   // the one draw of the frame
    double steps = 0.0;  // game steps run
};

class MainLoopShim {
  public:
    // `step` runs one game frame; `draw` draws the current state; `begin`, if given, is told each
    // browser frame's time (milliseconds) before its steps.
    MainLoopShim(std::function<void()> step, std::function<void()> draw,
                 std::function<void(double)> begin = {});
    void start();                       // emscripten_set_main_loop, never returns to main
    void tick(double nowMilliseconds);  // one browser frame
    void resync() { clock_.resync(); }  // after a pause: do not catch up the gap
    const BrowserFramePhases& lastPhases() const { return phases_; }

  private:
    std::function<void()> step_;
    std::function<void()> draw_;
    std::function<void(double)> begin_;
    FrameClock clock_;
    BrowserFramePhases phases_;
};

}  // namespace engine::platform::web
