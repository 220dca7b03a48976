#pragma once
// The application object: the one instance the engine calls back at its four moments. The native
// entry (Android), the desktop main and the headless stage each make one; it has no state of its own.
//
// Launching sets up the view ("My Game" when the engine has none yet), switches the frame-rate
// overlay off, sets 60 frames a second and runs the first of the screens it was made with (the
// title screen). Going to the background stops the frame loop and pauses the music; coming back
// restarts both.

#include "engine/Engine.h"
#include "src/shell/GameScreens.h"

class AppDelegate : public engine::Application {
  public:
    explicit AppDelegate(const shell::GameScreens& screens);  // makes `screens` the ones in use
    ~AppDelegate() override;

    bool didFinishLaunching() override;   // always true
    void didEnterBackground() override;   // frame loop stopped, then music paused
    void willEnterForeground() override;  // frame loop started, then music resumed
    // The back key: the shown screen's way back (Screen::onBackKey); during a fade it is taken and
    // does nothing, as touches do then, and while a screen waits for its files. False on the
    // title: the platform leaves the app.
    bool didPressBack() override;
    engine::GLContextAttributes glContextAttributes() override;  // RGBA 8888, depth 24, stencil 8

    static constexpr const char* kWindowTitle = "My Game";
    static constexpr double kFrameInterval = 1.0 / 60.0;  // the double nearest 1/60 s
};
