#pragma once
// A vertical scroll view: a window (its content size, placed by its lower left corner) onto a
// taller inner container that holds the children. It opens with the inner container's top at the
// window's top. Dragging scrolls, with inertia when let go and a bounce back at the ends; drawing
// is clipped to the window; touches outside the window are not taken. Its buttons get taps; a drag
// of more than kScrollThreshold points turns into a scroll and the button gets Cancelled. The scroll
// offset stays as it is when the view itself is moved.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

struct Touch;

namespace ui {

class ScrollView : public Node {
  public:
    enum class Direction { Vertical };
    static constexpr float kScrollThreshold = 10.0f;  // points of drag before it scrolls

    static ScrollView* create();  // autoreleased; empty, touch on, bounce off
    bool init() override;

    void setContentSize(Size viewSize) override;  // the window's size; back to the top
    void setInnerContainerSize(Size size);        // at least the window's size; back to the top
    Size innerContainerSize() const;
    Node* innerContainer() const { return inner_; }
    using Node::addChild;
    void addChild(Node* child, int localZ, const std::string& name) override;  // into the container

    void setDirection(Direction direction) { direction_ = direction; }
    Direction direction() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }

    // The inner container's position in the view: y runs from minOffsetY() (top shown) to 0
    // (bottom shown).
    Vec2 innerContainerPosition() const;
    void setInnerContainerPosition(Vec2 position);  // as given, not clamped; stops any motion
    float minOffsetY() const;
    void jumpToTop();
    void jumpToBottom();
    bool isScrolling() const { return scrolling_; }                       // a drag took over
    bool isMoving() const { return velocity_ != 0.0f || outOfBounds(); }  // inertia or bounce

    Rect windowRect() const;  // the window in screen points
    bool windowContains(Vec2 screenPoint) const;

    // The desktop's mouse wheel: scrolls the content by `points` (positive shows what lies further
    // down, as dragging up does), kept within the ends, no inertia; ignored while a touch drives it.
    void scrollBy(float points);
    // The scroll view drawn on top whose window contains `screenPoint` in the shown scene (every
    // ancestor visible, touch on), or null; none during a fade, as no touch reaches a scene then.
    static ScrollView* under(Vec2 screenPoint);

    // A touch on one of its buttons, passed on so that a drag can take it over.
    void childTouchBegan(Touch* touch);
    void childTouchMoved(Touch* touch, Node* child);
    void childTouchEnded(Touch* touch);

    void update(float dt) override;
    void onExit() override;
    void visit(Renderer& renderer, const Transform& parentToWorld, int parentOpacity) override;
    const char* typeName() const override { return "ScrollView"; }

  protected:
    ScrollView() = default;
    ~ScrollView() override = default;

  private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void beginTracking(Touch* touch);
    void trackMove(Touch* touch, Node* child);
    void trackEnd(Touch* touch);
    void dragBy(float dy);
    bool outOfBounds() const;
    float clampOffset(float y) const;

    struct Sample {
        double time;
        float y;
    };
    Node* inner_ = nullptr;  // a child of this view
    Direction direction_ = Direction::Vertical;
    bool bounce_ = false;
    bool touchEnabled_ = true;
    bool tracking_ = false;   // a touch is down on the view or a child
    int trackedId_ = 0;       // the touch that drives it
    bool scrolling_ = false;  // that touch passed the threshold
    float startY_ = 0.0f;     // where the tracked touch went down
    float lastY_ = 0.0f;
    float velocity_ = 0.0f;        // points per second, after a let-go
    std::vector<Sample> samples_;  // recent drag positions, for the let-go speed
};

}  // namespace ui
}  // namespace engine
