// The frame loop and the fade between scenes.

#include <cmath>
#include <vector>

#include "EngineTest.h"

using namespace engine;

namespace {
// A scene that says when it is destroyed.
class ProbeScene : public Scene {
  public:
    static ProbeScene* make(bool* destroyed) {
        auto* scene = new ProbeScene;
        scene->init();
        scene->destroyed_ = destroyed;
        return autoreleased(scene);
    }

  protected:
    ~ProbeScene() override {
        if (destroyed_) *destroyed_ = true;
    }

  private:
    bool* destroyed_ = nullptr;
};

// A listener on `node` that claims every touch and counts them.
void countTouches(Node* node, int* began) {
    TouchListener* listener = TouchListener::create();
    listener->onBegan = [began](Touch*) {
        ++*began;
        return true;
    };
    node->addTouchListener(listener);
}

// The black a drawn frame's commands give: what its colour scale takes away, or the alpha of the
// solid quad drawn over everything; -1 if neither.
int blackDrawn(const std::vector<RenderCommand>& commands) {
    for (const RenderCommand& command : commands) {
        if (command.type == RenderCommand::Type::ColourScale)
            return int(std::lround((1.0f - command.scale) * 255.0f));
    }
    if (!commands.empty() && commands.back().type == RenderCommand::Type::Quad && !commands.back().texture)
        return commands.back().quad[0].color.a;
    return -1;
}
}  // namespace

class DirectorTest : public EngineTest {};

TEST_F(DirectorTest, AReplaceFadesThroughBlackForOneSecond) {
    bool oldGone = false;
    ProbeScene* title = ProbeScene::make(&oldGone);
    Director& director = Director::instance();
    director.runWithScene(title);
    frames(1);
    Scene* next = Scene::create();
    director.replaceScene(next);
    EXPECT_TRUE(director.isFading());
    EXPECT_EQ(director.runningScene(), next);
    EXPECT_EQ(director.shownScene(), title);
    frames(15);
    EXPECT_NEAR(director.fadeOpacity(), 128, 1);  // half covered at 0.25 s
    frames(14);
    EXPECT_EQ(director.shownScene(), title);  // 29 frames
    frames(1);
    EXPECT_EQ(director.shownScene(), next);  // exchanged at 0.5 s
    EXPECT_EQ(director.fadeOpacity(), 255);
    frames(29);
    EXPECT_TRUE(director.isFading());
    EXPECT_FALSE(oldGone);
    frames(1);
    EXPECT_FALSE(director.isFading());
    EXPECT_EQ(director.fadeOpacity(), 0);
    EXPECT_TRUE(oldGone);  // released after the second
}

// The black rises evenly over the first half and lifts evenly over the second: its opacity, and
// the black drawn (the scene's colours scaled; at full black nothing, the device's clear being
// the frame), at points through the fade (frames of 1/60 s).
TEST_F(DirectorTest, TheBlackRisesAndLiftsEvenlyThroughTheFade) {
    struct Moment {
        int frames;   // since the replace
        int opacity;  // of 255
    };
    const Moment moments[] = {
        {6, 51},    // 0.1 s: a fifth covered
        {15, 128},  // 0.25 s: half covered
        {30, 255},  // 0.5 s: the exchange, fully black
        {36, 204},  // 0.6 s: a fifth lifted
        {45, 128},  // 0.75 s: half lifted
        {54, 51},   // 0.9 s: four fifths lifted
    };
    RecordingDevice device;
    Director& director = Director::instance();
    director.renderer().setDevice(&device);
    director.runWithScene(Scene::create());
    frames(1);
    director.replaceScene(Scene::create());
    int done = 0;
    for (const Moment& moment : moments) {
        frames(moment.frames - done);
        done = moment.frames;
        EXPECT_NEAR(director.fadeOpacity(), moment.opacity, 1) << "after " << moment.frames << " frames";
        device.commands.clear();
        director.drawFrame();
        if (moment.opacity == 255) {
            EXPECT_TRUE(device.commands.empty()) << "after " << moment.frames << " frames: the clear alone";
        } else {
            EXPECT_NEAR(blackDrawn(device.commands), moment.opacity, 1)
                << "after " << moment.frames << " frames";
        }
    }
}

TEST_F(DirectorTest, NoTouchReachesEitherSceneDuringTheFade) {
    Director& director = Director::instance();
    Scene* first = Scene::create();
    int firstTouches = 0, secondTouches = 0;
    countTouches(first, &firstTouches);
    director.runWithScene(first);
    frames(1);
    Scene* second = Scene::create();
    countTouches(second, &secondTouches);
    TouchDispatcher& touches = TouchDispatcher::instance();
    touches.touchesBegan(0, Vec2(10.0f, 10.0f));  // held across the switch
    director.replaceScene(second);
    EXPECT_EQ(touches.activeTouches(), 0);
    for (int frame = 1; frame <= 60; ++frame) {
        touches.touchesBegan(1, Vec2(20.0f, 20.0f));
        touches.touchesEnded(1, Vec2(20.0f, 20.0f));
        frames(1);
    }
    EXPECT_EQ(firstTouches, 1);
    EXPECT_EQ(secondTouches, 0);
    touches.touchesBegan(1, Vec2(20.0f, 20.0f));
    EXPECT_EQ(secondTouches, 1);
}

