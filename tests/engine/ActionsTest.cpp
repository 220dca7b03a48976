// Actions on the virtual clock: exact ends, carried remainders, the shorter way round.

#include <algorithm>
#include <functional>

#include "EngineTest.h"

using namespace engine;

namespace {
// The layer owns the node, so the pointer holds only until the node is removed.
Node* addNode(Layer* layer) {
    Node* node = Node::create();
    layer->addChild(node);
    return node;
}
}  // namespace

// Times turn into frames at 60 a second, so frames(30) is half a second.
class ActionsTest : public EngineTest {};

// The angle at the start, the target given to the action, and the angles expected after half the
// time and at the end.
struct RotateCase {
    float from;
    float to;
    float halfway;
    float end;
};

TEST_F(ActionsTest, RotateToTakesTheShorterWay) {
    runScene();
    // The end is the start plus the shorter turn, not the target as given: from 720 to 30 the turn
    // is +30 and ends on 750, and from 50 to 360 it is -50 and ends on 0.
    const RotateCase cases[] = {
        {0.0f, 320.0f, -20.0f, -40.0f},  // 40 degrees anticlockwise, not 320 clockwise
        {-40.0f, 50.0f, 5.0f, 50.0f},    {50.0f, 360.0f, 25.0f, 0.0f},
        {720.0f, 30.0f, 735.0f, 750.0f}, {10.0f, 100.0f, 55.0f, 100.0f},
    };
    for (const RotateCase& c : cases) {
        Node* node = addNode(layer());
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1.0, c.to));
        frames(30);
        EXPECT_NEAR(node->rotation(), c.halfway, 1e-3f) << c.from << " to " << c.to;
        frames(30);
        EXPECT_FLOAT_EQ(node->rotation(), c.end) << c.from << " to " << c.to;
        EXPECT_EQ(node->numberOfRunningActions(), 0);
    }
}

TEST_F(ActionsTest, ARepeatedCycleOf3Point7SecondsDoesNotDrift) {
    runScene();
    Node* button = addNode(layer());
    std::vector<long> cycleEnds;
    // One cycle is 2.0 + 1.0 + 0.3 + 0.4 = 3.7 s, and its last step notes the frame on which it
    // ended.
    button->runAction(RepeatForever::create(Sequence::create({
        Wait::create(2.0),
        RotateBy::create(1.0, 360.0f),
        ScaleTo::create(0.3, 1.1f),
        ScaleTo::create(0.4, 1.0f),
        CallFunc::create([&] { cycleEnds.push_back(Director::instance().frameIndex()); }),
    })));
    // The extra frame lets a last cycle that ends one frame late still be noted, so that it shows
    // as a wrong number and not only as a missing entry. It falls in the next cycle's wait, so the
    // scale is still 1.
    frames(100 * 222 + 1);  // 3.7 s is 222 frames at 60 per second
    ASSERT_EQ(cycleEnds.size(), 100u);
    for (size_t k = 0; k < cycleEnds.size(); ++k) EXPECT_EQ(cycleEnds[k], long(k + 1) * 222) << "cycle " << k;
    EXPECT_FLOAT_EQ(button->scaleX(), 1.0f);
}

// 0.11 s is 6.6 frames: the part of a frame that goes past one action's end is spent on the next
// one (or on the next cycle), so a node moved 110 points per 0.11 s moves at one even 1000 points a
// second across every boundary, and stops exactly at the end.
TEST_F(ActionsTest, TimePastAnActionsEndIsSpentOnTheNextOne) {
    struct Case {
        const char* name;
        // Builds a new action for the node of its own case.
        std::function<Action*()> make;
        float farthest;  // where the node ends, points
    };
    const Vec2 step{110.0f, 0.0f};
    const Case cases[] = {
        {"a sequence of two",
         [&] {
             return Sequence::create({MoveBy::create(0.11, step), MoveBy::create(0.11, step)});
         },
         220.0f},
        {"a repeat", [&] { return RepeatForever::create(MoveBy::create(0.11, step)); }, 1e9f},
        {"a repeated sequence",
         [&] {
             return RepeatForever::create(Sequence::create(
                 {MoveBy::create(0.05, {50.0f, 0.0f}), MoveBy::create(0.06, {60.0f, 0.0f})}));
         },
         1e9f},
    };
    runScene();
    for (const Case& c : cases) {
        Node* node = addNode(layer());
        node->runAction(c.make());
        for (int frame = 1; frame <= 20; ++frame) {
            frames(1);
            // At frame 7 the node should be at 116.67; if the time past 0.11 s were dropped it
            // would still be at 110. The sequence reaches its cap of 220 at frame 14, and 1e9
            // stands for no end.
            float expected = std::min(1000.0f * float(frame) / 60.0f, c.farthest);
            ASSERT_NEAR(node->position().x, expected, 1e-3f) << c.name << ", frame " << frame;
        }
        // The repeated actions never end by themselves, so each node is taken away before the next
        // case.
        node->removeFromParent();
    }
}

