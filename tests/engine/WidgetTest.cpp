// Buttons and scroll views: taps, the reference count in the callback, drags, clipping.

#include "EngineTest.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::ScrollView;
using engine::ui::TouchEventType;

namespace {
struct Event {
    int button;
    TouchEventType type;
    // Lets the tests compare whole vectors of events with EXPECT_EQ.
    bool operator==(const Event&) const = default;
};
}  // namespace

class WidgetTest : public EngineTest {
  protected:
    void SetUp() override {
        // The base sets up the engine first, since runScene needs it. The pictures must be on disk
        // before a button is made: their 100 x 80 size is the button's touch area.
        EngineTest::SetUp();
        assets_ = std::make_unique<AssetFolder>();
        assets_->writePngHeader("Bag_1.png", 100, 80);
        assets_->writePngHeader("Bag_pressed.png", 100, 80);
        runScene();
    }
    void TearDown() override {
        // The engine goes down while the asset folder still exists; the folder is released last.
        EngineTest::TearDown();
        assets_.reset();
    }

    // A 150 x 600 list at (120, 30) with an inner container of 300 x 1200 and `count` buttons,
    // the first one at the top.
    ScrollView* makeList(int count) {
        ScrollView* list = ScrollView::create();
        list->setContentSize(Size(150.0f, 600.0f));
        list->setDirection(ScrollView::Direction::Vertical);
        list->setBounceEnabled(true);
        list->setTouchEnabled(true);
        // Twice the window's height, so the vertical offset runs from 600 - 1200 = -600, the top
        // of the list, to 0, its bottom.
        list->setInnerContainerSize(Size(300.0f, 1200.0f));
        list->setPosition(120.0f, 30.0f);
        layer()->addChild(list, 25);
        for (int n = 1; n <= count; ++n) {
            Button* button = Button::create("Bag_1.png", "Bag_pressed.png");
            button->setTouchEnabled(true);
            list->addChild(button, 20);
            // The centres go down in steps of 130: 1150, 1020, 890. With buttons 80 high that
            // leaves gaps of 50. Across, a button covers 50 to 150 of the container, which leaves
            // a strip on the left where a drag can start on the list itself.
            button->setPosition(100.0f, 1150.0f - 130.0f * float(n - 1));
            // The number is captured by value because the loop variable changes and ends before
            // any callback runs.
            button->addTouchEventListener([this, n](Ref* sender, TouchEventType type) {
                events.push_back({n, type});
                if (type != TouchEventType::Ended) return;
                senderCount = sender->referenceCount();
                counts.clear();
                // Read inside the callback, while the touch is still being handled, because the
                // difference between the buttons is gone afterwards.
                for (Button* each : buttons) counts.push_back(each->referenceCount());
            });
            buttons.push_back(button);
        }
        frames(1);  // the pool lets go of the factories' references
        return list;
    }
    // Where button n shows on screen while the list is at its top.
    Vec2 onScreen(int n) const { return buttons[size_t(n - 1)]->convertToWorldSpace(Vec2(50.0f, 40.0f)); }

    // Plain pointers, good for as long as the list holds the buttons. Button n sits at index n -
    // 1.
    std::vector<Button*> buttons;
    std::vector<Event> events;
    // This and the counts below are those of the latest Ended; other events leave them alone.
    unsigned senderCount = 0;
    std::vector<unsigned> counts;

  private:
    std::unique_ptr<AssetFolder> assets_;
};

TEST_F(WidgetTest, TheTappedButtonCountsOneReferenceAboveItsSiblings) {
    makeList(3);
    TouchDispatcher& touches = TouchDispatcher::instance();
    touches.touchesBegan(0, onScreen(2));
    touches.touchesEnded(0, onScreen(2));
    EXPECT_EQ(events, (std::vector<Event>{{2, TouchEventType::Began}, {2, TouchEventType::Ended}}));
    ASSERT_EQ(counts.size(), 3u);
    // While its callback runs, the tapped button has one reference more than the others, which are
    // equal among themselves.
    EXPECT_EQ(counts[1], counts[0] + 1);
    EXPECT_EQ(counts[0], counts[2]);
    EXPECT_EQ(senderCount, counts[1]);
    EXPECT_EQ(buttons[1]->referenceCount(), buttons[0]->referenceCount());  // and back after
}

