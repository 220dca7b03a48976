/*
 * Turns touches into callback events and picks the picture for the current state. Two flags carry
 * a touch: tracking_ lasts from down to lift, pressed_ only until the press ends or a scroll view
 * takes it over. Each touch step is passed to the nearest enclosing scroll view before the button
 * reports its own event, so a drag that starts on a button can still scroll the list.
 */
#include "engine/ui/Button.h"

#include "engine/director/Director.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/QuadDraw.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

namespace {
Texture* pictureOrNone(const std::string& name) {
    return name.empty() ? nullptr : TextureCache::instance().picture(name);
}
}  // namespace

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* button = new Button;
    if (!button->initWithPictures(normal, pressed, disabled)) {
        button->release();
        return nullptr;
    }
    return autoreleased(button);
}

bool Button::initWithPictures(const std::string& normal, const std::string& pressed,
                              const std::string& disabled) {
    if (!Node::init()) return false;
    normal_ = pictureOrNone(normal);
    pressedPicture_ = pictureOrNone(pressed);
    disabledPicture_ = pictureOrNone(disabled);
    // Only the normal picture sets the size, which is also the touch area and the quad the other
    // pictures are drawn into.
    setContentSize(normal_ ? normal_->contentSize() : Size());

    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](Touch* touch) { return touchBegan(touch); };
    listener->onMoved = [this](Touch* touch) { touchMoved(touch); };
    listener->onEnded = [this](Touch* touch) { touchEnded(touch); };
    listener->onCancelled = [this](Touch* touch) { touchCancelled(touch); };
    addTouchListener(listener);
    return true;
}

Button::~Button() = default;

void Button::addTouchEventListener(Callback callback) {
    callback_ = std::move(callback);
}

ScrollView* Button::enclosingScrollView() const {
    for (Node* up = parent(); up; up = up->parent()) {
        if (auto* scroll = dynamic_cast<ScrollView*>(up)) return scroll;
    }
    return nullptr;
}

bool Button::acceptsPoint(Vec2 screenPoint) const {
    Size size = contentSize();
    if (!Rect(0.0f, 0.0f, size.width, size.height).containsPoint(convertToNodeSpace(screenPoint)))
        return false;
    Size visible = Director::instance().visibleSize();
    if (!Rect(0.0f, 0.0f, visible.width, visible.height).containsPoint(screenPoint)) return false;
    // Checks every scroll view above, not just the nearest, since an outer window can hide part of
    // an inner one.
    for (Node* up = parent(); up; up = up->parent()) {
        auto* scroll = dynamic_cast<ScrollView*>(up);
        if (scroll && !scroll->windowContains(screenPoint)) return false;
    }
    return true;
}

void Button::report(TouchEventType type) {
    // The one extra reference the game counts on: the tapped button is one above its siblings.
    retain();
    // Calls a copy, so a callback that replaces callback_ while running does not destroy the
    // function being executed.
    Callback callback = callback_;
    if (callback) callback(this, type);
    // May drop the last reference if the callback let the button go, so no member is touched after
    // it.
    release();
}

bool Button::touchBegan(Touch* touch) {
    // A second finger is refused while one is tracked; returning false leaves that touch
    // unclaimed.
    if (tracking_ || !touchEnabled_ || !enabled_ || !acceptsPoint(touch->location)) return false;
    pressed_ = true;
    inside_ = true;
    tracking_ = true;
    if (ScrollView* scroll = enclosingScrollView()) scroll->childTouchBegan(touch);
    report(TouchEventType::Began);
    return true;
}

void Button::touchMoved(Touch* touch) {
    if (!tracking_) return;
    if (ScrollView* scroll = enclosingScrollView()) scroll->childTouchMoved(touch, this);  // may cancel us
    // Once the scroll view has cancelled the press, moves still reach it through the line above,
    // but the callback hears no more of them.
    if (!pressed_) return;
    // Sliding off the button only drops the highlight; the press lives on, and sliding back
    // restores it.
    inside_ = acceptsPoint(touch->location);
    report(TouchEventType::Moved);
}

void Button::touchEnded(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    // Told even when the press is already cancelled, because the scroll view must end its own
    // drag.
    if (ScrollView* scroll = enclosingScrollView()) scroll->childTouchEnded(touch);
    if (!pressed_) return;
    // Cleared before the report, so the callback already sees the button as released.
    pressed_ = false;
    bool inside = acceptsPoint(touch->location);
    inside_ = false;
    report(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Button::touchCancelled(Touch* touch) {
    if (!tracking_) return;
    tracking_ = false;
    if (ScrollView* scroll = enclosingScrollView()) scroll->childTouchEnded(touch);
    // Reports nothing if a scroll view cancelled the press earlier, so a press gets one Cancelled
    // at most.
    cancelPress();
}

// A press cut off this way ends silently: the callback gets neither Ended nor Cancelled.
void Button::onExit() {
    // A touch held when the button left the scene never ends here; start afresh if it comes back.
    tracking_ = false;
    pressed_ = false;
    inside_ = false;
    Node::onExit();
}

void Button::cancelPress() {
    if (!pressed_) return;
    pressed_ = false;
    inside_ = false;
    report(TouchEventType::Cancelled);
}

Texture* Button::shownPicture() const {
    // Disabled wins over pressed, and a state without its own picture falls through to the normal
    // one, which may itself be null.
    if (!enabled_ && disabledPicture_) return disabledPicture_;
    if (isHighlighted() && pressedPicture_) return pressedPicture_;
    return normal_;
}

void Button::collectPictures(std::vector<Texture*>& drawn, std::vector<Texture*>& others) const {
    Texture* shown = shownPicture();
    if (shown) drawn.push_back(shown);
    for (Texture* picture : {normal_.get(), pressedPicture_.get(), disabledPicture_.get()}) {
        // Compares textures, not states, so a picture shared with the shown state is not listed
        // again as an other.
        if (picture && picture != shown) others.push_back(picture);
    }
}

void Button::draw(Renderer& renderer, const Transform& toWorld, int opacity) {
    Texture* shown = shownPicture();
    drawPictureQuad(renderer, shown, BlendFunc::alphaStraight(), toWorld, contentSize(), opacity, false,
                    false);
}

}  // namespace engine::ui
