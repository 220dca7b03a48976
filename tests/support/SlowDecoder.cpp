/*
 * Counts picture decodes and can hold chosen ones back, through a hook in the picture loader that
 * calls pass for each decode.
 */
#include "tests/support/SlowDecoder.h"

#include <chrono>

#include "engine/render/PictureLoader.h"

namespace support {

SlowDecoder::SlowDecoder() {
    engine::PictureLoader::instance().setDecodeHook([this](const std::string& name) { pass(name); });
}

SlowDecoder::~SlowDecoder() {
    // Decodes still waiting are let go before the hook is removed.
    letThrough();
    engine::PictureLoader::instance().setDecodeHook({});
}

void SlowDecoder::holdBack(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    heldBack_.insert(name);
}

void SlowDecoder::letThrough() {
    std::lock_guard<std::mutex> lock(mutex_);
    heldBack_.clear();
    changed_.notify_all();
}

int SlowDecoder::decodes(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = decodes_.find(name);
    return found == decodes_.end() ? 0 : found->second;
}

int SlowDecoder::decodesOnMainThread(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = onMainThread_.find(name);
    return found == onMainThread_.end() ? 0 : found->second;
}

void SlowDecoder::pass(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Counted before the wait, so a test can see that a held-back decode has begun.
    ++decodes_[name];
    if (std::this_thread::get_id() == mainThread_) ++onMainThread_[name];
    // The wait gives up the mutex, so letThrough and the counters can run meanwhile. After five
    // seconds the decode goes on anyway.
    changed_.wait_for(lock, std::chrono::seconds(5), [&] { return heldBack_.count(name) == 0; });
}

bool stepUntil(engine::testing::Stage& stage, const std::function<bool()>& done, int most) {
    for (int i = 0; i < most; ++i) {
        if (done()) return true;
        stage.step(1);
        // Gives decodes on other threads time to finish between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace support
