#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlView.h"

namespace engine::platform::sdl {

namespace {

// While the frame loop is stopped (in the background) events are awaited this long at a time.
constexpr int kBackgroundWaitMs = 100;

SdlView* currentView() {
    GLView* view = Director::instance().glView();
    return (view && !view->isOffscreen()) ? static_cast<SdlView*>(view) : nullptr;
}

// Without a display SDL falls back to a driver that shows nothing (offscreen, dummy) and the game
// would run unseen; a driver asked for by name (SDL_VIDEODRIVER, as tests do) is taken as meant.
bool hasDisplay() {
    if (std::getenv("SDL_VIDEODRIVER")) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

class Session {
  public:
    Session(Application& app, const RunOptions& options) : app_(app), options_(options), input_(app) {}

    int run() {
        // Touches reach the game from SDL's finger events; SDL's make-believe finger for the mouse
        // would make each click two touches.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            log("sdl: cannot start video (%s)", SDL_GetError());
            return 1;
        }
        if (!hasDisplay()) {
            log("sdl: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)");
            SDL_Quit();
            return 1;
        }
        audio_.open();  // logs once and stays silent where no device opens

        BootOptions boot;
        boot.assetFolders = options_.assetFolders;
        boot.audio = &audio_;
        Size frame = options_.windowSize;
        boot.makeView = [frame](const std::string& title, const GLContextAttributes& attributes) -> GLView* {
            // The window and its context come after launching: the title's pictures decode on the
            // loader's workers meanwhile.
            return SdlView::createWithContextLater(title, frame, attributes);
        };
        boot.drawEveryFrame = true;
        // Pictures decode on workers as soon as a screen asks for them; a fade waits at black
        // rather than show a frame without them.
        boot.loadPicturesAhead = true;
        boot.holdFadeWhileLoading = true;
        BootResult booted = platform::boot(app_, boot);

        int status = 0;
        if (!currentView() || !booted.contextMade) {
            log("sdl: no window to show the game in");
            status = 1;
        } else {
            loop();
        }
        platform::shutdown();
        audio_.close();
        SDL_Quit();
        return status;
    }

  private:
    bool pumpEvents(int waitMs) {
        SDL_Event event;
        bool running = true;
        if (waitMs > 0 && SDL_WaitEventTimeout(&event, waitMs))
            running = input_.handle(&event, currentView());
        while (running && SDL_PollEvent(&event)) running = input_.handle(&event, currentView());
        return running;
    }

    void loop() {
        Director& director = Director::instance();
        const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
        long frames = 0;
        while (options_.maxFrames == 0 || frames < options_.maxFrames) {
            bool stopped = !director.isAnimating();
            if (!pumpEvents(stopped ? kBackgroundWaitMs : 0)) break;
            if (stopped) {
                clock_.resync();  // back from the background: one frame at once, no catching up
                continue;
            }
            double now = double(SDL_GetPerformanceCounter()) / ticksPerSecond;
            double interval = director.animationInterval();
            int steps = clock_.stepsDue(now, interval);
            if (steps == 0) {
                Uint32 waitMs = Uint32(clock_.secondsToNextStep(interval) * 1000.0);
                if (waitMs > 0) SDL_Delay(waitMs);
                continue;
            }
            // Each step draws and swaps (the swap waits for vsync where there is one).
            for (int i = 0; i < steps && (options_.maxFrames == 0 || frames < options_.maxFrames); ++i) {
                director.mainLoop();
                ++frames;
            }
        }
    }

    Application& app_;
    const RunOptions& options_;
    SdlInput input_;
    FrameClock clock_;
    audio::sdl::SdlAudioBackend audio_;
};

}  // namespace

int run(Application& app, const RunOptions& options) {
    Session session(app, options);
    return session.run();
}

}  // namespace engine::platform::sdl
