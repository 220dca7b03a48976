#pragma once
// A button: a picture that reports touch events to one callback. It takes the size of its normal
// picture and shows the pressed picture while pressed (and the disabled one while disabled); an
// empty picture name means none, and the normal picture is shown instead.
//
// Its touch listener swallows. Began, moved, ended (lifted inside) and canceled (lifted outside,
// cancelled, or taken over by a scroll view's drag) reach the callback with the button as sender.
// While the callback runs the engine holds exactly one extra reference on the button, so the
// tapped button's reference count is one above its siblings'. A button takes no touch with touch
// off, while disabled, outside the visible area, or outside its scroll view's window.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;
struct Touch;

namespace ui {

class ScrollView;

enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

class Button : public Node {
  public:
    using Callback = std::function<void(Ref* sender, TouchEventType type)>;

    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");  // autoreleased; pictures by name
    bool initWithPictures(const std::string& normal, const std::string& pressed, const std::string& disabled);

    void addTouchEventListener(Callback callback);  // the one callback (replaces an earlier one)
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }  // on by default
    bool isTouchEnabled() const { return touchEnabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }  // off shows the disabled picture
    bool isEnabled() const { return enabled_; }
    bool isPressed() const { return pressed_; }
    bool isHighlighted() const { return pressed_ && inside_; }  // the pressed picture shows
    Texture* normalPicture() const { return normal_; }          // not owned by the caller

    // Whether a screen point may reach this button: inside it, the visible area and every
    // enclosing scroll view's window.
    bool acceptsPoint(Vec2 screenPoint) const;
    // A scroll view took the touch over: the press ends with Cancelled.
    void cancelPress();

    void draw(Renderer& renderer, const Transform& toWorld, int opacity) override;
    void collectPictures(std::vector<Texture*>& drawn, std::vector<Texture*>& others) const override;
    void onExit() override;
    const char* typeName() const override { return "Button"; }

  protected:
    Button() = default;
    ~Button() override;

  private:
    Texture* shownPicture() const;  // what draw shows now: disabled, pressed or normal
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);
    void report(TouchEventType type);  // runs the callback holding one reference
    ScrollView* enclosingScrollView() const;

    RefPtr<Texture> normal_;
    RefPtr<Texture> pressedPicture_;   // may be null
    RefPtr<Texture> disabledPicture_;  // may be null
    Callback callback_;
    bool touchEnabled_ = true;
    bool enabled_ = true;
    bool pressed_ = false;
    bool inside_ = false;
    bool tracking_ = false;  // a touch is down on it (pressed or scrolled off)
};

}  // namespace ui
}  // namespace engine
