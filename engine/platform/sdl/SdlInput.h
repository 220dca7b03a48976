#pragma once
// Turns SDL's events into the engine's: mouse and fingers into touches (queued for the next
// frame's input step), window events into the application's lifecycle moments, close into quit.
//
// handle() only translates an SDL_Event (passed as void*, so this header has no SDL include);
// the rules live in the SDL-free calls below it, which tests drive directly:
//   - the left mouse button is touch 0; a move without the button down is no touch;
//   - each finger gets the lowest touch id >= 1 free when it goes down, and keeps it until it lifts;
//   - the mouse wheel scrolls the list under the pointer, kWheelNotchPoints a notch (a wheel turned
//     towards the user shows what lies further down), and is no touch;
//   - minimising or losing the focus is didEnterBackground, restoring or regaining the focus is
//     willEnterForeground, each once per change; regaining the focus while minimised is nothing.

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/platform/Platform.h"

namespace engine {
class Application;
}

namespace engine::platform::sdl {

class SdlView;

class SdlInput {
  public:
    static constexpr float kWheelNotchPoints = 40.0f;  // points scrolled by one notch of the wheel
    explicit SdlInput(Application& app) : lifecycle_(app) {}

    // Handles one SDL_Event; `view` may be null (before the window opens). False when the event
    // asks the program to quit.
    bool handle(const void* sdlEvent, SdlView* view);

    // --- the rules, in the view's frame points (origin at the bottom left) ---
    void mouseDown(Vec2 point);
    void mouseMoved(Vec2 point);
    void mouseUp(Vec2 point);
    void fingerDown(std::int64_t finger, Vec2 point);
    void fingerMoved(std::int64_t finger, Vec2 point);
    void fingerUp(std::int64_t finger, Vec2 point);
    void mouseWheel(Vec2 point, float notchesAway);  // notches turned away from the user (SDL's y)
    void windowMinimised();
    void windowRestored();
    void focusLost();
    void focusGained();

    bool isInBackground() const { return lifecycle_.isInBackground(); }
    int fingersDown() const { return fingers_.count(); }

  private:
    Lifecycle lifecycle_;
    MouseAsTouch mouse_;  // SDL marks the mouse events it makes up from a finger: no echo window
    TouchIds fingers_{MouseAsTouch::kTouchId + 1};
    bool minimised_ = false;
};

}  // namespace engine::platform::sdl