TEST_F(WidgetTest, EndedComesOnlyWhenLiftedInside) {
    makeList(1);
    TouchDispatcher& touches = TouchDispatcher::instance();
    Vec2 on = onScreen(1);
    touches.touchesBegan(0, on);
    EXPECT_TRUE(buttons[0]->isHighlighted());
    // The button reaches 50 points to each side of its centre, so 90 is well off it. The list
    // scrolls only vertically and does not take the touch over.
    touches.touchesMoved(0, on + Vec2(90.0f, 0.0f));  // sideways, off the button, no scroll
    EXPECT_FALSE(buttons[0]->isHighlighted());
    touches.touchesEnded(0, on + Vec2(90.0f, 0.0f));
    // The button goes on hearing of moves outside itself, and a lift out there arrives as
    // Cancelled, never as Ended.
    EXPECT_EQ(events,
              (std::vector<Event>{
                  {1, TouchEventType::Began}, {1, TouchEventType::Moved}, {1, TouchEventType::Cancelled}}));
}

TEST_F(WidgetTest, AButtonWithTouchOffOrOutsideItsWindowTakesNothing) {
    ScrollView* list = makeList(6);
    int screenTouches = 0;
    TouchListener* screen = TouchListener::create();
    screen->onBegan = [&](Touch*) {
        ++screenTouches;
        return true;
    };
    // On the layer behind the list, so it hears only of touches that neither a button nor the list
    // swallowed.
    layer()->addTouchListener(screen);
    TouchDispatcher& touches = TouchDispatcher::instance();
    buttons[0]->setTouchEnabled(false);
    touches.touchesBegan(0, onScreen(1));  // reaches the list, which swallows it
    touches.touchesEnded(0, onScreen(1));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(screenTouches, 0);
    Vec2 sixth = onScreen(6);  // below the window: y 1150 - 650 - 600 + 30 + 40 < 30
    ASSERT_LT(sixth.y, list->windowRect().minY());
    touches.touchesBegan(1, sixth);
    touches.touchesEnded(1, sixth);
    EXPECT_TRUE(events.empty());
    // The sixth button's centre is at y 500 - 600 + 30 = -70, outside the window. Neither the
    // button nor the list takes that touch, so it falls through to the layer.
    EXPECT_EQ(screenTouches, 1);
}

TEST_F(WidgetTest, AListOpensAtTheTopAndADragPastTheThresholdScrollsAndCancelsTheButton) {
    ScrollView* list = makeList(3);
    // The container is placed by its lower edge, so showing its top means an offset of -600 and
    // not 0.
    EXPECT_EQ(list->innerContainerPosition(), Vec2(0.0f, -600.0f));
    TouchDispatcher& touches = TouchDispatcher::instance();
    Vec2 on = onScreen(3);
    touches.touchesBegan(0, on);
    // Six points stay under the threshold of ten, so the lift still counts as a tap.
    touches.touchesMoved(0, on + Vec2(0.0f, 6.0f));  // a wobble: still a tap
    EXPECT_FALSE(list->isScrolling());
    touches.touchesEnded(0, on + Vec2(0.0f, 6.0f));
    EXPECT_EQ(events.back(), (Event{3, TouchEventType::Ended}));

    events.clear();
    touches.touchesBegan(0, on);
    frames(1);
    touches.touchesMoved(0, on + Vec2(0.0f, 8.0f));
    frames(1);
    touches.touchesMoved(0, on + Vec2(0.0f, 48.0f));  // past 10 points: the list takes over
    EXPECT_TRUE(list->isScrolling());
    frames(1);
    touches.touchesMoved(0, on + Vec2(0.0f, 88.0f));
    // The drag is 88 points in all, but the list moves only 80. Scrolling picks up from the last
    // point before it took over, 8 points into the drag, so those 8 are not made up.
    EXPECT_NEAR(list->innerContainerPosition().y, -600.0f + 80.0f, 1e-3f);
    touches.touchesEnded(0, on + Vec2(0.0f, 88.0f));
    // The move of 8 is passed to the button. The one that starts the scroll turns into Cancelled,
    // and the button hears nothing of the later move or the lift.
    EXPECT_EQ(events,
              (std::vector<Event>{
                  {3, TouchEventType::Began}, {3, TouchEventType::Moved}, {3, TouchEventType::Cancelled}}));
}

