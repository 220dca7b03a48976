// The desktop backend's input rules, driven through SdlInput's SDL-free calls (the translation of
// real SDL events is covered by the window test under Xvfb): touch ids for mouse and fingers, and
// the lifecycle moments from minimising and focus.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

namespace {

using namespace engine;
using engine::platform::sdl::SdlInput;

class CountingApp : public Application {
  public:
    bool didFinishLaunching() override { return true; }
    void didEnterBackground() override { moments.push_back("background"); }
    void willEnterForeground() override { moments.push_back("foreground"); }
    std::vector<std::string> moments;
};

class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        liveAtStart = Ref::liveObjects();
        Director& director = Director::instance();
        director.setGLView(GLView::createPlain("input", Size(1024.0f, 768.0f)));
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        TouchListener* listener = TouchListener::create();
        listener->onBegan = [this](Touch* t) { return note("began", t); };
        listener->onMoved = [this](Touch* t) { note("moved", t); };
        listener->onEnded = [this](Touch* t) { note("ended", t); };
        layer->addTouchListener(listener);
        director.runWithScene(scene);
    }
    void TearDown() override {
        Director::instance().end();
        EXPECT_EQ(Ref::liveObjects(), liveAtStart);
    }
    bool note(const char* phase, Touch* touch) {
        touches.push_back(std::string(phase) + " " + std::to_string(touch->id) + " " +
                          std::to_string(int(touch->location.x)) + "," +
                          std::to_string(int(touch->location.y)));
        return true;
    }
    // Queued touches reach the scene at the next frame's input step.
    std::vector<std::string> deliver() {
        Director::instance().mainLoop();
        std::vector<std::string> got;
        got.swap(touches);
        return got;
    }

    CountingApp app;
    SdlInput input{app};
    std::vector<std::string> touches;
    long liveAtStart = 0;
};

using Lines = std::vector<std::string>;

TEST_F(SdlInputTest, TheLeftMouseButtonIsTouchZero) {
    input.mouseMoved({5, 5});
    EXPECT_EQ(deliver(), Lines{}) << "a move without the button down is no touch";
    input.mouseDown({10, 20});
    input.mouseDown({11, 21});
    input.mouseMoved({30, 40});
    input.mouseUp({50, 60});
    input.mouseUp({51, 61});
    EXPECT_EQ(deliver(), (Lines{"began 0 10,20", "moved 0 30,40", "ended 0 50,60"}));
}

TEST_F(SdlInputTest, FingersTakeTheLowestFreeIdAndKeepItUntilTheyLift) {
    input.fingerDown(9001, {100, 100});
    input.fingerDown(-7, {200, 200});
    input.mouseDown({1, 1});
    EXPECT_EQ(deliver(), (Lines{"began 1 100,100", "began 2 200,200", "began 0 1,1"}));
    input.fingerMoved(-7, {210, 220});
    input.fingerUp(9001, {101, 102});
    input.fingerMoved(9001, {0, 0});
    input.fingerDown(42, {300, 300});
    EXPECT_EQ(deliver(), (Lines{"moved 2 210,220", "ended 1 101,102", "began 1 300,300"}));
    EXPECT_EQ(input.fingersDown(), 2);
}

// A list of `window` (lower left corner at `corner`) onto 500 points of content, opened at the top.
ui::ScrollView* addList(Vec2 corner, Size window, int z) {
    ui::ScrollView* list = ui::ScrollView::create();
    list->setContentSize(window);
    list->setInnerContainerSize(Size(window.width, 500.0f));
    list->setPosition(corner);
    Director::instance().runningScene()->addChild(list, z, "list");
    return list;
}

TEST_F(SdlInputTest, TheWheelScrollsTheListDrawnOnTopUnderThePointerWithinItsEnds) {
    ui::ScrollView* below = addList({100, 100}, {200, 100}, 1);  // x 100..300, y 100..200
    ui::ScrollView* above = addList({250, 150}, {200, 100}, 2);  // x 250..450, y 150..250
    const float top = below->minOffsetY();
    ASSERT_EQ(top, -400.0f);
    struct Turn {
        Vec2 at;
        float notchesAway;
        float belowY, aboveY;  // the inner containers' offsets after it
    } turns[] = {
        {{150, 150}, -1.0f, top + 40.0f, top},     // towards the user: further down the list
        {{150, 150}, 1.0f, top, top},              // and back
        {{150, 150}, 3.0f, top, top},              // past the top: it stays at the top
        {{275, 175}, -2.0f, top, top + 80.0f},     // where both lie: the one drawn on top
        {{50, 50}, -1.0f, top, top + 80.0f},       // outside every list: nothing
        {{150, 150}, -100.0f, 0.0f, top + 80.0f},  // far past the bottom: it stops there
    };
    int n = 0;
    for (const Turn& turn : turns) {
        input.mouseWheel(turn.at, turn.notchesAway);
        EXPECT_EQ(below->innerContainerPosition().y, turn.belowY) << "turn " << n;
        EXPECT_EQ(above->innerContainerPosition().y, turn.aboveY) << "turn " << n;
        ++n;
    }
    EXPECT_EQ(deliver(), Lines{}) << "the wheel is no touch";
    above->setVisible(false);
    input.mouseWheel({275, 175}, 1.0f);
    EXPECT_EQ(below->innerContainerPosition().y, -40.0f)
        << "a hidden list takes no wheel: the one below does";
    EXPECT_EQ(above->innerContainerPosition().y, top + 80.0f);
}

TEST_F(SdlInputTest, MinimiseAndFocusLossAreOneBackgroundEach) {
    struct Step {
        void (SdlInput::*call)();
        std::vector<std::string> after;  // all moments so far
    } steps[] = {
        {&SdlInput::focusLost, {"background"}},
        {&SdlInput::windowMinimised, {"background"}},
        {&SdlInput::focusGained, {"background"}},  // still minimised
        {&SdlInput::windowRestored, {"background", "foreground"}},
        {&SdlInput::focusGained, {"background", "foreground"}},
        {&SdlInput::focusLost, {"background", "foreground", "background"}},
        {&SdlInput::focusGained, {"background", "foreground", "background", "foreground"}},
    };
    int n = 0;
    for (const Step& step : steps) {
        (input.*step.call)();
        EXPECT_EQ(app.moments, step.after) << "after step " << n;
        ++n;
    }
}

}  // namespace