TEST_F(ActionsTest, ASequenceEndsEachStepOnTheFrameItsTimeIsReached) {
    runScene();
    Node* node = addNode(layer());
    node->runAction(
        Sequence::create({MoveTo::create(0.1, Vec2(60.0f, 0.0f)), MoveTo::create(0.2, Vec2(60.0f, 120.0f))}));
    frames(5);
    EXPECT_LT(node->position().x, 60.0f);
    frames(1);  // 6 frames = 0.1 s
    // Compared without tolerance: a finished move must land on its target exactly, not near it.
    EXPECT_EQ(node->position(), Vec2(60.0f, 0.0f));
    frames(11);
    EXPECT_LT(node->position().y, 120.0f);
    frames(1);  // 18 frames = 0.3 s
    EXPECT_EQ(node->position(), Vec2(60.0f, 120.0f));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, ConcurrentMovesAddUp) {
    runScene();
    Node* node = addNode(layer());
    node->setPosition(10.0f, 10.0f);
    node->runAction(MoveBy::create(1.0, Vec2(60.0f, 0.0f)));
    node->runAction(MoveBy::create(0.5, Vec2(0.0f, 30.0f)));
    node->runAction(MoveBy::create(1.0, Vec2(60.0f, 0.0f)));
    frames(30);
    // Each move adds its own share instead of setting the position from where it began. Halfway, x
    // is 10 + 30 + 30 = 70, and y has its full 10 + 30 = 40 because that move lasts only half a
    // second.
    EXPECT_NEAR(node->position().x, 70.0f, 1e-3f);
    EXPECT_NEAR(node->position().y, 40.0f, 1e-3f);
    frames(30);
    EXPECT_NEAR(node->position().x, 130.0f, 1e-3f);
    EXPECT_NEAR(node->position().y, 40.0f, 1e-3f);
}

