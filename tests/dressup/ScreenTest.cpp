/*
 * Turns nodes into places on the screen and plays touches there, so that the tests drive the game
 * as a finger would. A tap goes to the centre of a node's box, while a scroll is a run of drags,
 * each measured afresh from where the node now lies. Sounds are read from the stage's log, and
 * entries from before the count noted at boot are left out.
 */
#include "tests/dressup/ScreenTest.h"

#include <algorithm>
#include <cmath>

#include "src/shell/GameState.h"

namespace dressup_test {

void ScreenTest::SetUp() {
    GameFixture::SetUp();
    // Set after the base set-up, which therefore cannot override it.
    Char_Select = 1;
}

engine::Rect screenBox(const engine::Node* node) {
    engine::Size size = node->contentSize();
    return node->nodeToWorldTransform().applyToRect(engine::Rect(0.0f, 0.0f, size.width, size.height));
}

engine::Rect onScreenWindow(const engine::ui::ScrollView* list, float screenHeight) {
    engine::Rect window = list->windowRect();
    float bottom = std::max(window.minY(), 0.0f);
    float top = std::min(window.maxY(), screenHeight);
    // A window wholly off the screen gives height 0, not a negative one.
    return {window.minX(), bottom, window.size.width, std::max(0.0f, top - bottom)};
}

bool fitsIn(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.01f;
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

bool ScreenTest::scrollIntoView(const engine::ui::ScrollView* list, const engine::Node* item) {
    constexpr float kMargin = 4.0f;  // points kept from the window's edges when dragging
    constexpr int kMovesPerDrag = 12;
    constexpr int kStillFrames = 10;  // more than the scroll view's 0.1 s speed window
    float screenHeight = stage().visibleSize().height;
    for (int drag = 0; drag < 40; ++drag) {
        engine::Rect window = onScreenWindow(list, screenHeight);
        engine::Rect box = screenBox(item);
        if (fitsIn(box, window)) return true;
        // The longest drag that keeps both ends inside the margins.
        float reach = window.size.height - 2.0f * kMargin;
        // A node above the window needs a downward, negative drag: with the window's top at 768
        // and the node's at 900 it is 768 - 900 - 4 = -136.
        float wanted = box.maxY() > window.maxY() ? window.maxY() - box.maxY() - kMargin
                                                  : window.minY() - box.minY() + kMargin;
        // A drag shorter than the scroll threshold scrolls nothing: go a little further instead.
        float shortest = engine::ui::ScrollView::kScrollThreshold + 2.0f;
        if (std::fabs(wanted) < shortest) wanted = std::copysign(shortest, wanted);
        float distance = std::clamp(wanted, -reach, reach);
        float x = window.minX() + 5.0f;  // the window's left edge, clear of most buttons
        // Starts at the edge the drag leads away from, so that even a full reach ends inside the
        // window.
        float startY = distance < 0.0f ? window.maxY() - kMargin : window.minY() + kMargin;
        stage().down(0, {x, startY});
        stage().step(1);
        for (int i = 1; i <= kMovesPerDrag; ++i) {
            stage().move(0, {x, startY + distance * float(i) / float(kMovesPerDrag)});
            stage().step(1);
        }
        for (int i = 0; i < kStillFrames; ++i) {
            stage().move(0, {x, startY + distance});
            stage().step(1);
        }
        stage().up(0, {x, startY + distance});
        wait(0.5);  // any bounce settles
    }
    // The loop checks only before a drag, so the result of the last one is checked here.
    return fitsIn(screenBox(item), onScreenWindow(list, screenHeight));
}

void ScreenTest::tapNode(const engine::Node* node) {
    engine::Rect box = screenBox(node);
    tap({box.midX(), box.midY()});
}

int ScreenTest::effectCount(const std::string& file) {
    int count = 0;
    const auto calls = stage().audio().callsOf("playEffect");
    for (size_t i = size_t(effectsAtBoot_); i < calls.size(); ++i)
        if (calls[i].file == file) ++count;
    return count;
}

int ScreenTest::effectCount() {
    return allEffects() - effectsAtBoot_;
}

}  // namespace dressup_test
