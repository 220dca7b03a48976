#pragma once
// A one-by-one touch listener: registered on a node (Node::addTouchListener) with scene-graph
// priority, so that what is drawn on top is asked first. Returning true from onBegan claims the
// touch; the listener then gets its moves and its end or cancel. A swallowing listener that claims
// a touch keeps it from every listener after it. Unset handlers do nothing (an unset onBegan
// claims nothing).

#include <functional>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

class TouchListener : public Ref {
  public:
    static TouchListener* create();  // autoreleased

    std::function<bool(Touch*)> onBegan;  // true: this listener takes the touch
    std::function<void(Touch*)> onMoved;
    std::function<void(Touch*)> onEnded;
    std::function<void(Touch*)> onCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }  // off by default
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }  // a disabled one is not asked
    bool isEnabled() const { return enabled_; }
    Node* node() const { return node_; }  // the node it is registered on (not owned)

    // Engine internals: set by Node::addTouchListener and cleared when the node goes.
    void attach(Node* node) { node_ = node; }

  protected:
    TouchListener() = default;
    ~TouchListener() override = default;

  private:
    bool swallow_ = false;
    bool enabled_ = true;
    Node* node_ = nullptr;
};

}  // namespace engine
