// The headless stage: booting like a platform, the clock, touches, finding nodes, recording.

#include "EngineTest.h"

#include "engine/testing/Stage.h"

using namespace engine;
using engine::testing::Stage;
using engine::testing::StageOptions;

namespace {
// A small game: asks for a view the way the real one does and shows one named button.
class TinyGame : public Application {
  public:
    std::vector<std::string> calls;
    // Set at launch, before the game makes a view of its own, so it tells a view the stage preset
    // from one made here.
    bool hadView = false;
    int taps = 0;

    GLContextAttributes glContextAttributes() override {
        calls.push_back("attributes");
        return {};
    }
    bool didFinishLaunching() override {
        calls.push_back("launched");
        Director& director = Director::instance();
        hadView = director.glView() != nullptr;
        // Keeps a view that is already there. Only without one does the title become "My Game",
        // which is how the tests tell the two cases apart.
        if (!hadView) director.setGLView(GLView::create("My Game"));
        director.setDisplayStats(false);
        director.setAnimationInterval(1.0 / 60.0);
        Scene* scene = Scene::create();
        Layer* screen = Layer::create();
        scene->addChild(screen);
        Node* marks = Node::create();
        screen->addChild(marks, 0, "marks");
        // Two levels below the screen layer, so a lookup by name from the stage has to go down the
        // tree. The brackets are plain characters of the name.
        marks->addChild(Node::create(), 0, "tabMarks[3]");
        ui::Button* play = ui::Button::create("Main_play.png");
        // The spot is given for a width of 1024 and scaled by the visible width alone. At 1280
        // wide the factor is 1.25, which puts the button at (956.25, 273.75).
        play->setPosition(Vec2(765.0f, 219.0f) * (director.visibleSize().width / 1024.0f));
        // The callback holds a bare pointer to the game, so the game must outlive the button. The
        // tests declare the game before the stage, which is therefore destroyed first.
        play->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
            if (type != ui::TouchEventType::Ended) return;
            ++taps;
            Audio::instance().playEffect("Button.mp3");
        });
        screen->addChild(play, 0, "playButton");
        director.runWithScene(scene);
        Audio::instance().playMusic("BG.mp3", true);
        return true;
    }
    void didEnterBackground() override {
        calls.push_back("background");
        Director::instance().stopAnimation();
        Audio::instance().pauseMusic();
    }
    void willEnterForeground() override {
        calls.push_back("foreground");
        Director::instance().startAnimation();
        Audio::instance().resumeMusic();
    }
};
}  // namespace

class StageTest : public EngineTest {};

TEST_F(StageTest, BootsLikeAPlatformAndTearsEverythingDown) {
    // Ended before the count on the next line is taken, so that what the fixture set up is not
    // part of the baseline.
    Director::instance().end();  // the stage starts from a bare engine, as a process does
    long live = Ref::liveObjects();
    TinyGame game;
    {
        // The inner block destroys the stage, but not the game, before the live objects are
        // counted again.
        StageOptions options;
        options.visibleSize = Size(1280.0f, 720.0f);
        Stage stage(game, options);
        EXPECT_TRUE(stage.launched());
        EXPECT_EQ(game.calls, (std::vector<std::string>{"attributes", "launched"}));
        EXPECT_FALSE(game.hadView);
        EXPECT_EQ(Director::instance().glView()->title(), "My Game");
        EXPECT_EQ(Director::instance().visibleSize(), Size(1280.0f, 720.0f));
        // The middle of a 1024 x 768 design lands in the middle of the view. Scaling y by the
        // width's factor of 1.25 from the corner would give 480, not 360.
        EXPECT_EQ(stage.design(512.0f, 384.0f), Vec2(640.0f, 360.0f));
        ASSERT_NE(stage.find("tabMarks[3]"), nullptr);
        EXPECT_EQ(stage.find("tabMarks[3]")->parent(), stage.find("marks"));
        EXPECT_EQ(stage.find("nothing"), nullptr);
        stage.step(5);
    }
    EXPECT_EQ(Ref::liveObjects(), live);
    EXPECT_EQ(Director::instance().runningScene(), nullptr);
}

