#pragma once
// The desktop backend (SDL2): a resizable window with an OpenGL ES 2 context, the engine's GLES2
// render device on it, mouse and touch input, the application's lifecycle moments, SDL2_mixer
// audio and the frame loop. Library engine_platform_sdl.
//
//   int main(int argc, char** argv) {
//       static AppDelegate app(lagunellaScreens());  // the game's Application
//       engine::platform::sdl::RunOptions options;
//       options.assetFolders = {...};
//       return engine::platform::sdl::run(app, options);
//   }
//
// run() asks the application for its GL context attributes, registers the GLView factory (so
// that GLView::create(title) in didFinishLaunching opens the window with that title), starts the
// audio (silent, with one log line, where no device opens), calls didFinishLaunching and runs
// frames until the window is closed (or SIGINT / SIGTERM). The debug log goes to stderr.
//
// Input: the left mouse button is touch 0; touch-screen fingers are touches 1, 2, ... (the
// lowest id free when the finger goes down), each routed on its own. SDL's mouse events that
// merely echo a finger are ignored, so one tap is never both. Locations are in points of the
// view's frame, origin at the lower left, scaled if the window has been resized.
//
// Lifecycle: minimising the window or losing the focus calls didEnterBackground; restoring it or
// regaining the focus calls willEnterForeground (each once per change). F11 toggles full screen.
//
// Frame pacing: the Director's interval, kept by a clock; swaps also wait for the display's
// vertical blank where the driver allows it (vsync), so frames neither tear nor run ahead.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Application;
}

namespace engine::platform::sdl {

struct RunOptions {
    Size windowSize{1024.0f, 768.0f};       // points: the view's frame, the game's visible size
    std::vector<std::string> assetFolders;  // the asset search path; empty keeps the current one
    long maxFrames = 0;                     // stop after this many frames; 0 runs until closed
};

// Runs `app` until the window closes. Returns 0, or 1 (after one log line) when SDL's video, the
// window or its GL context cannot be made.
int run(Application& app, const RunOptions& options);

}  // namespace engine::platform::sdl
