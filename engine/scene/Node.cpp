/*
 * Keeps the tree of nodes, steps their actions and timers, and draws them. A parent holds one
 * reference to each child, and a node one to each of its actions and listeners, given back on
 * removal or destruction. Adding and z changes only mark the child list dirty; it is sorted when
 * next drawn or asked for. Drawing carries the transform and opacity down from parent to child,
 * and takes a second path when a child may hide earlier ones. Callbacks may change the lists being
 * walked, so stepping works on snapshots in shared scratch stacks.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/ActionTiming.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/PictureLookahead.h"
#include "engine/scene/QuadDraw.h"

namespace engine {

namespace {
// Order of adding across the whole process, so that ties in z keep the order children came in.
unsigned long nextArrival = 0;

// Snapshots of the actions or timers being stepped. One shared stack: a callback that steps
// another node pushes above the current range, and nothing is allocated once it has grown.
std::vector<Action*>& actionScratch() {
    static std::vector<Action*> scratch;
    return scratch;
}
std::vector<Node::Timer>& timerScratch() {
    static std::vector<Node::Timer> scratch;
    return scratch;
}
}  // namespace

Node::Node() = default;

Node::~Node() {
    stopAllActions();
    timers_.clear();
    for (TouchListener* listener : listeners_) {
        // The listener may outlive this node through another reference, so its back pointer is
        // cleared before the release; children get the same treatment below.
        listener->attach(nullptr);
        listener->release();
    }
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::create() {
    Node* node = new Node;
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    return autoreleased(node);
}

bool Node::init() {
    return true;
}

// --- tree ---

void Node::addChild(Node* child) {
    // The three-argument form overwrites the name, so the child's own is handed back to it. A null
    // child passes through with an empty name and is logged there.
    addChild(child, 0, child ? child->name_ : std::string());
}

void Node::addChild(Node* child, int localZ) {
    addChild(child, localZ, child ? child->name_ : std::string());
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    if (!child || child == this) {
        log("Node: addChild of %s ignored", child ? "a node to itself" : "null");
        return;
    }
    if (child->parent_) {
        log("Node: addChild of \"%s\" ignored: it already has a parent", child->name_.c_str());
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    child->name_ = name;
    child->orderOfArrival_ = ++nextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
    // The flag counts as 0 or 1. It must not change while the child is attached, or removeChild
    // would subtract something other than what was added here.
    coveringChildren_ += child->mayCover_;
    // Comes last, so that the child's onEnter finds its parent, name and place in the list already
    // set.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child) {
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) return;
    children_.erase(found);
    coveringChildren_ -= child->mayCover_;
    // By now the child is off the list, but it still has its parent and this node's reference, so
    // onExit can use both. The release comes last because it may destroy the child.
    if (child->running_) child->onExit();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
    std::vector<Node*> old;
    // The list is emptied before any onExit runs, so a child added from such a callback goes into
    // the fresh list and is not removed by this loop.
    old.swap(children_);
    coveringChildren_ = 0;
    for (Node* child : old) {
        if (child->running_) child->onExit();
        child->parent_ = nullptr;
        child->release();
    }
}

const std::vector<Node*>& Node::children() const {
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::childByName(const std::string& name) const {
    // Looks at direct children only, in stored order, which may not be sorted yet; with duplicate
    // names the first one found wins.
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// --- placement and look ---

void Node::setPosition(Vec2 position) {
    position_ = position;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
}

void Node::setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
}

void Node::setOpacity(int opacity) {
    opacity_ = std::clamp(opacity, 0, 255);
}

void Node::setAsleepPicturesKept(bool kept) {
    if (kept == asleepPicturesKept_) return;
    asleepPicturesKept_ = kept;
    PictureLookahead::instance().wantPass();
}

void Node::setVisible(bool visible) {
    visible_ = visible;
}

void Node::setLocalZOrder(int z) {
    localZ_ = z;
    // The parent sorts later, so several z changes in one frame cost one sort. The arrival number
    // stays, so a child moved to z 5 goes before those at 5 that were added after it.
    if (parent_) parent_->childrenDirty_ = true;
}

// --- geometry ---

Transform Node::nodeToParentTransform() const {
    // Scale, then turn clockwise (y points up), then move the anchor point onto the position.
    double radians = double(rotation_) * std::numbers::pi / 180.0;
    float cosine = float(std::cos(radians));
    float sine = float(std::sin(radians));
    // A point maps to (a*x + c*y + tx, b*x + d*y + ty). At 90 degrees and scale 1, (1, 0) goes to
    // about (0, -1), a clockwise turn with y up. At rotation 0 the sine is exactly 0, and so are b
    // and c, which visitChildrenUnderCover tests for.
    Transform t;
    t.a = scaleX_ * cosine;
    t.b = -scaleX_ * sine;
    t.c = scaleY_ * sine;
    t.d = scaleY_ * cosine;
    float anchorX = anchor_.x * contentSize_.width;
    float anchorY = anchor_.y * contentSize_.height;
    // Solves for the offset that puts the anchor on the position. Content 100 x 50, anchor (0.5,
    // 0.5), scale 2, no turn, position (200, 100): the anchor is (50, 25), so tx = 200 - 100 = 100
    // and ty = 100 - 50 = 50.
    t.tx = position_.x - (t.a * anchorX + t.c * anchorY);
    t.ty = position_.y - (t.b * anchorX + t.d * anchorY);
    return t;
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so that its transform applies after those below it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return nodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    if (scaleX_ == 0.0f || scaleY_ == 0.0f) return Rect(position_.x, position_.y, 0.0f, 0.0f);
    return nodeToParentTransform().applyToRect(Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height));
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    action->retain();
    actions_.push_back(action);
    action->start(this);
    return action;
}

void Node::stopAllActions() {
    std::vector<Action*> old;
    // Swapped out first, so an action started from within a stop() joins the new list and keeps
    // running.
    old.swap(actions_);
    for (Action* action : old) {
        action->stop();
        action->release();
    }
}

void Node::stopAction(Action* action) {
    auto found = std::find(actions_.begin(), actions_.end(), action);
    if (found == actions_.end()) return;
    actions_.erase(found);
    action->stop();
    action->release();
}

int Node::numberOfRunningActions() const {
    return int(actions_.size());
}

void Node::stepActions(double dt) {
    if (actions_.empty()) return;
    retain();  // an action's callback may remove this node from its parent
    std::vector<Action*>& scratch = actionScratch();
    size_t base = scratch.size();
    for (Action* action : actions_) {
        // The snapshot holds its own reference, so an action stopped during the loop remains a
        // valid pointer until the release at the end. Actions started meanwhile are not in the
        // snapshot and wait for the next call.
        action->retain();
        scratch.push_back(action);
    }
    size_t end = scratch.size();
    for (size_t i = base; i < end; ++i) {
        // Read by index, because a nested call may push onto the shared stack and move its
        // storage.
        Action* action = scratch[i];
        auto found = std::find(actions_.begin(), actions_.end(), action);
        if (found == actions_.end()) continue;  // stopped by an earlier one this frame
        action->step(dt);
        if (!action->isDone()) continue;
        // Searched again because step() may have changed actions_, which invalidates the earlier
        // iterator, or stopped this very action, which has then been released already.
        found = std::find(actions_.begin(), actions_.end(), action);
        if (found == actions_.end()) continue;
        actions_.erase(found);
        action->stop();
        action->release();
    }
    for (size_t i = base; i < end; ++i) scratch[i]->release();
    // Nested calls have cut the stack back to their own base, so only this call's range is left to
    // drop.
    scratch.resize(base);
    release();
}

// --- timers ---

void Node::scheduleOnce(std::function<void(float)> callback, float delaySeconds, const std::string& key) {
    for (Timer& timer : timers_) {
        if (timer.key == key) {
            // The timer keeps its place in the list. From inside its own callback the key is
            // already gone from timers_, so scheduling it again appends a new timer.
            timer.remaining = decimalOf(delaySeconds);
            timer.callback = std::move(callback);
            return;
        }
    }
    timers_.push_back(Timer{key, decimalOf(delaySeconds), std::move(callback)});
}

void Node::unschedule(const std::string& key) {
    std::erase_if(timers_, [&](const Timer& timer) { return timer.key == key; });
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) { return timer.key == key; });
}

void Node::stepTimers(double dt) {
    if (timers_.empty()) return;
    std::vector<Timer>& scratch = timerScratch();
    size_t base = scratch.size();
    for (auto it = timers_.begin(); it != timers_.end();) {
        it->remaining -= dt;
        if (it->remaining <= kActionEpsilon) {
            // Due timers leave timers_ before the first callback runs, so callbacks may schedule
            // and unschedule freely. Those due in the same step fire in list order, not by how
            // long they are overdue.
            scratch.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    size_t end = scratch.size();
    if (end == base) return;
    retain();  // a callback may remove this node from its parent
    for (size_t i = base; i < end; ++i) {
        // Moved to a local, because a nested stepTimers may grow the stack and move the function
        // while it runs.
        std::function<void(float)> callback = std::move(scratch[i].callback);
        if (callback) callback(float(dt));
    }
    scratch.resize(base);
    release();
}

void Node::scheduleUpdate() {
    wantsUpdate_ = true;
}

void Node::unscheduleUpdate() {
    wantsUpdate_ = false;
}

// --- touches ---

void Node::addTouchListener(TouchListener* listener) {
    if (!listener) return;
    if (listener->node()) {
        log("Node: touch listener ignored: it is already registered on another node");
        return;
    }
    listener->retain();
    listener->attach(this);
    listeners_.push_back(listener);
}

// --- drawing and the running scene ---

void Node::visit(Renderer& renderer, const Transform& parentToWorld, int parentOpacity) {
    if (!visible_) return;
    Transform toWorld = parentToWorld * nodeToParentTransform();
    // Integer arithmetic, rounded down: 128 under 128 gives 16384 / 255 = 64, while 255 under a
    // parent leaves the parent's value unchanged.
    int opacity = opacity_ * parentOpacity / 255;
    sortChildrenIfNeeded();
    if (coveringChildren_ > 0) {
        visitChildrenUnderCover(renderer, toWorld, opacity);
        return;
    }
    visitChildren(renderer, toWorld, opacity);
}

// Needs children_ sorted, as visit leaves it: the first loop stops at the first z of 0 or more,
// and the second goes on from there after the node itself.
void Node::visitChildren(Renderer& renderer, const Transform& toWorld, int opacity) {
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i)
        children_[i]->visit(renderer, toWorld, opacity);
    draw(renderer, toWorld, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, opacity);
}

void Node::visitChildrenUnderCover(Renderer& renderer, const Transform& toWorld, int opacity) {
    // The last child in draw order that covers; what it hides lies before it.
    size_t coverAt = children_.size();
    ScreenCover cover;
    for (size_t i = children_.size(); i-- > 0;) {
        Node* child = children_[i];
        // Asked with the transform and opacity the child's visit would get, so the answer fits
        // what will be drawn. Walking backwards, the first yes is the last cover; earlier covers
        // are then treated like other children.
        if (child->mayCover_ && child->visible_ && child->coverOnScreen(toWorld, opacity, cover)) {
            coverAt = i;
            break;
        }
    }
    if (coverAt == children_.size()) {
        visitChildren(renderer, toWorld, opacity);
        return;
    }
    const bool hasHole = !cover.hole.isEmpty();
    const Rect holeClip(cover.hole.x0, cover.hole.y0, cover.hole.x1 - cover.hole.x0,
                        cover.hole.y1 - cover.hole.y0);
    bool clipped = false;  // a scissor to the hole is pushed
    // Matches each push with one pop. Neighbouring clipped children share a single scissor, and
    // whatever must be drawn whole calls this first.
    auto unclip = [&] {
        if (clipped) renderer.popScissor();
        clipped = false;
    };
    bool drewSelf = false;
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i];
        // The node's own drawing belongs just before the first child with z of 0 or more, even if
        // that child is hidden, and it must not be clipped to the hole.
        if (!drewSelf && child->localZ_ >= 0) {
            unclip();
            draw(renderer, toWorld, opacity);
            drewSelf = true;
        }
        if (!child->visible_) continue;  // draws nothing, and keeps the clip as it is
        // A child with children of its own is drawn in full, since they may reach outside its
        // rectangle.
        if (i < coverAt && child->children_.empty() && child->drawsWithinContent()) {
            Transform childToWorld = toWorld * child->nodeToParentTransform();
            // Only upright ones: their edges meet the cover's edges as the rasteriser sees them.
            if (childToWorld.b == 0.0f && childToWorld.c == 0.0f) {
                Box box = pictureQuadBox(childToWorld, child->contentSize_);
                // With a cover over 0..800 by 0..600 and a hole at 300..500 by 200..400, a box at
                // 0..100 both ways is skipped, one at 250..350 both ways is drawn clipped to the
                // hole, and one starting at x = -10 sticks out and is drawn whole.
                if (cover.covered.contains(box)) {
                    if (!hasHole || !box.overlaps(cover.hole)) continue;  // hidden whole
                    if (!clipped) renderer.pushScissor(holeClip);
                    clipped = true;
                    child->visit(renderer, toWorld, opacity);
                    continue;
                }
            }
        }
        unclip();
        child->visit(renderer, toWorld, opacity);
    }
    unclip();
    // Reached when no child has z of 0 or more, so the node comes after them all.
    if (!drewSelf) draw(renderer, toWorld, opacity);
}

void Node::onEnter() {
    // Set before the children are told, so that a child's onEnter already sees its parent running.
    running_ = true;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
}

void Node::onExit() {
    running_ = false;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
}

}  // namespace engine