TEST_F(WidgetTest, ALetGoKeepsScrollingAndStaysWithinTheEnds) {
    ScrollView* list = makeList(3);
    TouchDispatcher& touches = TouchDispatcher::instance();
    // At x 130, while the buttons begin at 120 + 50 = 170.
    Vec2 start = list->windowRect().origin + Vec2(10.0f, 100.0f);  // on the list, not on a button
    touches.touchesBegan(0, start);
    for (int i = 1; i <= 5; ++i) {
        // A frame between moves gives the list a speed to measure: 20 points every 1/60 second is
        // 1200 a second.
        frames(1);
        touches.touchesMoved(0, start + Vec2(0.0f, 20.0f * float(i)));
    }
    touches.touchesEnded(0, start + Vec2(0.0f, 100.0f));
    float atLetGo = list->innerContainerPosition().y;
    // The first move of 20 already passes the threshold, so the whole 100 points count.
    EXPECT_NEAR(atLetGo, -600.0f + 100.0f, 1e-3f);
    frames(10);
    // At full speed ten frames would add 200 points. Asking for 50 leaves room for the slowing
    // down.
    EXPECT_GT(list->innerContainerPosition().y, atLetGo + 50.0f);  // inertia: 1200 points a second
    // Long enough to come to rest; where exactly is left open, as long as it is between the ends.
    frames(300);
    EXPECT_FALSE(list->isMoving());
    float settled = list->innerContainerPosition().y;
    EXPECT_GE(settled, list->minOffsetY());
    EXPECT_LE(settled, 0.0f);
}

TEST_F(WidgetTest, ADragPastTheTopBouncesBack) {
    ScrollView* list = makeList(3);
    TouchDispatcher& touches = TouchDispatcher::instance();
    Vec2 start = list->windowRect().origin + Vec2(10.0f, 300.0f);
    touches.touchesBegan(0, start);
    frames(1);
    touches.touchesMoved(0, start - Vec2(0.0f, 20.0f));
    frames(1);
    touches.touchesMoved(0, start - Vec2(0.0f, 120.0f));  // down, past the top: it follows at half speed
    // The list was at its top already, so all 120 points are past the end and count half: 60.
    EXPECT_NEAR(list->innerContainerPosition().y, -600.0f - 60.0f, 1e-3f);
    frames(30);  // held still: no bounce while the finger is down
    touches.touchesEnded(0, start - Vec2(0.0f, 120.0f));
    frames(120);
    // Compared exactly: the bounce must finish on the end itself, not merely near it.
    EXPECT_EQ(list->innerContainerPosition().y, -600.0f);

    list->setBounceEnabled(false);
    touches.touchesBegan(0, start);
    touches.touchesMoved(0, start - Vec2(0.0f, 20.0f));
    touches.touchesMoved(0, start - Vec2(0.0f, 120.0f));
    // With bounce off the same drag does not move the list at all, even before the finger is
    // lifted.
    EXPECT_EQ(list->innerContainerPosition().y, -600.0f);
    touches.touchesEnded(0, start - Vec2(0.0f, 120.0f));
}

TEST_F(WidgetTest, AListIsClippedToItsWindowAndKeepsItsOffsetWhenMoved) {
    ScrollView* list = makeList(2);
    // A place in the middle of the range, so a move that sent the list back to either end would
    // show.
    list->setInnerContainerPosition(Vec2(0.0f, -250.0f));
    list->setPosition(120.0f, 200000.0f);  // parked out of sight
    list->setPosition(120.0f, 30.0f);      // and back
    EXPECT_EQ(list->innerContainerPosition(), Vec2(0.0f, -250.0f));
    Renderer renderer;
    // This renderer has no device, so visiting only fills its queue, which can then be read.
    layer()->visit(renderer, Transform::identity(), 255);
    const std::vector<RenderCommand>& commands = renderer.commands();
    // The clip, one quad for each button, and the end of the clip. At this offset the buttons'
    // centres are at y 930 and 800, above the window's top at 630, and still both are queued: the
    // clip hides them, not a check per button.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].type, RenderCommand::Type::PushScissor);
    EXPECT_EQ(commands[0].rect, Rect(120.0f, 30.0f, 150.0f, 600.0f));
    EXPECT_EQ(commands[1].type, RenderCommand::Type::Quad);
    EXPECT_EQ(commands[2].type, RenderCommand::Type::Quad);
    EXPECT_EQ(commands[3].type, RenderCommand::Type::PopScissor);
    renderer.discard();
}

