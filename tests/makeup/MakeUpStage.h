#pragma once
// The make-up room on the shared game fixture (tests/support): the game booted with a new make-up
// room first, at a visible size with the placeholder pack (optionally with the real GLES2 renderer
// on Mesa for pixel reads), and helpers that play the room as a child would: tap a category,
// scroll a list until an item can be reached and tap it, touch and drag on the face.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/Stage.h"
#include "src/screens/MakeUp_View.h"
#include "tests/support/Colors.h"
#include "tests/support/GameFixture.h"

namespace engine::platform::headless {
class HeadlessView;
}

namespace makeup_test {

// Category numbers of the bar, as the game numbers them.
enum Category { kBlush = 1, kEyeball, kEyeshadow, kEyebrow, kMascara, kLips, kHair, kEarring };

// Playing the room on any stage as a child would, screen points throughout.
// Scrolls `list` with a finger until `button` lies wholly inside the on-screen part of its window,
// then taps its centre. False if no scrolling brings it there.
bool scrollToAndTap(engine::testing::Stage& stage, engine::ui::ScrollView* list, engine::Node* button);
// Taps category k (1..8), then item n (1..10) of its list, scrolling both as needed.
bool pickItem(engine::testing::Stage& stage, MakeUp_View* room, int k, int n);
// Down at `from`, `moves` evenly spaced moves to `to`, up at `to`, one frame after each.
void paint(engine::testing::Stage& stage, engine::Vec2 from, engine::Vec2 to, int moves);

class MakeUpTest : public support::GameFixture {
  protected:
    void SetUp() override;

    // Boots the room (again) at `size`; SetUp boots it at 1024 x 768, logic only, sound on, girl 1,
    // every choice 0.
    void boot(engine::Size size = {1024.0f, 768.0f}, bool graphics = false);
    // Boots from `folder` instead of the pack; its log lines about `brokenFile` are expected.
    void bootFrom(const std::string& folder, const std::string& brokenFile, bool graphics);
    MakeUp_View* room() const;                          // the running make-up room
    engine::Node* node(const std::string& name) const;  // by node name; fails the test if none

    engine::Vec2 at(float x, float y) const { return stage().design(x, y); }  // design to screen

    // Taps the category button, scrolling the bar until it can be reached.
    void tapCategory(int k);
    // Taps item n of the list of category k (tapping the category first), scrolling as needed.
    void pickItem(int k, int n);

    // Touch 0 on the face (screen points); each event is followed by one frame.
    void down(engine::Vec2 point, int id = 0);
    void move(engine::Vec2 point, int id = 0);
    void up(engine::Vec2 point, int id = 0);
    void paint(engine::Vec2 from, engine::Vec2 to, int moves) {
        makeup_test::paint(stage(), from, to, moves);
    }

    int effectCount(const std::string& file);

    // --- pixels (graphics boots only) ---
    engine::platform::headless::HeadlessView& view() const;
    struct Frame {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;          // top row first
        engine::Color4B at(int x, int y) const;  // screen point, origin bottom left
    };
    Frame drawFrame();      // the room as drawn now
    Frame canvasContent();  // the canvas texture, origin bottom left like the screen

  private:
    std::string assetFolder_ = LAGUNELLA_PACK_DIR;
};

// A picture of the placeholder pack, decoded, and where it lies on screen when centred on a design
// point at 1024 x 768 (scale 1, one texel per screen point).
struct PlacedPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // top row first
    engine::Vec2 centre;             // screen points

    static PlacedPicture load(const std::string& name, engine::Vec2 centre);
    // The picture's texel under a screen point; alpha 0 outside the picture.
    engine::Color4B under(int x, int y) const;
    // Whether every texel in the square of `radius` around the screen point has at least
    // `minAlpha`: a point well inside what the picture shows, away from its edges.
    bool showsAround(int x, int y, int radius, int minAlpha) const;
    // The lowest and the highest screen row that hold such a point; -1, -1 if none does.
    std::pair<int, int> shownRows(int radius, int minAlpha) const;
};

// A test name for a visible size: "1024x768".
std::string sizeName(const ::testing::TestParamInfo<engine::Size>& info);

// Whether two colours differ by at most `tolerance` in red, green and blue (what the screen
// shows; the alpha left in the screen's framebuffer is not seen).
bool near(engine::Color4B a, engine::Color4B b, int tolerance);
// `top` (straight alpha) drawn over the opaque colour `below`.
engine::Color4B over(engine::Color4B top, engine::Color4B below);

}  // namespace makeup_test
