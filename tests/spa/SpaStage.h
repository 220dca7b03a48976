#pragma once
// The spa on the shared game fixture (tests/support): the game booted with a new spa first, at a
// visible size with the placeholder pack, plus helpers that touch the screen at design points and
// read what the spa did.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/Stage.h"
#include "src/screens/SPA_View.h"
#include "tests/support/GameFixture.h"

namespace spa_test {

class SpaTest : public support::GameFixture {
  protected:
    void SetUp() override;

    // Boots the spa (again) at `size`; SetUp boots it at 1024 x 768 with sound on and girl 1.
    // `assets` is the one asset folder (the placeholder pack if empty).
    void boot(engine::Size size = {1024.0f, 768.0f}, bool graphics = false, const std::string& assets = "");
    SPA_View* spa() const;                              // the running spa
    engine::Node* node(const std::string& name) const;  // by node name; fails the test if none

    // Touch 0 at design points (the stage's design mapping).
    engine::Vec2 at(float x, float y) const { return stage().design(x, y); }
    void down(engine::Vec2 point) { stage().down(0, point); }
    void move(engine::Vec2 point) { stage().move(0, point); }
    void up(engine::Vec2 point);  // lifts touch 0 and runs one frame
    void tap(engine::Vec2 point) {
        down(point);
        up(point);
    }
    void turnToPage(int page);  // taps the next arrow until the panel shows `page`

    // The recorded effect calls of one file, and the number of stopAllEffects calls.
    std::vector<engine::audio::recording::AudioCall> effects(const std::string& file);
    int effectCount() { return int(stage().audio().callsOf("playEffect").size()); }
    int stopCount() { return int(stage().audio().callsOf("stopAllEffects").size()); }
};

// The screen position a node stands at.
inline engine::Vec2 placeOf(const engine::Node* node) {
    return node->position();
}

}  // namespace spa_test