TEST_F(WidgetTest, AListParkedOutOfSightDrawsNothing) {
    ScrollView* list = makeList(2);
    list->setPosition(120.0f, 200000.0f);
    Renderer renderer;
    layer()->visit(renderer, Transform::identity(), 255);
    // A list wholly out of sight queues nothing, not even its pair of clip commands.
    EXPECT_TRUE(renderer.commands().empty());
    list->setPosition(120.0f, 30.0f);
    layer()->visit(renderer, Transform::identity(), 255);
    EXPECT_EQ(renderer.commands().size(), 4u);
    renderer.discard();
}

TEST_F(WidgetTest, APressedButtonShowsItsPressedPicture) {
    makeList(1);
    TouchDispatcher::instance().touchesBegan(0, onScreen(1));
    Renderer renderer;
    // Visiting the button alone leaves out the list's clip, so its picture is the single command.
    buttons[0]->visit(renderer, Transform::identity(), 255);
    ASSERT_EQ(renderer.commands().size(), 1u);
    EXPECT_EQ(renderer.commands()[0].texture->name(), "Bag_pressed.png");
    // Empties the queue, so that the first command read below belongs to the second visit.
    renderer.discard();
    TouchDispatcher::instance().touchesEnded(0, onScreen(1));
    buttons[0]->visit(renderer, Transform::identity(), 255);
    EXPECT_EQ(renderer.commands()[0].texture->name(), "Bag_1.png");
    renderer.discard();
}

TEST_F(WidgetTest, ASecondFingerTapsWhileTheFirstScrolls) {
    ScrollView* list = makeList(3);
    TouchDispatcher& touches = TouchDispatcher::instance();
    Vec2 drag = list->windowRect().origin + Vec2(10.0f, 100.0f);
    touches.touchesBegan(0, drag);
    touches.touchesMoved(0, drag + Vec2(0.0f, 30.0f));
    // One move of 30 is past the threshold and counts in full: -600 + 30.
    EXPECT_NEAR(list->innerContainerPosition().y, -570.0f, 1e-3f);
    // Worked out after the scroll, so it gives where the button is now: y 580 + 30 = 610.
    Vec2 first = onScreen(1);
    touches.touchesBegan(1, first);
    // Forty points would start a scroll for a lone finger, but the list is already following touch
    // 0, so the button keeps its press.
    touches.touchesMoved(1, first + Vec2(0.0f, 40.0f));  // does not move the list
    touches.touchesMoved(0, drag + Vec2(0.0f, 50.0f));
    // The first finger has since moved the list 20 points further, so this point is the button's
    // centre again and the lift counts as inside.
    touches.touchesEnded(1, first + Vec2(0.0f, 20.0f));
    touches.touchesEnded(0, drag + Vec2(0.0f, 50.0f));
    EXPECT_NEAR(list->innerContainerPosition().y, -550.0f, 1e-3f);
    EXPECT_EQ(events,
              (std::vector<Event>{
                  {1, TouchEventType::Began}, {1, TouchEventType::Moved}, {1, TouchEventType::Ended}}));
}

