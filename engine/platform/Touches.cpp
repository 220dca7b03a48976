/*
 * Turns finger and mouse reports into touches queued on the shared TouchDispatcher. A finger's
 * down stores its id in a map that moves look up and a lift or cancel clears; the mouse needs just
 * a flag. Reports that don't fit that state are dropped, so no move or end is queued without its
 * Began.
 */
#include "engine/platform/Platform.h"

namespace engine::platform {

using Phase = TouchDispatcher::Phase;

int TouchIds::down(std::int64_t pointer, Vec2 point) {
    if (ids_.count(pointer)) return -1;
    auto inUse = [this](int id) {
        for (const auto& [other, otherId] : ids_) {
            if (otherId == id) return true;
        }
        return false;
    };
    // With firstId_ 0 and ids 0, 1 and 2 held, lifting 1 makes the next finger 1, not 3.
    int id = firstId_;
    while (inUse(id)) ++id;
    ids_[pointer] = id;
    TouchDispatcher::instance().queue(Phase::Began, id, point);
    return id;
}

int TouchIds::moved(std::int64_t pointer, Vec2 point) {
    int id = idOf(pointer);
    if (id >= 0) TouchDispatcher::instance().queue(Phase::Moved, id, point);
    return id;
}

int TouchIds::up(std::int64_t pointer, Vec2 point) {
    return lift(Phase::Ended, pointer, point);
}

int TouchIds::cancelled(std::int64_t pointer, Vec2 point) {
    return lift(Phase::Cancelled, pointer, point);
}

int TouchIds::idOf(std::int64_t pointer) const {
    auto found = ids_.find(pointer);
    return found == ids_.end() ? -1 : found->second;
}

int TouchIds::lift(Phase phase, std::int64_t pointer, Vec2 point) {
    auto found = ids_.find(pointer);
    if (found == ids_.end()) return -1;
    // Copied before the erase, which invalidates found; the id is then free for the next down.
    int id = found->second;
    ids_.erase(found);
    TouchDispatcher::instance().queue(phase, id, point);
    return id;
}

// With echoSeconds_ 0.5 and a finger seen at 10.0, a mouse event at 10.25 is an echo and one at
// 10.5 is not.
bool MouseAsTouch::isEcho(double nowSeconds) const {
    return echoSeconds_ > 0.0 && nowSeconds - lastFingerSeconds_ < echoSeconds_;
}

void MouseAsTouch::down(Vec2 point, double nowSeconds) {
    if (isEcho(nowSeconds) || down_) return;
    down_ = true;
    TouchDispatcher::instance().queue(Phase::Began, kTouchId, point);
}

void MouseAsTouch::moved(Vec2 point, double nowSeconds) {
    if (isEcho(nowSeconds) || !down_) return;
    TouchDispatcher::instance().queue(Phase::Moved, kTouchId, point);
}

void MouseAsTouch::up(Vec2 point, double nowSeconds) {
    if (isEcho(nowSeconds) || !down_) return;
    down_ = false;
    TouchDispatcher::instance().queue(Phase::Ended, kTouchId, point);
}

}  // namespace engine::platform
