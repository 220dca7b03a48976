#pragma once
// The application object the game derives from. The platform backend calls it at four moments:
// for the GL context attributes (before it makes the GL surface), when launching has finished,
// when the app goes to the background and when it comes back; and, where the platform has one,
// when its back key is pressed.

namespace engine {

// Bits per channel of the GL surface; defaults are what the game asks for.
struct GLContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

class Application {
  public:
    Application();  // becomes the one instance()
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* instance();  // the one made last, while it lives; null after

    virtual GLContextAttributes glContextAttributes() { return {}; }
    virtual bool didFinishLaunching() = 0;  // set up the view, run the first scene
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    // The platform's back key (Android): true when the game took it, false to let the platform
    // leave the app (the default: a game without a way back).
    virtual bool didPressBack() { return false; }
};

}  // namespace engine
