// Touch ids for fingers, the mouse as touch 0 with its echo window, and the lifecycle moments once
// per change: what reaches a scene's listener at the next frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;
using namespace engine::platform;
using Lines = std::vector<std::string>;

// Every test here runs against one scene whose single layer records each touch as a text line. A
// test feeds a pointer source directly, calls deliver() to run a frame, and compares the lines, so
// order, ids and positions are checked together.
class TouchesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Counted before the view and scene exist, so that TearDown can demand the same number
        // again.
        liveAtStart = Ref::liveObjects();
        Director& director = Director::instance();
        director.setGLView(GLView::createPlain("touches", Size(1024.0f, 768.0f)));
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        TouchListener* listener = TouchListener::create();
        listener->onBegan = [this](Touch* t) { return note("began", t); };
        listener->onMoved = [this](Touch* t) { note("moved", t); };
        listener->onEnded = [this](Touch* t) { note("ended", t); };
        listener->onCancelled = [this](Touch* t) { note("cancelled", t); };
        layer->addTouchListener(listener);
        director.runWithScene(scene);
    }
    void TearDown() override {
        // The director ends before the count is compared, because the scene it is running still
        // holds live objects until then.
        Director::instance().end();
        EXPECT_EQ(Ref::liveObjects(), liveAtStart);
    }
    bool note(const char* phase, Touch* touch) {
        // int() cuts the coordinates to whole numbers, so a touch at 10.0, 20.0 with id 0 reads
        // "began 0 10,20".
        touches.push_back(std::string(phase) + " " + std::to_string(touch->id) + " " +
                          std::to_string(int(touch->location.x)) + "," +
                          std::to_string(int(touch->location.y)));
        return true;
    }
    // The swap empties the record, so each call returns only what arrived since the one before.
    Lines deliver() {
        Director::instance().mainLoop();
        Lines got;
        got.swap(touches);
        return got;
    }

    Lines touches;
    long liveAtStart = 0;
};

TEST_F(TouchesTest, EachPointerTakesTheLowestFreeIdFromTheFirstAndKeepsItUntilItLifts) {
    // Android numbers its pointers 0, 1, 2... and has no mouse: its first id is 0.
    TouchIds fingers(0);
    EXPECT_EQ(fingers.down(7, {10, 10}), 0);
    EXPECT_EQ(fingers.down(3, {20, 20}), 1);
    EXPECT_EQ(fingers.down(7, {11, 11}), -1) << "a second down of a pointer already down is nothing";
    EXPECT_EQ(fingers.moved(3, {21, 22}), 1);
    EXPECT_EQ(fingers.up(7, {12, 12}), 0);
    EXPECT_EQ(fingers.moved(7, {13, 13}), -1) << "a lifted pointer moves nothing";
    // Id 0 came free when pointer 7 lifted, while pointer 3 still holds 1. A negative pointer
    // number is a valid key; -1 means "no touch" only as a result.
    EXPECT_EQ(fingers.down(-5, {30, 30}), 0) << "the freed id is the lowest again";
    EXPECT_EQ(fingers.cancelled(3, {40, 40}), 1);
    EXPECT_EQ(fingers.cancelled(3, {40, 40}), -1);
    EXPECT_EQ(fingers.count(), 1);
    EXPECT_EQ(fingers.idOf(-5), 0);
    EXPECT_EQ(fingers.idOf(3), -1);
    // Nine calls give six lines: the three that returned -1 queued nothing.
    EXPECT_EQ(deliver(), (Lines{"began 0 10,10", "began 1 20,20", "moved 1 21,22", "ended 0 12,12",
                                "began 0 30,30", "cancelled 1 40,40"}));
}

TEST_F(TouchesTest, BesideAMouseFingersStartAtOne) {
    TouchIds fingers(MouseAsTouch::kTouchId + 1);
    MouseAsTouch mouse;
    // These pointer numbers do not fit in 32 bits.
    fingers.down(900000000001LL, {1, 1});
    mouse.down({2, 2});
    // The mouse's press in between uses up none of the fingers' ids, so this finger gets 2.
    fingers.down(900000000002LL, {3, 3});
    EXPECT_EQ(deliver(), (Lines{"began 1 1,1", "began 0 2,2", "began 2 3,3"}));
}

TEST_F(TouchesTest, TheMouseIsTouchZeroWhileItsButtonIsDown) {
    MouseAsTouch mouse;
    mouse.moved({5, 5});
    mouse.up({6, 6});
    EXPECT_EQ(deliver(), Lines{}) << "no button down: no touch";
    mouse.down({10, 20});
    // A second press while the button is down is ignored and does not move the touch to 11,21.
    mouse.down({11, 21});
    mouse.moved({30, 40});
    mouse.up({50, 60});
    mouse.moved({70, 80});
    EXPECT_EQ(deliver(), (Lines{"began 0 10,20", "moved 0 30,40", "ended 0 50,60"}));
    EXPECT_FALSE(mouse.isDown());
}

TEST_F(TouchesTest, MouseEventsJustAfterAFingerAreEchoesAndDropped) {
    MouseAsTouch mouse(0.8);
    mouse.fingerSeen(100.0);
    mouse.down({1, 1}, 100.1);
    mouse.up({1, 1}, 100.2);
    // This press has no release. If it counted as held, the press at 100.81 would be ignored as a
    // repeat.
    mouse.down({2, 2}, 100.79);
    EXPECT_EQ(deliver(), Lines{}) << "within 0.8 s of a finger";
    // The finger was seen at 100.0, so the window closes at 100.8 and this press is a real one.
    mouse.down({3, 3}, 100.81);
    mouse.up({4, 4}, 101.0);
    EXPECT_EQ(deliver(), (Lines{"began 0 3,3", "ended 0 4,4"}));
}

class MomentsApp : public Application {
  public:
    bool didFinishLaunching() override { return true; }
    void didEnterBackground() override { moments.push_back("background"); }
    void willEnterForeground() override { moments.push_back("foreground"); }
    Lines moments;
};

TEST(LifecycleTest, EachMomentOncePerChange) {
    MomentsApp app;
    Lifecycle lifecycle(app);
    // The steps share one Lifecycle, so their order matters: `called` depends on the state the
    // step before left.
    struct Step {
        bool toBackground;
        bool called;
    } steps[] = {
        {false, false},  // a resume before any pause (Android resumes once at start)
        {true, true},   {true, false}, {false, true}, {false, false}, {true, true},
    };
    for (const Step& step : steps) {
        bool called = step.toBackground ? lifecycle.enterBackground() : lifecycle.enterForeground();
        EXPECT_EQ(called, step.called);
        // The state must match the step even when no moment was called.
        EXPECT_EQ(lifecycle.isInBackground(), step.toBackground);
    }
    EXPECT_EQ(app.moments, (Lines{"background", "foreground", "background"}));
}

}  // namespace
