#pragma once
// Routes touches to the listeners of the shown scene. Platforms and the headless stage call the
// touches* functions (delivered at once) or queue events for the next frame's input step.
//
// Order: the scene is walked in draw order (negative z children, the node, the rest) and listeners
// are asked in reverse, so what is drawn on top is asked first. Nodes that are invisible, or have an
// invisible ancestor, are skipped; a claimed touch stops reaching a node that left the scene.
// During a fade nothing is delivered, and touches claimed before it are dropped.

#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;
class TouchListener;

class TouchDispatcher {
  public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    static TouchDispatcher& instance();

    void touchesBegan(int id, Vec2 point);  // screen points
    void touchesMoved(int id, Vec2 point);
    void touchesEnded(int id, Vec2 point);
    void touchesCancelled(int id, Vec2 point);
    void deliver(Phase phase, int id, Vec2 point);  // one of the four above

    void queue(Phase phase, int id, Vec2 point);  // delivered by the next frame's input step
    void deliverQueued();                         // called by the Director at the frame start

    void dropAll();                                            // forget every claimed touch, silently
    int activeTouches() const { return int(active_.size()); }  // ids down and claimed

  private:
    struct Claim {
        Touch touch;
        std::vector<TouchListener*> listeners;  // retained, in the order they claimed
    };
    struct Queued {
        Phase phase;
        int id;
        Vec2 point;
    };
    TouchDispatcher() = default;
    void began(int id, Vec2 point);
    void continued(Phase phase, int id, Vec2 point);
    void collect(Node* node);
    void releaseClaim(Claim& claim);

    std::map<int, Claim> active_;
    std::vector<Queued> queued_;
    std::vector<TouchListener*> order_;  // reused: listeners in draw order
};

}  // namespace engine