TEST_F(DirectorTest, AReplaceDuringAFadeWaitsAndTheLatestSceneWins) {
    Director& director = Director::instance();
    bool firstGone = false, secondGone = false, skippedGone = false;
    director.runWithScene(ProbeScene::make(&firstGone));
    frames(1);
    ProbeScene* second = ProbeScene::make(&secondGone);
    director.replaceScene(second);
    frames(10);
    director.replaceScene(ProbeScene::make(&skippedGone));
    frames(40);
    Scene* last = Scene::create();
    EXPECT_FALSE(skippedGone);
    director.replaceScene(last);  // replaces the waiting one while the first fade still runs
    EXPECT_TRUE(skippedGone);
    frames(10);
    EXPECT_TRUE(firstGone);
    EXPECT_TRUE(director.isFading());  // the second fade began at once
    EXPECT_EQ(director.runningScene(), last);
    frames(60);
    EXPECT_FALSE(director.isFading());
    EXPECT_TRUE(secondGone);
    EXPECT_EQ(director.shownScene(), last);
}

TEST_F(DirectorTest, TheOldSceneKeepsRunningItsActionsWhileItFadesOut) {
    Director& director = Director::instance();
    Scene* first = Scene::create();
    Node* button = Node::create();
    first->addChild(button);
    director.runWithScene(first);
    button->runAction(ScaleTo::create(0.3, 0.5f));
    director.replaceScene(Scene::create());
    frames(18);
    EXPECT_FLOAT_EQ(button->scaleX(), 0.5f);
}

