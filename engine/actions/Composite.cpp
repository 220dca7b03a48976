/*
 * Combines actions into larger ones that run in turn, side by side or over and over. A parent's
 * step passes frame time down to its children, and the time a finished child did not use goes on
 * to the next action or cycle. A child is started before it is stepped and stopped as soon as it
 * is done. A child may stop its parent during a step, so done_ is read again after each child's
 * step.
 */
#include <algorithm>

#include "engine/actions/ActionTiming.h"
#include "engine/actions/Actions.h"

namespace engine {

namespace {
// The RefPtrs hold the children for as long as the parent lives, since the factories return them
// autoreleased.
std::vector<RefPtr<Action>> retainAll(const std::vector<Action*>& actions) {
    std::vector<RefPtr<Action>> kept;
    for (Action* action : actions) {
        if (action) kept.emplace_back(action);
    }
    return kept;
}
}  // namespace

// --- sequence ---

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    Sequence* sequence = new Sequence;
    sequence->actions_ = retainAll(actions);
    return autoreleased(sequence);
}

Sequence::~Sequence() = default;

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    carry_ = 0.0;
    if (!actions_.empty()) actions_[0]->start(target);
}

double Sequence::step(double dt) {
    if (done_) return 0.0;
    double left = dt + carry_;
    carry_ = 0.0;
    while (current_ < actions_.size()) {
        Action* action = actions_[current_];
        // A child that ends mid-frame passes on the rest: a wait of 0.05 s on 0.02 s frames ends
        // in the third with 0.01 left, and the next action starts and takes that 0.01 in the same
        // frame.
        left = action->step(left);
        if (done_) return 0.0;  // stopped from inside (a CallFunc)
        if (!action->isDone()) return 0.0;
        action->stop();
        ++current_;
        if (current_ == actions_.size()) break;
        actions_[current_]->start(target_);
        if (left <= kActionEpsilon && actions_[current_]->duration() > 0.0) {
            // The boundary fell on this frame, which still shows the end of the last action; the
            // next one begins with the next frame. Instant ones (CallFunc) run now.
            carry_ = left;
            return 0.0;
        }
    }
    // An empty sequence gets here on its first step and hands back the whole dt.
    done_ = true;
    return left;
}

void Sequence::stop() {
    if (!done_ && current_ < actions_.size()) actions_[current_]->stop();
    done_ = true;
}

double Sequence::duration() const {
    double total = 0.0;
    for (const Action* action : actions_) total += action->duration();
    return total;
}

// --- spawn ---

Spawn* Spawn::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}

Spawn* Spawn::create(const std::vector<Action*>& actions) {
    Spawn* spawn = new Spawn;
    spawn->actions_ = retainAll(actions);
    return autoreleased(spawn);
}

Spawn::~Spawn() = default;

void Spawn::start(Node* target) {
    Action::start(target);
    elapsed_ = 0.0;
    for (Action* action : actions_) action->start(target);
}

double Spawn::step(double dt) {
    if (done_) return 0.0;
    elapsed_ += dt;
    bool allDone = true;
    for (Action* action : actions_) {
        if (action->isDone()) continue;
        action->step(dt);
        if (done_) return 0.0;  // stopped from inside
        if (action->isDone()) {
            action->stop();
        } else {
            allDone = false;
        }
    }
    if (!allDone) return 0.0;
    done_ = true;
    // The children's own leftovers are ignored; the longest one decides. With children of 0.3 s
    // and 0.5 s on 0.2 s frames, the third frame brings elapsed_ to 0.6 and 0.1 is returned.
    return elapsed_ - duration();
}

void Spawn::stop() {
    if (!done_) {
        for (Action* action : actions_) {
            // Children that ended earlier were already stopped in step.
            if (!action->isDone()) action->stop();
        }
    }
    done_ = true;
}

double Spawn::duration() const {
    double longest = 0.0;
    for (const Action* action : actions_) longest = std::max(longest, action->duration());
    return longest;
}

// --- repeat for ever ---

RepeatForever* RepeatForever::create(Action* action) {
    RepeatForever* repeat = new RepeatForever;
    repeat->action_ = action;
    return autoreleased(repeat);
}

RepeatForever::~RepeatForever() = default;

void RepeatForever::start(Node* target) {
    Action::start(target);
    cycles_ = 0;
    carry_ = 0.0;
    if (action_) action_->start(target);
}

double RepeatForever::step(double dt) {
    if (done_ || !action_) return 0.0;
    double left = dt + carry_;
    carry_ = 0.0;
    // A cycle shorter than a frame runs at most a bounded number of times per frame.
    for (int guard = 0; guard < 1000; ++guard) {
        // With a cycle of 0.01 s and a frame of 0.025 s, two cycles complete here and the third
        // begins with 0.005.
        left = action_->step(left);
        if (done_ || !action_->isDone()) return 0.0;
        action_->stop();
        ++cycles_;
        action_->start(target_);
        if (left <= kActionEpsilon || action_->duration() <= 0.0) {
            // An action without duration runs once per step and uses no time, so carrying its
            // leftover would pile up from frame to frame.
            carry_ = action_->duration() <= 0.0 ? 0.0 : left;
            return 0.0;
        }
    }
    return 0.0;
}

void RepeatForever::stop() {
    if (!done_ && action_) action_->stop();
    done_ = true;
}

}  // namespace engine
