// Touch routing: scene-graph order, claims, swallowing, ids, visibility.

#include "EngineTest.h"

using namespace engine;

namespace {
// A listener that notes every call in `journal` as "<name>:<phase>", claims when `claims`, and
// only takes touches whose x lies in [minX, maxX].
struct Probe {
    std::vector<std::string>* journal;
    std::string name;
    // The tests fill these fields by position, as in {&journal, "left", true, true, 0.0f, 100.0f},
    // so their order matters.
    bool claims = true;
    bool swallows = false;
    float minX = -1e9f, maxX = 1e9f;

    TouchListener* attachTo(Node* node) const {
        TouchListener* listener = TouchListener::create();
        // The pointer and the name are copied into the closure. Most probes are temporaries, gone
        // long before a touch arrives, so capturing `this` would dangle.
        auto note = [journal = journal, name = name](const char* what, Touch* touch) {
            journal->push_back(name + ":" + what + std::to_string(touch->id));
        };
        // A copy for the same reason: onBegan reads the range and the claim after the probe itself
        // is gone.
        Probe self = *this;
        listener->onBegan = [note, self](Touch* touch) {
            // A touch out of range is turned down before it is noted, so it leaves no trace in the
            // journal. Both ends count as inside.
            if (touch->location.x < self.minX || touch->location.x > self.maxX) return false;
            note("began", touch);
            // Noted before the answer is given, so a listener that was asked but did not claim
            // still shows up in the journal.
            return self.claims;
        };
        listener->onMoved = [note](Touch* touch) { note("moved", touch); };
        listener->onEnded = [note](Touch* touch) { note("ended", touch); };
        listener->onCancelled = [note](Touch* touch) { note("cancelled", touch); };
        listener->setSwallowTouches(swallows);
        node->addTouchListener(listener);
        return listener;
    }
};

Node* child(Node* parent, const char* name, int z) {
    Node* node = Node::create();
    parent->addChild(node, z, name);
    return node;
}

using Journal = std::vector<std::string>;
}  // namespace

class TouchTest : public EngineTest {
  protected:
    TouchDispatcher& touches = TouchDispatcher::instance();
    Journal journal;
};

TEST_F(TouchTest, WhatIsDrawnOnTopIsAskedFirst) {
    Scene* scene = runScene();
    // Same z as the fixture's layer but added later, so it is drawn over it and asked before it.
    Node* second = child(scene, "layer2", 0);
    Node* n1 = child(layer(), "n1", 0);
    Node* n2 = child(layer(), "n2", -1);
    Node* n3 = child(layer(), "n3", 5);
    Node* deep = child(n1, "deep", 0);
    for (auto [node, name] : {std::pair<Node*, const char*>{layer(), "layer1"},
                              {second, "layer2"},
                              {n1, "n1"},
                              {n2, "n2"},
                              {n3, "n3"},
                              {deep, "deep"}}) {
        // None of the probes claims, so the touch goes on to every listener and the journal shows
        // the whole order.
        Probe{&journal, name, false}.attachTo(node);
    }
    // The order is the drawing order backwards. A child with z 0 or more is drawn over its parent
    // and asked before it, as "deep" is before "n1". "n2" has z -1, is drawn under its layer and
    // so comes after it.
    touches.touchesBegan(0, Vec2(5.0f, 5.0f));
    EXPECT_EQ(journal, (Journal{"layer2:began0", "n3:began0", "deep:began0", "n1:began0", "layer1:began0",
                                "n2:began0"}));
}

TEST_F(TouchTest, ASwallowingClaimKeepsTheTouchFromEveryoneAfter) {
    runScene();
    Node* below = child(layer(), "below", 0);
    Node* middle = child(layer(), "middle", 1);
    Node* top = child(layer(), "top", 2);
    Probe{&journal, "screen"}.attachTo(layer());
    Probe{&journal, "below"}.attachTo(below);
    // Claims and swallows at z 1. "top" has already claimed without swallowing, so both follow the
    // touch to its end, while "below" and "screen" are never asked.
    Probe{&journal, "middle", true, true}.attachTo(middle);
    Probe{&journal, "top", true, false}.attachTo(top);  // claims without swallowing
    touches.touchesBegan(3, Vec2(1.0f, 1.0f));
    touches.touchesMoved(3, Vec2(2.0f, 1.0f));
    touches.touchesEnded(3, Vec2(2.0f, 1.0f));
    EXPECT_EQ(journal, (Journal{"top:began3", "middle:began3", "top:moved3", "middle:moved3", "top:ended3",
                                "middle:ended3"}));
    EXPECT_EQ(touches.activeTouches(), 0);
}

