// The spa's face tools of panel pages 3 and 4: orange slices for the eyes, the pimple remover,
// the tweezers, the steamer, the dark-circle tool and the nose strip, as they act on each move.

#include "src/screens/SPA_View.h"

#include "engine/particles/ParticleSystem.h"
using engine::Vec2;

namespace {

// Tool tips in screen points from the finger (not scaled).
constexpr Vec2 kRemoverTip{-65.0f, 85.0f};
constexpr Vec2 kTweezersTip{-100.0f, 10.0f};

// Design points where the slices land on the eyes and where they slide to afterwards.
constexpr Vec2 kLeftEyeLanding{402.0f, 310.0f};
constexpr Vec2 kLeftSliceGone{310.0f, -200.0f};
constexpr Vec2 kRightEyeLanding{628.0f, 296.0f};
constexpr Vec2 kRightSliceGone{628.0f, -200.0f};
constexpr Vec2 kNoseStripGone{384.0f, -200.0f};
constexpr double kLieSeconds = 2.0;    // a slice or the strip rests this long on the face
constexpr double kSlideSeconds = 1.0;  // then slides off downwards

constexpr float kHairFall = 400.0f;  // design units a plucked hair drops, per pluck
constexpr double kHairFallSeconds = 3.0;
constexpr float kPinchFrameSeconds = 0.2f;

constexpr int kDarkCirclesStep = 3;
constexpr int kDarkCirclesFaintest = 50;  // they fade while above this, and stop at 48

}  // namespace

void SPA_View::moveSlices(Vec2 touch) {
    if (sliceLeftHeld) {
        sliceLeft->setPosition(touch);
        if (overlap(sliceLeft, eyeSpotLeft)) {
            sliceLeftHeld = false;
            layOnEye(sliceLeft, kLeftEyeLanding, kLeftSliceGone);
        }
    }
    if (sliceRightHeld) {
        sliceRight->setPosition(touch);
        if (overlap(sliceRight, eyeSpotRight)) {
            sliceRightHeld = false;
            layOnEye(sliceRight, kRightEyeLanding, kRightSliceGone);
        }
    }
}

void SPA_View::layOnEye(engine::Sprite* slice, Vec2 landing, Vec2 fallTarget) {
    slice->stopAllActions();
    slice->setPosition(designPoint(landing.x, landing.y));
    slice->runAction(engine::Sequence::create(
        {engine::Wait::create(kLieSeconds),
         engine::MoveTo::create(kSlideSeconds, designPoint(fallTarget.x, fallTarget.y))}));
}

void SPA_View::moveRemover(Vec2 touch) {
    toolSensor->setPosition(touch + kRemoverTip);
    removerHeld->setPosition(touch);
    int popped = 0;
    for (int i = 1; i <= kPimpleCount; ++i) {
        // A popped pimple is a point that still lies under the tip, and pops again.
        if (!overlap(pimples[i], toolSensor)) continue;
        hide(pimples[i]);
        shell::playEffect("Pimple Burst.mp3");
        ++popped;
    }
    if (popped == kPimpleCount) pimplesCleared = true;
}

void SPA_View::moveTweezers(Vec2 touch) {
    toolSensor->setPosition(touch + kTweezersTip);
    tweezersHeld->setPosition(touch);
    Vec2 fall{0.0f, -kHairFall * sy};
    for (int i = 1; i <= kHairCount; ++i) {
        if (overlap(hairsDown[i], toolSensor)) {
            hairsDown[i]->runAction(engine::MoveBy::create(kHairFallSeconds, fall));
            shell::playEffect("Twizzer.mp3");
            pinch();
        }
        if (overlap(hairsUp[i], toolSensor)) {
            hairsUp[i]->runAction(engine::MoveBy::create(kHairFallSeconds, fall));
            pinch();
        }
    }
}

void SPA_View::pinch() const {
    tweezersHeld->runAction(
        engine::FrameAnimation::create({"use_puker2.png", "use_puker1.png"}, kPinchFrameSeconds, false));
}

void SPA_View::moveSteamer(Vec2 touch) {
    steamerHeld->setPosition(touch);
    steamPuff->setPosition(touch);
}

void SPA_View::moveDarkCircleTool(Vec2 touch) {
    darkCircleHeld->setPosition(touch);
    int opacity = darkCirclesSprite->opacity();
    if (overlap(darkCircleHeld, darkCirclesSprite) && opacity > kDarkCirclesFaintest)
        darkCirclesSprite->setOpacity(opacity - kDarkCirclesStep);
}

void SPA_View::moveNoseStrip(Vec2 touch) {
    noseStripHeld->setPosition(touch);
    if (!overlap(noseStripHeld, noseSpot)) return;
    show(noseStripApplied);
    hide(noseStripHeld);
    noseStripHeld->setPosition(1000.0f, 10000.0f);
    noseDirtSprite->setOpacity(0);
    noseStripApplied->runAction(engine::Sequence::create(
        {engine::Wait::create(kLieSeconds),
         engine::MoveTo::create(kSlideSeconds, designPoint(kNoseStripGone.x, kNoseStripGone.y))}));
    noseStripDone = true;
}
