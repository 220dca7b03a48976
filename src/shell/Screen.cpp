/*
 * Turns the visible size into two scale factors, which sprite scaling, placement and the tap
 * bounce then read, so a screen calls readDesignSpace before any of those; until then sx and sy
 * are 0. Sprites are made, named, scaled, placed and attached in one pass. Touches flow from a
 * listener into the virtual handlers. Looping animations start at once or wait inside an action
 * until their files have arrived, and sound effects obey the shared MUSIC value.
 */
#include "src/shell/Screen.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/base/AssetFiles.h"

#include "src/shell/GameState.h"

namespace shell {

// The axes scale apart: a 1280 x 720 area gives sx 1.25 and sy 0.9375, so design point (512, 384)
// lands at (640, 360), still the middle.
void Screen::readDesignSpace() {
    visibleSize = engine::Director::instance().visibleSize();
    sx = visibleSize.width / 1024.0f;
    sy = visibleSize.height / 768.0f;
    engine::log("WIDTH==%f", double(visibleSize.width));
    engine::log("HEIGHT==%f", double(visibleSize.height));
}

void Screen::applyScale(engine::Node* node, Scale scale) const {
    switch (scale) {
        case Scale::Design:
            node->setScale(sx, sy);
            break;
        case Scale::Uniform:
            // With sx 1.25 and sy 0.9375 this is 1.09375 on both axes, which keeps a picture's
            // proportions where the two factors differ.
            node->setScale(uniformScale());
            break;
        case Scale::Double:
            node->setScale(2.0f * sx, 2.0f * sy);
            break;
        case Scale::None:
            node->setScale(1.0f);
            break;
    }
}

engine::Sprite* Screen::addSprite(const std::string& name, const std::string& picture, engine::Vec2 design,
                                  Scale scale, int z, engine::Node* parent) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    // Nothing has been attached at this point, so callers must expect null and test for it.
    if (!sprite) return nullptr;
    sprite->setName(name);
    applyScale(sprite, scale);
    sprite->setPosition(designPoint(design.x, design.y));
    (parent ? parent : this)->addChild(sprite, z);
    return sprite;
}

engine::Sprite* Screen::addBackground(const std::string& name, const std::string& picture, Scale scale,
                                      int z) {
    engine::Sprite* sprite = addSprite(name, picture, {}, scale, z);
    // addSprite has put it at design point (0, 0), the bottom left corner; this moves it to the
    // centre.
    if (sprite) sprite->setPosition(screenCentre());
    return sprite;
}

void Screen::registerTouches(bool swallow, bool bindCancelled) {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(swallow);
    // The lambdas hold this screen's plain pointer and call virtual methods, so the override of a
    // derived screen is what runs.
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    listener->onMoved = [this](engine::Touch* touch) { onTouchMoved(touch); };
    listener->onEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    if (bindCancelled) listener->onCancelled = [this](engine::Touch* touch) { onTouchCancelled(touch); };
    addTouchListener(listener);
}

void Screen::logTouchMove(engine::Touch* touch) const {
    engine::log("POSX====%3.0f,POSY====%3.0f", double(touch->location.x), double(touch->location.y));
}

bool Screen::hits(const engine::Node* node, engine::Vec2 point) {
    return node && node->boundingBox().containsPoint(point);
}

int Screen::firstHit(std::initializer_list<const engine::Node*> testOrder, engine::Vec2 point) {
    // A null node is never hit but still takes up an index, so results keep matching the caller's
    // list: with {a, null, c}, a point inside c alone gives 2.
    int index = 0;
    for (const engine::Node* node : testOrder) {
        if (hits(node, point)) return index;
        ++index;
    }
    return -1;
}

// The bounce ends at (sx, sy) whatever scale the node had before, so it fits nodes placed with
// Scale::Design. With sx 1.25 the node shrinks to 1.125 and returns to 1.25.
void Screen::tapBounce(engine::Node* node) const {
    // The factor is a double; the scaled values are rounded to float, as the screens always did.
    float pressedX = float(0.9 * double(sx));
    float pressedY = float(0.9 * double(sy));
    node->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1, pressedX, pressedY), engine::ScaleTo::create(0.2, sx, sy)}));
}

namespace {

// Shows the sprite's own picture until every frame's file has arrived (a staged source, the web
// page, fetches the title's later frames just after the first one), then runs the animation. An
// animation holds its pictures from the start, so it is made only once they can be read.
class AnimationOnceArrived : public engine::Action {
  public:
    AnimationOnceArrived(std::vector<std::string> frames, float delay)
        : frames_(std::move(frames)), delay_(delay) {}
    ~AnimationOnceArrived() override {
        if (animation_) animation_->release();
    }
    double step(double dt) override {
        if (!animation_) {
            // One file still on its way is enough to wait. The test is repeated at each step, and
            // the time spent waiting is not passed to the animation.
            if (std::any_of(frames_.begin(), frames_.end(), engine::AssetFiles::isComing)) return 0.0;
            animation_ = engine::FrameAnimation::create(frames_, delay_, true);
            // This action steps the animation itself instead of running it on the sprite, so it
            // keeps its own reference, given back in the destructor.
            animation_->retain();
            animation_->start(target_);
        }
        return animation_->step(dt);
    }
    void stop() override {
        // If stopped while still waiting, there is no animation yet.
        if (animation_) animation_->stop();
        engine::Action::stop();
    }
    double duration() const override { return kForever; }

  private:
    std::vector<std::string> frames_;
    float delay_;
    engine::FrameAnimation* animation_ = nullptr;
};

}  // namespace

void Screen::runFrameAnimation(engine::Sprite* sprite, const char* pattern, int count, float delay) {
    std::vector<std::string> frames;
    frames.reserve(size_t(count));
    for (int n = 1; n <= count; ++n) frames.push_back(picture(pattern, n));
    if (std::any_of(frames.begin(), frames.end(), engine::AssetFiles::isComing)) {
        sprite->runAction(engine::autoreleased(new AnimationOnceArrived(std::move(frames), delay)));
        // The names have been moved into the action, so the line below must not be reached with
        // them.
        return;
    }
    sprite->runAction(engine::FrameAnimation::create(std::move(frames), delay, true));
}

void playEffect(const char* file) {
    if (MUSIC != 1) return;
    engine::Audio::instance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void setSoundOn(bool on) {
    // Music is silenced by its volume and effects by the MUSIC value, so both change together
    // here.
    engine::Audio::instance().setMusicVolume(on ? 1.0f : 0.0f);
    MUSIC = on ? 1 : 0;
}

std::string picture(const char* pattern, int number) {
    char name[256];
    // The pattern's conversion must take an int. A name longer than 255 characters is cut there,
    // since snprintf keeps the last place for the closing zero.
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

}  // namespace shell
