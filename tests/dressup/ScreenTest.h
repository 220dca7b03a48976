#pragma once
// The dress-up room and the photo studio on the shared game fixture (tests/support): the game is
// booted at a visible size with a new screen of one class first; helpers touch nodes and read what
// the game did. Every test starts from the shared state of a fresh run with girl 1 chosen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "tests/support/GameFixture.h"

namespace dressup_test {

class ScreenTest : public support::GameFixture {
  protected:
    void SetUp() override;

    // Boots a new game stage at `size` (with graphics, `scale` pixels a point) with a new T first;
    // returns it (null on failure).
    template <typename T>
    T* boot(engine::Size size = {1024.0f, 768.0f}, bool graphics = false, float scale = 1.0f) {
        support::BootOptions options;
        options.visibleSize = size;
        options.graphics = graphics;
        options.contentScale = scale;
        T* screen = bootInto<T>(options);
        effectsAtBoot_ = allEffects();
        return screen;
    }
    // The screen of class T in the running scene (the incoming one during a fade), or null.
    template <typename T>
    T* running() const {
        engine::Scene* scene = engine::Director::instance().runningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->children())
            if (auto* screen = dynamic_cast<T*>(child)) return screen;
        return nullptr;
    }

    shell::RecordingBridge& bridge() { return game->bridge(); }

    engine::Vec2 at(float x, float y) const { return stage().design(x, y); }  // a design point
    void tap(engine::Vec2 point) { stage().tap(point); }
    void tapNode(const engine::Node* node);  // at the centre of its screen box
    void wait(double seconds) { stage().advance(seconds); }

    // Drags the list (from inside the on-screen part of its window, holding still before the lift so
    // that it does not coast) until the node lies fully in that part; false if it cannot.
    bool scrollIntoView(const engine::ui::ScrollView* list, const engine::Node* item);

    int effectCount(const std::string& file);  // playEffect calls of that file since the screen opened
    int effectCount();                         // all playEffect calls since the screen opened
    float musicVolume() const { return engine::Audio::instance().musicVolume(); }

    // Boots a new game stage at `size` (the title screen runs).
    void bootGame(engine::Size size = {1024.0f, 768.0f}, bool graphics = false, float scale = 1.0f) {
        support::BootOptions options;
        options.visibleSize = size;
        options.graphics = graphics;
        options.contentScale = scale;
        GameFixture::bootGame(options);
    }

  private:
    int allEffects() { return int(stage().audio().callsOf("playEffect").size()); }
    int effectsAtBoot_ = 0;
};

// The screen-space box of a node anywhere in the tree (a button inside a scroll view included).
engine::Rect screenBox(const engine::Node* node);
// The part of a list's window that lies on a screen `screenHeight` points tall.
engine::Rect onScreenWindow(const engine::ui::ScrollView* list, float screenHeight);
// `inner` lies inside `outer`, give or take a hundredth of a point.
bool fitsIn(const engine::Rect& inner, const engine::Rect& outer);

}  // namespace dressup_test