TEST_F(StageTest, APresetViewIsKept) {
    TinyGame game;
    StageOptions options;
    options.presetView = true;
    Stage stage(game, options);
    EXPECT_TRUE(game.hadView);
    EXPECT_NE(Director::instance().glView()->title(), "My Game");
}

TEST_F(StageTest, TapsReachTheGameAndSoundsAreRecordedWithTheirTime) {
    TinyGame game;
    Stage stage(game);
    stage.advance(0.5);
    EXPECT_DOUBLE_EQ(stage.time(), 0.5);
    Node* play = stage.find("playButton");
    ASSERT_NE(play, nullptr);
    // The position is relative to the parent and works as a screen point because the game leaves
    // its layer and scene unmoved.
    stage.tap(play->position());
    EXPECT_EQ(game.taps, 1);
    stage.tap(Vec2(5.0f, 5.0f));
    EXPECT_EQ(game.taps, 1);
    auto effects = stage.audio().callsOf("playEffect");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].file, "Button.mp3");
    // Half a second is 30 frames, and the tap spends one more between touching and lifting: 31
    // frames of 1/60 second.
    EXPECT_NEAR(effects[0].time, 31.0 / 60.0, 1e-9);  // lifted after one frame
    EXPECT_FALSE(effects[0].loop);
    EXPECT_EQ(stage.audio().calls().front().op, "playMusic");
    // No asset folder has these names: the picture and each sound are logged once.
    EXPECT_TRUE(stage.logged("Main_play.png: not found"));
    EXPECT_TRUE(stage.logged("Button.mp3: sound not found"));
    stage.tap(play->position());
    EXPECT_EQ(std::count(stage.log().begin(), stage.log().end(), "Button.mp3: sound not found"), 1);
}

TEST_F(StageTest, BackgroundStopsTheClockAndPausesTheMusic) {
    TinyGame game;
    Stage stage(game);
    stage.step(10);
    stage.background();
    // Steps taken in the background do not count as frames: the index stays at 10, and ten more
    // after the return make 20.
    stage.step(10);
    EXPECT_EQ(Director::instance().frameIndex(), 10);
    EXPECT_TRUE(Audio::instance().music().paused);
    stage.foreground();
    stage.step(10);
    EXPECT_EQ(Director::instance().frameIndex(), 20);
    const MusicState& music = Audio::instance().music();
    EXPECT_EQ(music.file, "BG.mp3");
    EXPECT_TRUE(music.playing && music.loop && !music.paused);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"attributes", "launched", "background", "foreground"}));
    std::vector<std::string> ops;
    for (const auto& call : stage.audio().calls()) ops.push_back(call.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"playMusic", "pauseMusic", "resumeMusic"}));
}

TEST_F(StageTest, ADragMovesEvenlyOneFrameApart) {
    TinyGame game;
    Stage stage(game);
    std::vector<Vec2> seen;
    TouchListener* listener = TouchListener::create();
    listener->onBegan = [&](Touch* touch) {
        seen.push_back(touch->location);
        return true;
    };
    listener->onMoved = [&](Touch* touch) { seen.push_back(touch->location); };
    listener->onEnded = [&](Touch* touch) { seen.push_back(touch->location); };
    Director::instance().runningScene()->addTouchListener(listener);
    stage.drag(Vec2(0.0f, 0.0f), Vec2(40.0f, 20.0f), 4);
    // Four moves of (10, 5) each. The lift repeats the last point, so (40, 20) is seen twice.
    EXPECT_EQ(seen, (std::vector<Vec2>{{0, 0}, {10, 5}, {20, 10}, {30, 15}, {40, 20}, {40, 20}}));
    // One frame for each of the six events: the touch, four moves and the lift.
    EXPECT_EQ(Director::instance().frameIndex(), 6);
}

TEST_F(StageTest, TheApplicationIsTheOneMadeLast) {
    TinyGame first;
    EXPECT_EQ(Application::instance(), &first);
    {
        TinyGame second;
        EXPECT_EQ(Application::instance(), &second);
    }
    // The first game still exists here, but destroying the second leaves no instance instead of
    // going back to the first.
    EXPECT_EQ(Application::instance(), nullptr);
}
