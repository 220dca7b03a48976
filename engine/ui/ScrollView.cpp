#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace engine::ui {

namespace {
constexpr double kSpeedWindow = 0.1;  // seconds of drag that set the let-go speed
constexpr size_t kMaxSamples = 16;
constexpr double kInertiaKeptPerSecond = 0.05;  // share of the speed left after one second
constexpr float kStopSpeed = 5.0f;              // points per second: slower than this stops
constexpr float kSpringRate = 20.0f;            // per second: the stiffness of the bounce back
constexpr float kRubberBand = 0.5f;             // share of a drag past an end that moves the content
}  // namespace

ScrollView* ScrollView::create() {
    ScrollView* view = new ScrollView;
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    return autoreleased(view);
}

bool ScrollView::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.0f, 0.0f));
    inner_ = Node::create();
    inner_->setAnchorPoint(Vec2(0.0f, 0.0f));
    Node::addChild(inner_, 0, "innerContainer");

    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](Touch* touch) { return touchBegan(touch); };
    listener->onMoved = [this](Touch* touch) { touchMoved(touch); };
    listener->onEnded = [this](Touch* touch) { touchEnded(touch); };
    listener->onCancelled = [this](Touch* touch) { touchEnded(touch); };
    addTouchListener(listener);
    scheduleUpdate();
    return true;
}

// --- sizes and offset ---

void ScrollView::setContentSize(Size viewSize) {
    Node::setContentSize(viewSize);
    if (!inner_) return;
    Size inner = inner_->contentSize();
    inner_->setContentSize(
        Size(std::max(inner.width, viewSize.width), std::max(inner.height, viewSize.height)));
    jumpToTop();
}

void ScrollView::setInnerContainerSize(Size size) {
    Size view = contentSize();
    inner_->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    jumpToTop();
}

Size ScrollView::innerContainerSize() const {
    return inner_->contentSize();
}

void ScrollView::addChild(Node* child, int localZ, const std::string& name) {
    if (inner_) {
        inner_->addChild(child, localZ, name);
    } else {
        Node::addChild(child, localZ, name);
    }
}

Vec2 ScrollView::innerContainerPosition() const {
    return inner_->position();
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    inner_->setPosition(position);
    velocity_ = 0.0f;
}

float ScrollView::minOffsetY() const {
    return std::min(0.0f, contentSize().height - inner_->contentSize().height);
}

void ScrollView::jumpToTop() {
    setInnerContainerPosition(Vec2(0.0f, minOffsetY()));
}

void ScrollView::jumpToBottom() {
    setInnerContainerPosition(Vec2(0.0f, 0.0f));
}

float ScrollView::clampOffset(float y) const {
    return std::clamp(y, minOffsetY(), 0.0f);
}

bool ScrollView::outOfBounds() const {
    float y = inner_->position().y;
    return y != clampOffset(y);
}

Rect ScrollView::windowRect() const {
    Size size = contentSize();
    return nodeToWorldTransform().applyToRect(Rect(0.0f, 0.0f, size.width, size.height));
}

bool ScrollView::windowContains(Vec2 screenPoint) const {
    return windowRect().containsPoint(screenPoint);
}

// --- touches: its own, and those its buttons pass on ---

bool ScrollView::touchBegan(Touch* touch) {
    if (!touchEnabled_ || !windowContains(touch->location)) return false;
    beginTracking(touch);
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    trackMove(touch, nullptr);
}

void ScrollView::touchEnded(Touch* touch) {
    trackEnd(touch);
}

void ScrollView::childTouchBegan(Touch* touch) {
    if (touchEnabled_) beginTracking(touch);
}

void ScrollView::childTouchMoved(Touch* touch, Node* child) {
    trackMove(touch, child);
}

void ScrollView::childTouchEnded(Touch* touch) {
    trackEnd(touch);
}

void ScrollView::beginTracking(Touch* touch) {
    if (tracking_) return;  // one finger drives the content; a second one only taps
    tracking_ = true;
    trackedId_ = touch->id;
    scrolling_ = false;
    startY_ = touch->location.y;
    lastY_ = startY_;
    velocity_ = 0.0f;
    samples_.clear();
    samples_.push_back(Sample{Director::instance().time(), lastY_});
}

