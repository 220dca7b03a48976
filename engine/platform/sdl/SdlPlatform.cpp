#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/AssetPaths.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlView.h"

namespace engine::platform::sdl {

namespace {

// Frames owed by the clock beyond this are dropped (after a stall, a debugger stop), so that the
// game does not race through them.
constexpr double kMaxFramesBehind = 4.0;
// While the frame loop is stopped (in the background) events are awaited this long at a time.
constexpr int kBackgroundWaitMs = 100;

SdlView* currentView() {
    GLView* view = Director::instance().glView();
    return (view && !view->isOffscreen()) ? static_cast<SdlView*>(view) : nullptr;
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
        if (!options_.assetFolders.empty()) AssetPaths::set(options_.assetFolders);
        audio_.open();  // logs once and stays silent where no device opens
        Audio::instance().setBackend(&audio_);

        // The platform's order: the surface's attributes, then launching (which opens the window).
        GLContextAttributes attributes = app_.glContextAttributes();
        Size frame = options_.windowSize;
        GLView::setFactory([frame, attributes](const std::string& title) -> GLView* {
            return SdlView::create(title, frame, attributes);
        });
        Director& director = Director::instance();
        director.setDrawEveryFrame(true);
        app_.didFinishLaunching();

        int status = 0;
        if (!currentView()) {
            log("sdl: no window to show the game in");
            status = 1;
        } else {
            loop();
        }
        director.end();
        GLView::setFactory({});
        Audio::instance().setBackend(nullptr);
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
        Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        double owed = 1.0;  // the first frame at once
        long frames = 0;
        while (options_.maxFrames == 0 || frames < options_.maxFrames) {
            bool stopped = !director.isAnimating();
            if (!pumpEvents(stopped ? kBackgroundWaitMs : 0)) break;
            Uint64 now = SDL_GetPerformanceCounter();
            double interval = director.animationInterval();
            owed = std::min(owed + double(now - last) / double(ticksPerSecond) / interval, kMaxFramesBehind);
            last = now;
            if (stopped) {
                owed = 1.0;  // back from the background: one frame at once, no catching up
                continue;
            }
            if (owed >= 1.0) {
                owed -= 1.0;
                director.mainLoop();  // draws and swaps (the swap waits for vsync where there is one)
                ++frames;
            } else {
                Uint32 waitMs = Uint32((1.0 - owed) * interval * 1000.0);
                if (waitMs > 0) SDL_Delay(waitMs);
            }
        }
    }

    Application& app_;
    const RunOptions& options_;
    SdlInput input_;
    audio::sdl::SdlAudioBackend audio_;
};

}  // namespace

int run(Application& app, const RunOptions& options) {
    Session session(app, options);
    return session.run();
}

}  // namespace engine::platform::sdl
