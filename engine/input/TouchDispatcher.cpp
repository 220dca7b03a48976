/*
 * Turns touch events, immediate or queued, into listener calls. A Began walks the shown scene,
 * asks its listeners and stores those that accept as a claim under the touch id. Later phases
 * consult that claim and not the scene, so an id without a claim is ignored. Callbacks can change
 * scenes, listeners and claims, so both paths iterate over retained copies and test for a fade
 * before each call.
 */
#include "engine/input/TouchDispatcher.h"

#include <utility>

#include "engine/director/Director.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
bool canReceive(const TouchListener* listener) {
    return listener->isEnabled() && listener->node() && listener->node()->isRunning();
}

bool fading() {
    return Director::instance().isFading();
}
}  // namespace

TouchDispatcher& TouchDispatcher::instance() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

void TouchDispatcher::touchesBegan(int id, Vec2 point) {
    began(id, point);
}

void TouchDispatcher::touchesMoved(int id, Vec2 point) {
    continued(Phase::Moved, id, point);
}

void TouchDispatcher::touchesEnded(int id, Vec2 point) {
    continued(Phase::Ended, id, point);
}

void TouchDispatcher::touchesCancelled(int id, Vec2 point) {
    continued(Phase::Cancelled, id, point);
}

void TouchDispatcher::deliver(Phase phase, int id, Vec2 point) {
    if (phase == Phase::Began) {
        began(id, point);
    } else {
        continued(phase, id, point);
    }
}

void TouchDispatcher::queue(Phase phase, int id, Vec2 point) {
    queued_.push_back(Queued{phase, id, point});
}

void TouchDispatcher::deliverQueued() {
    if (queued_.empty()) return;
    std::vector<Queued> events;
    // Events that a handler queues land in the emptied member and wait for the next call; the
    // batch being walked can't grow or be invalidated.
    events.swap(queued_);
    for (const Queued& event : events) deliver(event.phase, event.id, event.point);
}

void TouchDispatcher::collect(Node* node) {
    if (!node->isVisible()) return;
    const std::vector<Node*>& children = node->children();
    size_t i = 0;
    // Relies on children being sorted by z: with -1, 0, 2 this loop takes -1 and stops, the node's
    // own listeners follow, then 0 and 2.
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) collect(children[i]);
    // Pushed last-added first: the whole list is asked in reverse, so one node's listeners are
    // asked in the order they were added.
    const std::vector<TouchListener*>& listeners = node->touchListeners();
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) order_.push_back(*it);
    for (; i < children.size(); ++i) collect(children[i]);
}

void TouchDispatcher::began(int id, Vec2 point) {
    // A second Began for an id still held drops the old claim; its listeners get neither an end
    // nor a cancel.
    if (auto stale = active_.find(id); stale != active_.end()) {
        releaseClaim(stale->second);
        active_.erase(stale);
    }
    Scene* scene = Director::instance().shownScene();
    if (!scene || fading()) return;

    order_.clear();
    collect(scene);
    std::vector<TouchListener*> asked;
    asked.swap(order_);  // a callback may route another touch; this list stays ours
    // Keeps listeners alive through the loop even if a callback removes their node.
    for (TouchListener* listener : asked) listener->retain();

    Claim claim;
    claim.touch = Touch{id, point, point, point};
    for (auto it = asked.rbegin(); it != asked.rend(); ++it) {
        TouchListener* listener = *it;
        if (fading()) break;
        // Tested at each listener's turn, since an earlier callback may have disabled it or taken
        // its node off the scene.
        if (!canReceive(listener) || !listener->onBegan) continue;
        Touch touch = claim.touch;
        std::function<bool(Touch*)> onBegan = listener->onBegan;
        if (!onBegan(&touch)) continue;
        // This retain belongs to the claim and outlasts the release of the asked list below.
        listener->retain();
        claim.listeners.push_back(listener);
        if (listener->isSwallowTouches()) break;
    }
    for (TouchListener* listener : asked) listener->release();
    asked.clear();
    // Hands the emptied vector back so that its capacity serves the next touch.
    if (order_.empty()) order_.swap(asked);

    // A fade started by one of the callbacks voids the claim, even though listeners accepted the
    // touch.
    if (claim.listeners.empty() || fading()) {
        releaseClaim(claim);
        return;
    }
    active_[id] = std::move(claim);
}

void TouchDispatcher::continued(Phase phase, int id, Vec2 point) {
    auto found = active_.find(id);
    if (found == active_.end()) return;
    Claim& stored = found->second;
    // Shifted on every phase: down at (10, 10), moved to (14, 10), ended at (14, 13) gives the end
    // handler a delta of (0, 3).
    stored.touch.previousLocation = stored.touch.location;
    stored.touch.location = point;
    // Take a retained copy: callbacks may start a fade (dropping every claim) or route other touches.
    Claim claim;
    claim.touch = stored.touch;
    claim.listeners = stored.listeners;
    for (TouchListener* listener : claim.listeners) listener->retain();
    if (phase != Phase::Moved) {
        // The claim goes before the handlers run, so a handler may begin the same id anew; the
        // copy's own retains keep the listeners alive.
        releaseClaim(stored);
        active_.erase(found);
    }
    for (TouchListener* listener : claim.listeners) {
        if (fading()) break;
        // Enabled state isn't checked here: a listener disabled in mid-touch still gets its moves
        // and its end.
        if (!listener->node() || !listener->node()->isRunning()) continue;
        Touch touch = claim.touch;
        // A copy: the handler may replace itself while it runs.
        std::function<void(Touch*)> handler = phase == Phase::Moved   ? listener->onMoved
                                              : phase == Phase::Ended ? listener->onEnded
                                                                      : listener->onCancelled;
        if (handler) handler(&touch);
    }
    releaseClaim(claim);
}

void TouchDispatcher::releaseClaim(Claim& claim) {
    std::vector<TouchListener*> listeners;
    // Emptied before releasing, so a second call on the same claim releases nothing twice.
    listeners.swap(claim.listeners);
    for (TouchListener* listener : listeners) listener->release();
}

void TouchDispatcher::dropAll() {
    std::map<int, Claim> all;
    all.swap(active_);
    for (auto& entry : all) releaseClaim(entry.second);
    queued_.clear();
}

}  // namespace engine