// Half way into the black, a scene whose blends allow it is drawn with its colours scaled by what
// the black lets through (the command first in the list, the scene's quad unchanged). One with an
// additive picture, whose sums would saturate differently when scaled, gets the black quad over it,
// and so does one whose drawing already went out in part (its colours were not scaled).
TEST_F(DirectorTest, DrawingShowsTheSceneAndTheFadesBlack) {
    struct Flushing : Node {
        void draw(Renderer& renderer, const Transform&, int) override { renderer.flush(); }
    };
    struct Case {
        const char* name;
        BlendFunc blend;  // of the scene's one sprite
        bool flushes;     // a node after it carries out the queue while it is drawn
        bool scaled;
    };
    const Case cases[] = {{"straight alpha", BlendFunc::alphaStraight(), false, true},
                          {"additive", BlendFunc::additive(), false, false},
                          {"carried out while drawn", BlendFunc::alphaStraight(), true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDevice device;
        Director& director = Director::instance();
        director.renderer().setDevice(&device);
        AssetFolder assets;
        assets.writePngHeader("bg.png", 1024, 768);
        Scene* first = Scene::create();
        Sprite* picture = Sprite::create("bg.png");
        picture->setBlendFunc(c.blend);
        first->addChild(picture);
        if (c.flushes) {
            auto* flushing = new Flushing;
            first->addChild(flushing);
            flushing->release();
        }
        director.runWithScene(first);
        frames(3);
        EXPECT_EQ(device.frames, 0);  // headless: nothing is drawn unless asked
        director.requestDraw();
        frames(1);
        ASSERT_EQ(device.commands.size(), 1u);
        EXPECT_NE(device.commands[0].texture, nullptr);
        director.replaceScene(Scene::create());
        frames(15);
        device.commands.clear();
        director.drawFrame();
        ASSERT_EQ(device.commands.size(), 2u);
        EXPECT_EQ(device.frames, 2);
        if (c.scaled) {
            EXPECT_EQ(device.commands[0].type, RenderCommand::Type::ColourScale);
            EXPECT_NEAR(device.commands[0].scale, 127.0f / 255.0f, 1.5f / 255.0f);
            EXPECT_EQ(device.commands[1].type, RenderCommand::Type::Quad);
            EXPECT_NE(device.commands[1].texture, nullptr);
            EXPECT_EQ(device.commands[1].quad[0].color, (Color4B{255, 255, 255, 255}))
                << "not darkened itself";
        } else {
            const RenderCommand& black = device.commands[1];
            EXPECT_EQ(black.texture, nullptr);
            EXPECT_EQ(black.quad[0].color.r, 0);
            EXPECT_NEAR(black.quad[0].color.a, 128, 1);
            EXPECT_FLOAT_EQ(black.quad[3].x, 1024.0f);
            EXPECT_FLOAT_EQ(black.quad[3].y, 768.0f);
        }
        frames(45);
        device.commands.clear();
        director.drawFrame();
        EXPECT_EQ(blackDrawn(device.commands), -1) << "no black once the fade is over";
        director.renderer().setDevice(nullptr);
        director.end();
        director.setGLView(GLView::createPlain("test", Size(1024.0f, 768.0f)));
    }
}

// The driver's first-use compiles run one a drawn frame, after the first frame is shown (start-up
// waits for that one) and never while a fade runs, where they would lengthen a switch's frames.
TEST_F(DirectorTest, WarmingUpTheDriverWaitsForTheFirstFrameAndForEveryFade) {
    struct WarmingDevice : RecordingDevice {
        int warmUps = 0;
        bool warmUp() override {
            ++warmUps;
            return true;
        }
    };
    WarmingDevice device;
    Director& director = Director::instance();
    director.renderer().setDevice(&device);
    director.runWithScene(Scene::create());
    director.drawFrame();
    EXPECT_EQ(device.warmUps, 0) << "the first frame";
    director.drawFrame();
    director.drawFrame();
    EXPECT_EQ(device.warmUps, 2);
    director.replaceScene(Scene::create());
    for (int i = 0; i < 59; ++i) {
        frames(1);
        director.drawFrame();
    }
    EXPECT_TRUE(director.isFading());
    EXPECT_EQ(device.warmUps, 2) << "none in the fade";
    frames(1);
    director.drawFrame();
    EXPECT_FALSE(director.isFading());
    EXPECT_EQ(device.warmUps, 3);
}

TEST_F(DirectorTest, AStoppedLoopRunsNothingUntilStarted) {
    Director& director = Director::instance();
    runScene();
    Node* node = Node::create();
    layer()->addChild(node);
    node->runAction(MoveBy::create(1.0, Vec2(60.0f, 0.0f)));
    frames(10);
    director.stopAnimation();
    frames(100);
    EXPECT_EQ(director.frameIndex(), 10);
    EXPECT_NEAR(node->position().x, 10.0f, 1e-3f);
    director.startAnimation();
    frames(50);
    EXPECT_NEAR(node->position().x, 60.0f, 1e-3f);
    EXPECT_NEAR(director.time(), 1.0, 1e-9);
}

TEST_F(DirectorTest, UpdateRunsEachFrameForNodesThatAskedAfterTheActions) {
    struct Ticker : Node {
        std::vector<float> seen;
        void update(float dt) override { seen.push_back(position().x + dt * 0.0f); }
    };
    runScene();
    auto* ticker = new Ticker;
    layer()->addChild(ticker);
    ticker->release();
    ticker->scheduleUpdate();
    ticker->runAction(MoveBy::create(2.0 / 60.0, Vec2(2.0f, 0.0f)));
    frames(3);
    EXPECT_EQ(ticker->seen, (std::vector<float>{1.0f, 2.0f, 2.0f}));
    ticker->unscheduleUpdate();
    frames(3);
    EXPECT_EQ(ticker->seen.size(), 3u);
}

TEST_F(DirectorTest, AViewComesFromThePlatformsFactoryOrIsAPlainOne) {
    EXPECT_FALSE(GLView::hasFactory());
    GLView* plain = GLView::create("My Game");
    EXPECT_EQ(plain->frameSize(), GLView::kDefaultFrameSize);
    EXPECT_EQ(plain->title(), "My Game");
    GLView::setFactory(
        [](const std::string& title) { return GLView::createPlain(title, Size(1280.0f, 720.0f)); });
    EXPECT_EQ(GLView::create("My Game")->frameSize(), Size(1280.0f, 720.0f));
    GLView::setFactory([](const std::string&) { return static_cast<GLView*>(nullptr); });
    EXPECT_EQ(GLView::create("My Game")->frameSize(), GLView::kDefaultFrameSize);
    EXPECT_EQ(logLines.size(), 1u);
    GLView::setFactory({});
    Director::instance().setGLView(GLView::create("other"));
    EXPECT_EQ(Director::instance().visibleSize(), GLView::kDefaultFrameSize);
}

TEST_F(DirectorTest, RunningASecondSceneFadesToIt) {
    Director& director = Director::instance();
    director.runWithScene(Scene::create());
    Scene* second = Scene::create();
    director.runWithScene(second);
    EXPECT_TRUE(director.isFading());
    frames(60);
    EXPECT_EQ(director.shownScene(), second);
    EXPECT_FALSE(director.isFading());
}

TEST_F(DirectorTest, AFrameRunsTimersThenActionsThenUpdates) {
    struct Journaling : Node {
        std::vector<std::string>* journal = nullptr;
        void update(float) override { journal->push_back("update"); }
    };
    std::vector<std::string> journal;
    runScene();
    auto* node = new Journaling;
    node->journal = &journal;
    layer()->addChild(node);
    node->release();
    node->scheduleUpdate();
    node->runAction(CallFunc::create([&journal] { journal.push_back("action"); }));
    node->scheduleOnce([&journal](float) { journal.push_back("timer"); }, 0.0f, "now");
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"timer", "action", "update"}));
}
