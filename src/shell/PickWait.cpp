#include "src/shell/PickWait.h"

#include "engine/render/PictureLoader.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/PictureLookahead.h"

namespace shell {

namespace {
constexpr const char* kTimerKey = "pickWait";
}  // namespace

PickWait::~PickWait() {
    for (Change& change : waiting_) letGo(change);
}

bool PickWait::framesWaitForPictures() {
    const engine::PictureLoader& loader = engine::PictureLoader::instance();
    const engine::Director& director = engine::Director::instance();
    return waitsForPictures_ && loader.isStarted() && loader.decodesOffMainThread() &&
           director.isHoldFadeWhileLoading() && !director.isFading();
}

bool PickWait::isIn(engine::Texture& texture) {
    if (texture.kind() != engine::Texture::Kind::Picture || texture.isPlaceholder() || texture.gpuBytes > 0)
        return true;
    // Not on the device and not asked for (taken off it since): asked for again.
    engine::PictureLoader& loader = engine::PictureLoader::instance();
    if (!loader.isLoading(texture)) loader.want(texture, engine::PicturePriority::FirstFrame);
    return false;
}

void PickWait::show(engine::Node& owner, std::initializer_list<std::string> pictures,
                    std::function<void()> change) {
    if (!framesWaitForPictures()) {
        if (!waiting_.empty()) check();  // what waits runs first (or is dropped in a fade)
        change();
        return;
    }
    Change waiting;
    for (const std::string& name : pictures) {
        engine::Texture* texture = engine::TextureCache::instance().picture(name);
        texture->retain();
        waiting.pictures.push_back(texture);
        engine::PictureLookahead::instance().await(*texture);
    }
    waiting.change = std::move(change);
    owner_ = &owner;
    waiting_.push_back(std::move(waiting));
    check();
}

void PickWait::check() {
    if (engine::Director::instance().isFading()) {
        // The screen is being left (no touch reaches a fade): what waits is dropped unshown, so
        // that the fade neither holds for nor uploads its pictures. The shared state the picks
        // set carries them to the next screen.
        for (Change& change : waiting_) letGo(change);
        waiting_.clear();
        return;
    }
    // Whatever the frames do now (the loader stopped), what waits runs in order once it may.
    bool waitForPictures = framesWaitForPictures();
    while (!waiting_.empty()) {
        Change& first = waiting_.front();
        bool in = true;
        for (engine::Texture* texture : first.pictures) in = isIn(*texture) && in;
        if (!in && waitForPictures) break;
        Change ready = std::move(first);
        waiting_.pop_front();
        ready.change();  // may pick again: queued behind what still waits
        letGo(ready);
    }
    if (!waiting_.empty()) owner_->scheduleOnce([this](float) { check(); }, 0.0f, kTimerKey);
}

void PickWait::letGo(Change& change) {
    for (engine::Texture* texture : change.pictures) {
        engine::PictureLookahead::instance().stopAwaiting(*texture);
        texture->release();
    }
    change.pictures.clear();
}

}  // namespace shell