TEST_F(TouchTest, OnlyListenersThatClaimedGetMovesAndEachIdIsRoutedOnItsOwn) {
    runScene();
    Node* left = child(layer(), "left", 0);
    Node* right = child(layer(), "right", 0);
    Probe{&journal, "left", true, true, 0.0f, 100.0f}.attachTo(left);
    Probe{&journal, "right", true, true, 100.0f, 200.0f}.attachTo(right);
    // Never appears in the journal: each touch begins inside a range whose probe swallows it
    // first.
    Probe{&journal, "screen", false}.attachTo(layer());
    touches.touchesBegan(1, Vec2(50.0f, 0.0f));
    touches.touchesBegan(2, Vec2(150.0f, 0.0f));
    touches.touchesMoved(2, Vec2(160.0f, 0.0f));
    touches.touchesMoved(1, Vec2(500.0f, 0.0f));  // leaving its region keeps the claim
    touches.touchesCancelled(1, Vec2(500.0f, 0.0f));
    touches.touchesEnded(2, Vec2(160.0f, 0.0f));
    touches.touchesMoved(2, Vec2(170.0f, 0.0f));  // already ended: goes nowhere
    EXPECT_EQ(journal, (Journal{"left:began1", "right:began2", "right:moved2", "left:moved1",
                                "left:cancelled1", "right:ended2"}));
}

TEST_F(TouchTest, InvisibleOrDisabledNodesTakeNothing) {
    runScene();
    Node* panel = child(layer(), "panel", 1);
    Node* inside = child(panel, "inside", 0);
    Node* faded = child(layer(), "faded", 2);
    faded->setOpacity(0);  // still hit
    Probe{&journal, "inside"}.attachTo(inside);
    // Noted but not claimed, so the touch carries on to the screen, which claims it and alone gets
    // the end.
    Probe{&journal, "faded", false}.attachTo(faded);
    TouchListener* off = Probe{&journal, "off"}.attachTo(child(layer(), "off", 3));
    off->setEnabled(false);
    Probe{&journal, "screen"}.attachTo(layer());
    // "inside" is itself still visible; its hidden parent is enough to keep the touch away.
    panel->setVisible(false);
    touches.touchesBegan(0, Vec2());
    touches.touchesEnded(0, Vec2());
    EXPECT_EQ(journal, (Journal{"faded:began0", "screen:began0", "screen:ended0"}));
}

TEST_F(TouchTest, ANodeRemovedFromTheSceneStopsGettingItsTouch) {
    runScene();
    Node* tool = child(layer(), "tool", 0);
    Probe{&journal, "tool"}.attachTo(tool);
    touches.touchesBegan(0, Vec2());
    // The touch has already been claimed, and still neither the move nor the end reaches the
    // listener, not even as a cancel.
    tool->removeFromParent();  // destroyed: its listener stays alive only in the claim
    touches.touchesMoved(0, Vec2(1.0f, 1.0f));
    touches.touchesEnded(0, Vec2(1.0f, 1.0f));
    EXPECT_EQ(journal, (Journal{"tool:began0"}));
}

TEST_F(TouchTest, QueuedTouchesArriveAtTheNextFrameWithTheirHistory) {
    runScene();
    Vec2 previous, start;
    TouchListener* listener = TouchListener::create();
    listener->onBegan = [](Touch*) { return true; };
    listener->onMoved = [&](Touch* touch) {
        previous = touch->previousLocation;
        start = touch->startLocation;
    };
    layer()->addTouchListener(listener);
    // Queued touches wait for the next frame, unlike touchesBegan, which delivers at once. Hence
    // no touch is active until frames(1).
    touches.queue(TouchDispatcher::Phase::Began, 4, Vec2(10.0f, 20.0f));
    touches.queue(TouchDispatcher::Phase::Moved, 4, Vec2(30.0f, 40.0f));
    touches.queue(TouchDispatcher::Phase::Moved, 4, Vec2(50.0f, 60.0f));
    EXPECT_EQ(touches.activeTouches(), 0);
    frames(1);
    EXPECT_EQ(touches.activeTouches(), 1);
    // The point before (50, 60) is (30, 40), so both moves were delivered one by one. Merged into
    // one, they would leave (10, 20) here.
    EXPECT_EQ(previous, Vec2(30.0f, 40.0f));
    EXPECT_EQ(start, Vec2(10.0f, 20.0f));
}
