/*
 * Implements timed changes to a node's position, rotation, scale and visibility, plus an action
 * that calls a function. For timed actions, start() stores the target and resets progress, and
 * most subclasses then capture the node's current state. Each step() turns elapsed time into a
 * progress fraction for update(), which writes to the node. step() returns the time left over once
 * the action finishes, so start() has to come before stepping.
 */
#include <algorithm>
#include <cmath>

#include "engine/actions/ActionTiming.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace engine {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

void Action::stop() {}

// A negative duration becomes zero, so the action completes on its first ordinary step.
IntervalAction::IntervalAction(double seconds) : duration_(std::max(0.0, seconds)) {}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0;
}

// Returns 0 while running and the unused time on the finishing step: with duration 1.0, elapsed
// 0.9 and dt 0.25, it returns about 0.15. Later calls do nothing until start() clears done_.
double IntervalAction::step(double dt) {
    if (done_) return 0.0;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kActionEpsilon) {
        // Passing exactly 1.0 lets subclasses land on their end value without rounding drift.
        update(1.0);
        done_ = true;
        return elapsed_ - duration_;
    }
    update(std::max(0.0, elapsed_ / duration_));
    return 0.0;
}

// --- move ---

MoveTo* MoveTo::create(double seconds, Vec2 position) {
    return autoreleased(new MoveTo(seconds, position));
}

MoveTo::MoveTo(double seconds, Vec2 position) : IntervalAction(seconds), end_(position) {}

void MoveTo::start(Node* target) {
    IntervalAction::start(target);
    // Read at start rather than at creation, so a restarted action moves from wherever the node is
    // then.
    start_ = target->position();
}

void MoveTo::update(double progress) {
    if (progress >= 1.0) {
        target_->setPosition(end_);
        return;
    }
    target_->setPosition(start_ + (end_ - start_) * float(progress));
}

MoveBy* MoveBy::create(double seconds, Vec2 delta) {
    return autoreleased(new MoveBy(seconds, delta));
}

MoveBy::MoveBy(double seconds, Vec2 delta) : IntervalAction(seconds), delta_(delta) {}

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    // Clearing this lets a restarted action apply its whole delta again.
    applied_ = Vec2();
}

void MoveBy::update(double progress) {
    // Only the increment is added, so other moves of the same node in the same frame add up.
    Vec2 wanted = progress >= 1.0 ? delta_ : delta_ * float(progress);
    // With a delta of 10, progress 0.25 adds 2.5 and progress 0.5 adds another 2.5.
    target_->setPosition(target_->position() + (wanted - applied_));
    applied_ = wanted;
}

// --- rotate ---

RotateTo* RotateTo::create(double seconds, float degrees) {
    return autoreleased(new RotateTo(seconds, degrees));
}

RotateTo::RotateTo(double seconds, float degrees) : IntervalAction(seconds), goal_(degrees) {}

// From 350 to 10 the difference is -340, which folds to 20. The node therefore ends at 370,
// equivalent to 10 but not the same number.
void RotateTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->rotation();
    // The shorter way round: the difference folded into [-180, 180].
    turn_ = float(std::remainder(double(goal_) - double(from_), 360.0));
}

void RotateTo::update(double progress) {
    target_->setRotation(progress >= 1.0 ? from_ + turn_ : from_ + turn_ * float(progress));
}

RotateBy* RotateBy::create(double seconds, float degrees) {
    return autoreleased(new RotateBy(seconds, degrees));
}

RotateBy::RotateBy(double seconds, float degrees) : IntervalAction(seconds), turn_(degrees) {}

// The turn is not folded, so 720 degrees makes two full rotations.
void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->rotation();
}

void RotateBy::update(double progress) {
    target_->setRotation(progress >= 1.0 ? from_ + turn_ : from_ + turn_ * float(progress));
}

// --- scale ---

ScaleTo* ScaleTo::create(double seconds, float scale) {
    return autoreleased(new ScaleTo(seconds, scale, scale));
}

ScaleTo* ScaleTo::create(double seconds, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(seconds, scaleX, scaleY));
}

ScaleTo::ScaleTo(double seconds, float scaleX, float scaleY)
    : IntervalAction(seconds), endX_(scaleX), endY_(scaleY) {}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(double progress) {
    if (progress >= 1.0) {
        target_->setScale(endX_, endY_);
        return;
    }
    float p = float(progress);
    target_->setScale(startX_ + (endX_ - startX_) * p, startY_ + (endY_ - startY_) * p);
}

// --- wait and blink ---

Wait* Wait::create(double seconds) {
    return autoreleased(new Wait(seconds));
}

Blink* Blink::create(double seconds, int times) {
    return autoreleased(new Blink(seconds, times));
}

// At least one blink keeps the division in update() valid.
Blink::Blink(double seconds, int times) : IntervalAction(seconds), times_(std::max(1, times)) {}

void Blink::start(Node* target) {
    IntervalAction::start(target);
    wasVisible_ = target->isVisible();
}

// Restores the visibility saved by start(), whatever phase the blink had reached.
void Blink::stop() {
    if (target_) target_->setVisible(wasVisible_);
}

// With two blinks each slice is 0.5: progress 0.25 is still hidden, 0.4 is visible.
void Blink::update(double progress) {
    double slice = 1.0 / times_;
    double within = std::fmod(progress, slice);
    // Hidden up to and including the middle of each slice (1e-9: summed frames miss it a hair).
    target_->setVisible(within > slice / 2.0 + 1e-9);
}

// --- call a function ---

CallFunc* CallFunc::create(std::function<void()> function) {
    CallFunc* action = new CallFunc;
    action->function_ = std::move(function);
    return autoreleased(action);
}

// Takes no time, so the whole dt is handed back on the step that makes the call.
double CallFunc::step(double dt) {
    if (done_) return 0.0;
    done_ = true;  // before the call: it may stop or restart anything
    if (function_) function_();
    return dt;
}

}  // namespace engine