TEST_F(ActionsTest, SpawnRunsTogetherAndScaleToReachesItsAxes) {
    runScene();
    Node* node = addNode(layer());
    node->runAction(
        Spawn::create({ScaleTo::create(0.5, 0.9f * 1.25f, 0.9f * 0.9375f), RotateBy::create(1.0, 90.0f)}));
    frames(30);
    EXPECT_FLOAT_EQ(node->scaleX(), 0.9f * 1.25f);
    EXPECT_FLOAT_EQ(node->scaleY(), 0.9f * 0.9375f);
    EXPECT_NEAR(node->rotation(), 45.0f, 1e-3f);
    // The scaling is over but the turn is not, and the Spawn counts as one action until its
    // longest part ends.
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    frames(30);
    EXPECT_FLOAT_EQ(node->rotation(), 90.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, ABlinkForEverIsHiddenForTheFirstHalfOfEachCycle) {
    runScene();
    Node* eyes = addNode(layer());
    eyes->runAction(RepeatForever::create(Blink::create(3.0, 1)));
    std::vector<bool> seen;
    for (int frame = 1; frame <= 360; ++frame) {
        frames(1);
        seen.push_back(eyes->isVisible());
    }
    for (int frame = 1; frame <= 360; ++frame) {
        // Puts the frames of both cycles on one scale: frame 180 gives 180 and frame 181 gives 1
        // again.
        int inCycle = (frame - 1) % 180 + 1;  // 1..180
        // Three seconds are 180 frames, so 1 to 90 are hidden and 91 to 180 are shown.
        bool shown = inCycle > 90;
        EXPECT_EQ(seen[size_t(frame - 1)], shown) << "frame " << frame;
    }
}

TEST_F(ActionsTest, StoppingABlinkRestoresTheVisibility) {
    runScene();
    Node* node = addNode(layer());
    Action* blink = node->runAction(Blink::create(3.0, 1));
    // Ten frames in, the blink is in its hidden half, so stopping it without restoring the
    // visibility would leave the node hidden for good.
    frames(10);
    EXPECT_FALSE(node->isVisible());
    node->stopAction(blink);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, AFrameAnimationShowsEachPictureForItsDelayAndEndsOnTheLast) {
    AssetFolder assets;
    for (const char* name : {"Level_BG_1.png", "Level_BG_2.png", "Level_BG_3.png"})
        assets.writePngHeader(name, 8, 8);
    runScene();
    Sprite* once = Sprite::create("Level_BG_1.png");
    Sprite* looping = Sprite::create("Level_BG_1.png");
    layer()->addChild(once);
    layer()->addChild(looping);
    std::vector<std::string> pictures = {"Level_BG_1.png", "Level_BG_2.png", "Level_BG_3.png"};
    once->runAction(FrameAnimation::create(pictures, 0.1f, false));
    looping->runAction(FrameAnimation::create(pictures, 0.1f, true));
    // A delay of 0.1 s is 6 frames. The pairs look at the last frame before each change and at the
    // change itself: 5 and 6, then 11 and 12.
    const std::pair<int, const char*> expected[] = {
        {5, "Level_BG_1.png"}, {6, "Level_BG_2.png"}, {11, "Level_BG_2.png"}, {12, "Level_BG_3.png"}};
    int done = 0;
    for (auto [frame, picture] : expected) {
        // The table holds frame numbers counted from the start, so only the difference is run: 5,
        // 1, 5, 1.
        frames(frame - done);
        done = frame;
        EXPECT_EQ(once->pictureName(), picture) << "frame " << frame;
        EXPECT_EQ(looping->pictureName(), picture) << "frame " << frame;
    }
    frames(18 - done);
    EXPECT_EQ(once->numberOfRunningActions(), 0);
    EXPECT_EQ(looping->pictureName(), "Level_BG_1.png");  // the second cycle begins at 0.3 s
    // Frame 35 is the last of the second cycle, which ends at frame 36.
    frames(35 - 18);
    // The animation that plays once ended at frame 18 and has left its last picture in place.
    EXPECT_EQ(once->pictureName(), "Level_BG_3.png");
    EXPECT_EQ(looping->pictureName(), "Level_BG_3.png");
    frames(1);
    EXPECT_EQ(looping->pictureName(), "Level_BG_1.png");
    EXPECT_EQ(looping->numberOfRunningActions(), 1);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ActionsTest, ACallbackThatRemovesItsNodeEndsEverythingSafely) {
    runScene();
    Node* node = addNode(layer());
    int after = 0;
    // The layer is the node's only owner here, so the callback lets go of the node while one of
    // its own actions is running.
    node->runAction(
        Sequence::create({Wait::create(0.1), CallFunc::create([node] { node->removeFromParent(); }),
                          CallFunc::create([&after] { ++after; })}));
    // A second action on the same node, still under way when the node goes.
    node->runAction(RepeatForever::create(MoveBy::create(0.5, Vec2(1.0f, 0.0f))));
    frames(20);
    EXPECT_TRUE(layer()->children().empty());
    EXPECT_LE(after, 1);  // the rest of its sequence may finish in that frame, then nothing runs
}

TEST_F(ActionsTest, StopAllActionsFromInsideASequenceStopsIt) {
    runScene();
    Node* node = addNode(layer());
    // The callback takes no time, so the move would start in the same frame if the stop did not
    // reach the rest of its own sequence.
    node->runAction(Sequence::create(
        {CallFunc::create([node] { node->stopAllActions(); }), MoveBy::create(0.1, Vec2(100.0f, 0.0f))}));
    frames(10);
    EXPECT_EQ(node->position(), Vec2());
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

class TimersTest : public EngineTest {};

TEST_F(TimersTest, AOneShotTimerFiresOnceOnTheFrameItsDelayIsReached) {
    runScene();
    std::vector<long> fired;
    layer()->scheduleOnce([&](float) { fired.push_back(Director::instance().frameIndex()); }, 0.3f,
                          "istouchSetting");
    // 0.3 s is 18 frames, so one frame before that the timer must still be waiting.
    frames(17);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(layer()->isScheduled("istouchSetting"));
    // Runs to frame 47, past frame 36, where a timer that repeated would fire again.
    frames(30);
    EXPECT_EQ(fired, std::vector<long>{18});
    EXPECT_FALSE(layer()->isScheduled("istouchSetting"));
}

TEST_F(TimersTest, SchedulingTheSameKeyAgainReplacesTheTimer) {
    runScene();
    std::vector<int> fired;
    layer()->scheduleOnce([&](float) { fired.push_back(1); }, 0.5f, "istouchEnabled");
    frames(10);
    // The new timer counts its own 0.5 s from frame 10 and so fires on frame 40.
    layer()->scheduleOnce([&](float) { fired.push_back(2); }, 0.5f, "istouchEnabled");
    // Reaches frame 39, well past frame 30, where the replaced timer would have fired.
    frames(29);
    EXPECT_TRUE(fired.empty());
    frames(1);
    EXPECT_EQ(fired, std::vector<int>{2});
    layer()->scheduleOnce([&](float) { fired.push_back(3); }, 0.1f, "other");
    layer()->unschedule("other");
    // The removed timer was due after 6 frames, so 20 are enough to show that it does not fire.
    frames(20);
    EXPECT_EQ(fired, std::vector<int>{2});
}

TEST_F(TimersTest, ATimerIsDroppedWithItsNode) {
    runScene();
    int fired = 0;
    // Taken before the node is made, so that an equal count after the removal shows that the node
    // and what it held are gone.
    long live = Ref::liveObjects();
    Node* screen = Node::create();
    layer()->addChild(screen);
    screen->scheduleOnce([&](float) { ++fired; }, 0.5f, "istouchSetting");
    frames(5);
    screen->removeFromParent();  // the only owner: it goes now, and its timer with it
    EXPECT_EQ(Ref::liveObjects(), live);
    // The timer was due at frame 30, and this runs on to frame 65.
    frames(60);
    EXPECT_EQ(fired, 0);
}
