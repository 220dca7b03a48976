#pragma once
// What every screen of the game shares: the design space, the screen and scene factories, the
// creation-step outline, touch wiring with the position log, hit tests in a fixed order, the tap
// bounce, frame animations, the sound rule and the fade switch. Screens derive from Screen and
// call these helpers; none of them copies the conventions.
//
// Design space: layout numbers are design points (X, Y) in a 1024 x 768 frame, origin bottom left,
// placed at (X * sx, Y * sy) in screen points.

#include <functional>
#include <initializer_list>
#include <new>
#include <string>

#include "engine/Engine.h"
#include "src/shell/PickWait.h"
#include "src/shell/ScreenWait.h"

namespace shell {

// How a sprite is scaled to the design space.
enum class Scale {
    Design,   // (sx, sy): pictures drawn for 1024 x 768 fill any screen
    Uniform,  // (sx + sy) / 2 on both axes
    Double,   // (2 sx, 2 sy)
    None,     // 1, 1
};

class Screen : public engine::Layer {
  public:
    // Touch handlers; the listener registered by registerTouches() calls them.
    virtual bool onTouchBegan(engine::Touch* touch) { return true; }
    virtual void onTouchMoved(engine::Touch* touch) { logTouchMove(touch); }
    virtual void onTouchEnded(engine::Touch* touch) {}
    virtual void onTouchCancelled(engine::Touch* touch) {}
    // "Save this picture" (src/shell/Picture.h): hands this screen's picture to the bridge. Only
    // the photo studio takes pictures; the others answer false and do nothing.
    virtual bool savePicture() { return false; }
    // The platform's back key: a screen with a home button goes where it goes (the activity
    // screens go back to the map, as their menu button does). False: no way back here (the title),
    // the platform leaves the app.
    virtual bool onBackKey() { return false; }
    // A pick's new look waits for its pictures (showPicked).
    bool isPickWaiting() const { return picks_.isWaiting(); }

    engine::Size visibleSize;  // read once at creation
    float sx = 0.0f;           // visibleSize.width / 1024
    float sy = 0.0f;           // visibleSize.height / 768

  protected:
    // Reads the visible size, sets sx and sy and logs "WIDTH==%f" and "HEIGHT==%f".
    void readDesignSpace();

    engine::Vec2 designPoint(float x, float y) const { return {x * sx, y * sy}; }
    engine::Vec2 screenCentre() const { return {visibleSize.width / 2.0f, visibleSize.height / 2.0f}; }
    float uniformScale() const { return (sx + sy) / 2.0f; }
    void applyScale(engine::Node* node, Scale scale) const;

    // A sprite of `picture`, named `name` (the member's name, as dumps show it), scaled and placed at
    // the design point, added to `parent` (this screen if null) with z `z`.
    engine::Sprite* addSprite(const std::string& name, const std::string& picture, engine::Vec2 design,
                              Scale scale = Scale::Design, int z = 0, engine::Node* parent = nullptr);
    // A full-screen picture placed at the centre of the visible area (not a design point, so that
    // it stays exactly centred at every size), otherwise as addSprite.
    engine::Sprite* addBackground(const std::string& name, const std::string& picture,
                                  Scale scale = Scale::Design, int z = 0);

    // Registers the one touch listener on this layer (scene-graph priority). The title screen binds
    // began/moved/ended and swallows; the others bind all four and do not swallow.
    void registerTouches(bool swallow, bool bindCancelled = true);
    // "POSX====%3.0f,POSY====%3.0f" with the touch location.
    void logTouchMove(engine::Touch* touch) const;

    // The sprite's bounding box (as drawn, in this layer's coordinates) contains the point.
    static bool hits(const engine::Node* node, engine::Vec2 point);
    // Index of the first node in test order whose box contains the point, or -1.
    static int firstHit(std::initializer_list<const engine::Node*> testOrder, engine::Vec2 point);

    // Scale to 0.9 of the design scale over 0.1 s, then back over 0.2 s.
    void tapBounce(engine::Node* node) const;
    // Frames 1..count of the printf pattern (e.g. "Level_BG_%d.png"), `delay` seconds each, for ever.
    static void runFrameAnimation(engine::Sprite* sprite, const char* pattern, int count, float delay);

    // A pick's new look: `change` runs once the pictures it shows are on the device, in the order
    // picked (src/shell/PickWait.h); the tap's sound and shared state are set before, at once.
    void showPicked(std::initializer_list<std::string> pictures, std::function<void()> change) {
        picks_.show(*this, pictures, std::move(change));
    }

  private:
    PickWait picks_;
};

// The sound rule: an effect plays only while MUSIC is 1, once, pitch 1.0, pan 0.0, gain 1.0.
void playEffect(const char* file);
// Sound on: music volume 1.0 and MUSIC 1; off: volume 0.0 and MUSIC 0. The music keeps running.
void setSoundOn(bool on);

// printf-style picture name, e.g. picture("Use_Dress_%d.png", 5).
std::string picture(const char* pattern, int number);

// Screen factory: allocates the screen, runs its creation step; autoreleased, or null on failure.
template <typename T>
T* createScreen() {
    T* screen = new (std::nothrow) T();
    if (screen && screen->init()) return engine::autoreleased(screen);
    if (screen) screen->release();
    return nullptr;
}

// Scene factory: a new scene holding one new screen. A screen whose creation step failed leaves
// the scene empty, so a switch still ends on a (black) scene instead of on nothing.
template <typename T>
engine::Scene* createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (T* screen = createScreen<T>()) scene->addChild(screen);
    return scene;
}

// The fade switch: a new scene of T replaces the running one inside the 1-second fade. While T's
// asset files are still on their way the fade waits at black with a progress indicator, and T is
// made once they are there (src/shell/ScreenWait.h).
template <typename T>
void switchTo() {
    fadeToScreen(T::kScreenName, &T::createScene);
}

}  // namespace shell