void ScrollView::trackMove(Touch* touch, Node* child) {
    if (!tracking_ || touch->id != trackedId_) return;
    float y = touch->location.y;
    if (!scrolling_ && std::fabs(y - startY_) > kScrollThreshold) {
        scrolling_ = true;
        if (auto* button = dynamic_cast<Button*>(child)) button->cancelPress();
    }
    if (scrolling_) dragBy(y - lastY_);
    lastY_ = y;
    if (samples_.size() == kMaxSamples) samples_.erase(samples_.begin());
    samples_.push_back(Sample{Director::instance().time(), y});
}

void ScrollView::trackEnd(Touch* touch) {
    if (!tracking_ || touch->id != trackedId_) return;
    tracking_ = false;
    if (scrolling_) {
        double now = Director::instance().time();
        const Sample* from = nullptr;
        for (const Sample& sample : samples_) {
            if (now - sample.time <= kSpeedWindow + 1e-9) {
                from = &sample;
                break;
            }
        }
        double span = from ? now - from->time : 0.0;
        velocity_ = span > 1e-6 ? float((lastY_ - from->y) / span) : 0.0f;
    }
    scrolling_ = false;
    samples_.clear();
}

void ScrollView::dragBy(float dy) {
    float y = inner_->position().y;
    float next = y + dy;
    if (next != clampOffset(next)) {
        // Past an end: with bounce the content follows the finger at half speed, else it stops.
        next = bounce_ ? y + dy * kRubberBand : clampOffset(next);
    }
    inner_->setPosition(Vec2(inner_->position().x, next));
}

void ScrollView::scrollBy(float points) {
    if (tracking_ || !inner_) return;
    velocity_ = 0.0f;
    inner_->setPosition(Vec2(inner_->position().x, clampOffset(inner_->position().y + points)));
}

namespace {
// Depth first in draw order, so the last match is the one drawn on top.
void findScrollViewUnder(Node* node, Vec2 point, ScrollView*& found) {
    if (!node->isVisible()) return;
    auto* view = dynamic_cast<ScrollView*>(node);
    if (view && view->isTouchEnabled() && view->windowContains(point)) found = view;
    for (Node* child : node->children()) findScrollViewUnder(child, point, found);
}
}  // namespace

ScrollView* ScrollView::under(Vec2 screenPoint) {
    Director& director = Director::instance();
    if (director.isFading() || !director.shownScene()) return nullptr;
    ScrollView* found = nullptr;
    findScrollViewUnder(director.shownScene(), screenPoint, found);
    return found;
}

void ScrollView::onExit() {
    // A touch held when the view left the scene never ends here; start afresh if it comes back.
    tracking_ = false;
    scrolling_ = false;
    samples_.clear();
    Node::onExit();
}

// --- inertia and bounce ---

void ScrollView::update(float dt) {
    if (tracking_ || dt <= 0.0f) return;  // a finger holds the content
    float y = inner_->position().y;
    float end = clampOffset(y);
    if (y != end) {
        // Past an end: with bounce a critically damped spring pulls the content back (it overshoots
        // by at most speed / (e * kSpringRate)); without, it stops at the end.
        float past = y - end;
        if (bounce_) {
            velocity_ += (-kSpringRate * kSpringRate * past - 2.0f * kSpringRate * velocity_) * dt;
            y += velocity_ * dt;
        }
        bool settled = std::fabs(y - end) < 0.5f && std::fabs(velocity_) < kStopSpeed;
        if (!bounce_ || (y - end) * past <= 0.0f || settled) {
            y = end;
            velocity_ = 0.0f;
        }
    } else if (velocity_ != 0.0f) {
        y += velocity_ * dt;
        velocity_ *= float(std::pow(kInertiaKeptPerSecond, double(dt)));
        if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0.0f;
        if (!bounce_ && y != clampOffset(y)) {
            y = clampOffset(y);
            velocity_ = 0.0f;
        }
    }
    inner_->setPosition(Vec2(inner_->position().x, y));
}

// --- drawing ---

void ScrollView::visit(Renderer& renderer, const Transform& parentToWorld, int parentOpacity) {
    if (!isVisible()) return;
    Size size = contentSize();
    Rect window =
        (parentToWorld * nodeToParentTransform()).applyToRect(Rect(0.0f, 0.0f, size.width, size.height));
    // A list parked out of sight would be clipped away whole: skip it, so that its pictures are
    // not decoded and uploaded until it is shown.
    Size visible = Director::instance().visibleSize();
    if (!window.intersectsRect(Rect(0.0f, 0.0f, visible.width, visible.height))) return;
    renderer.pushScissor(window);
    Node::visit(renderer, parentToWorld, parentOpacity);
    renderer.popScissor();
}

}  // namespace engine::ui