TEST_F(WidgetTest, AButtonTakenAwayMidPressTakesANewTouchWhenItComesBack) {
    makeList(1);
    Button* button = buttons[0];
    Node* list = button->parent();
    TouchDispatcher& touches = TouchDispatcher::instance();
    Vec2 on = onScreen(1);
    touches.touchesBegan(0, on);
    // Once out of its parent nothing else would hold the button, and it would be destroyed before
    // it could be added again. The matching release comes after the parent has taken it back.
    button->retain();
    button->removeFromParent();
    touches.touchesEnded(0, on);  // never arrives
    list->addChild(button, 20);
    button->release();
    touches.touchesBegan(1, on);
    touches.touchesEnded(1, on);
    // The broken press leaves a Began with neither Ended nor Cancelled. It must not leave the
    // button waiting for the old touch, or the new one would be refused.
    EXPECT_EQ(events,
              (std::vector<Event>{
                  {1, TouchEventType::Began}, {1, TouchEventType::Began}, {1, TouchEventType::Ended}}));
}

TEST_F(WidgetTest, OfOverlappingButtonsTheOneDrawnOnTopTakesTheTap) {
    int screenTouches = 0;
    TouchListener* screen = TouchListener::create();
    screen->onBegan = [&](Touch*) {
        ++screenTouches;
        return true;
    };
    layer()->addTouchListener(screen);
    std::vector<int> tapped;
    auto add = [&](int number, Vec2 at, int z) {
        Button* button = Button::create("Bag_1.png");
        button->setPosition(at);
        // The number is copied, since it is a parameter that is gone when the callback runs; the
        // list of taps is shared by reference.
        button->addTouchEventListener([&tapped, number](Ref*, TouchEventType type) {
            if (type == TouchEventType::Ended) tapped.push_back(number);
        });
        layer()->addChild(button, z);
        return button;
    };
    Button* low = add(1, Vec2(500.0f, 400.0f), 5);
    Button* later = add(2, Vec2(540.0f, 400.0f), 5);  // same z, added later: on top
    add(3, Vec2(460.0f, 400.0f), 0);                  // lower z: under the first
    frames(1);
    // The buttons cover x 450 to 550, 490 to 590 and 410 to 510. So 520 lies on the first and
    // second, 470 on the first and third, and 420 on the third alone.
    const std::pair<Vec2, int> taps[] = {{{520.0f, 400.0f}, 2}, {{470.0f, 400.0f}, 1}, {{420.0f, 400.0f}, 3}};
    for (auto [at, expected] : taps) {
        tapped.clear();
        TouchDispatcher::instance().touchesBegan(0, at);
        TouchDispatcher::instance().touchesEnded(0, at);
        EXPECT_EQ(tapped, std::vector<int>{expected}) << at.x;
    }
    later->setVisible(false);
    low->setTouchEnabled(false);
    tapped.clear();
    // The second button is hidden, the first has touch off and the third ends at 510, so the tap
    // passes through to the layer.
    TouchDispatcher::instance().touchesBegan(0, Vec2(520.0f, 400.0f));
    TouchDispatcher::instance().touchesEnded(0, Vec2(520.0f, 400.0f));
    EXPECT_TRUE(tapped.empty());
    EXPECT_EQ(screenTouches, 1);  // every earlier tap was swallowed by a button
}

TEST_F(WidgetTest, AFlingPastTheEndOvershootsAndSettlesOnIt) {
    ScrollView* list = makeList(3);
    TouchDispatcher& touches = TouchDispatcher::instance();
    Vec2 start = list->windowRect().origin + Vec2(10.0f, 50.0f);
    touches.touchesBegan(0, start);
    for (int i = 1; i <= 5; ++i) {
        frames(1);
        touches.touchesMoved(0, start + Vec2(0.0f, 100.0f * float(i)));
    }
    // The offset is now -600 + 500 = -100, so the fling still has to cross the end by itself.
    touches.touchesEnded(0, start + Vec2(0.0f, 500.0f));  // 6000 points a second, 100 from the end
    float highest = list->innerContainerPosition().y;
    for (int frame = 0; frame < 240; ++frame) {
        frames(1);
        // The overshoot is over before the loop ends, so the highest point is kept frame by frame.
        highest = std::max(highest, list->innerContainerPosition().y);
    }
    EXPECT_GT(highest, 0.0f);
    EXPECT_LT(highest, 150.0f);  // a short bounce, not a second screenful
    // Back on the end exactly after four seconds of frames, with nothing left moving.
    EXPECT_EQ(list->innerContainerPosition().y, 0.0f);
    EXPECT_FALSE(list->isMoving());
}
