/*
 * Shows a list of pictures in turn by working out the index from the total elapsed time, not by
 * counting frames, so a slow frame skips pictures instead of delaying them. start requests the
 * textures and shows the first picture; step then picks the index and show changes the sprite when
 * the index differs.
 */
#include <cmath>

#include "engine/actions/ActionTiming.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

FrameAnimation* FrameAnimation::create(std::vector<std::string> pictureNames, float delayPerFrame,
                                       bool forever) {
    return autoreleased(new FrameAnimation(std::move(pictureNames), decimalOf(delayPerFrame), forever));
}

FrameAnimation::FrameAnimation(std::vector<std::string> pictureNames, double delayPerFrame, bool forever)
    : IntervalAction(delayPerFrame * double(pictureNames.size())),
      pictures_(std::move(pictureNames)),
      delay_(delayPerFrame),
      forever_(forever) {}

void FrameAnimation::start(Node* target) {
    IntervalAction::start(target);
    // Forgetting the old index makes show(0) set the picture again on a restart, even if the last
    // run ended on frame 0.
    frame_ = -1;
    if (!dynamic_cast<Sprite*>(target)) log("FrameAnimation: \"%s\" is not a sprite", target->name().c_str());
    if (held_.empty()) {
        for (const std::string& name : pictures_) held_.emplace_back(TextureCache::instance().picture(name));
    }
    show(0);
}

double FrameAnimation::step(double dt) {
    if (done_) return 0.0;
    int count = int(pictures_.size());
    elapsed_ += dt;
    // Keeps a zero delay or an empty list away from the division and modulo below. A run once ends
    // at once, on its last picture.
    if (count == 0 || delay_ <= 0.0) {
        if (count > 0) show(count - 1);
        done_ = !forever_;
        return done_ ? elapsed_ : 0.0;
    }
    if (!forever_ && elapsed_ >= duration_ - kActionEpsilon) {
        show(count - 1);
        done_ = true;
        return elapsed_ - duration_;
    }
    // The slack keeps a rounded sum from showing a picture one frame late: with a delay of 0.1, an
    // elapsed 0.2999999 gives index 3, not 2. For ever, index 7 of 3 pictures wraps to 1.
    long index = long(std::floor((elapsed_ + kActionEpsilon) / delay_));
    show(int(forever_ ? index % count : std::min<long>(index, count - 1)));
    return 0.0;
}

void FrameAnimation::update(double progress) {
    if (pictures_.empty()) return;
    int count = int(pictures_.size());
    show(std::min(count - 1, int(progress * count)));
}

void FrameAnimation::show(int frame) {
    if (frame == frame_ || frame < 0 || frame >= int(pictures_.size())) return;
    frame_ = frame;
    if (Sprite* sprite = dynamic_cast<Sprite*>(target_)) sprite->setPicture(pictures_[size_t(frame)]);
}

}  // namespace engine
