/*
 * Decodes pictures through the page's JavaScript while holding each browser frame to a budget.
 * start() hands bytes to the page or queues them, beginFrame() and collect() drain that queue, and
 * collect() also returns finished pictures for uploadToBoundTexture(). These calls share per-frame
 * counters that beginFrame() resets, so it has to run at the start of every frame.
 */
#include "engine/platform/web/WebPictureDecoder.h"

#include <emscripten.h>

#include <algorithm>
#include <cstddef>

// In pictures.js. Ids travel as doubles (exact far beyond any count of pictures).
extern "C" {
int lagunella_pictures_available();
void lagunella_pictures_decode(double id, const std::uint8_t* bytes, std::size_t size, int x, int y,
                               int width, int height);
int lagunella_pictures_convert(double milliseconds);
int lagunella_pictures_take(double* id, int* width, int* height, char* fault, int faultBytes);
int lagunella_pictures_upload(double id);
void lagunella_pictures_discard(double id);
int lagunella_pictures_held();
int lagunella_pictures_in_decoder();
}

namespace engine::platform::web {

bool WebPictureDecoder::isAvailable() {
    return lagunella_pictures_available() != 0;
}

bool WebPictureDecoder::canStartNow() {
    return waiting_.empty() && mayStartNow();
}

bool WebPictureDecoder::start(std::uint64_t id, const std::vector<std::uint8_t>& bytes, const TexelRect& part,
                              std::string& fault) {
    if (bytes.empty()) {
        fault = "empty file";
        return false;
    }
    if (waiting_.empty() && mayStartNow()) {  // else behind those put off, in the loader's order
        startInPage(id, bytes, part);
    } else {
        waiting_.push_back(Waiting{id, bytes, part});
    }
    // True means accepted, not decoded: a decoding failure arrives later from collect() with ok
    // false.
    return true;
}

void WebPictureDecoder::startInPage(std::uint64_t id, const std::vector<std::uint8_t>& bytes,
                                    const TexelRect& part) {
    double before = emscripten_get_now();
    lagunella_pictures_decode(double(id), bytes.data(), bytes.size(), part.x, part.y, part.width,
                              part.height);
    startMillisecondsThisFrame_ += emscripten_get_now() - before;
    ++startsThisFrame_;
}

// Leaves out this class's own starts and uploads, so picture work does not make the frame look
// busy. At 12 ms into a frame with 3 ms of starts and 2 ms of uploads, 7 ms is compared with the
// limit.
bool WebPictureDecoder::isBusy() const {
    const double pictureWork = startMillisecondsThisFrame_ + uploadMillisecondsThisFrame_;
    return emscripten_get_now() - frameStartMs_ - pictureWork > budget_.busyMilliseconds;
}

bool WebPictureDecoder::mayStartNow() const {
    if (lagunella_pictures_in_decoder() >= budget_.decodesAtOnce) return false;  // those end first
    // A busy frame still gets its first start if the previous frame had none, so under constant
    // load starts go through every other frame instead of stopping.
    if (startsThisFrame_ == 0) return !isBusy() || !startedLastFrame_;           // one a frame at least
    // The time is checked before a start, so the last one may run past the budget.
    return !isBusy() && startMillisecondsThisFrame_ < budget_.startMillisecondsPerFrame;
}

void WebPictureDecoder::startWaiting() {
    while (!waiting_.empty() && mayStartNow()) {
        Waiting next = std::move(waiting_.front());
        waiting_.pop_front();
        startInPage(next.id, next.bytes, next.part);
    }
}

void WebPictureDecoder::collect(std::vector<Finished>& finished) {
    startWaiting();
    if (mayStartNow()) {  // decoded frames become bitmaps within the same budget
        double before = emscripten_get_now();
        double left = std::max(0.0, budget_.startMillisecondsPerFrame - startMillisecondsThisFrame_);
        // Conversions count as starts, so they also use up the frame's guaranteed first start and
        // set startedLastFrame_ for the next.
        startsThisFrame_ += lagunella_pictures_convert(left);
        startMillisecondsThisFrame_ += emscripten_get_now() - before;
    }
    for (;;) {
        double id = 0.0;
        int width = 0, height = 0;
        char fault[160] = {};
        int taken = lagunella_pictures_take(&id, &width, &height, fault, int(sizeof fault));
        // Negative means nothing more is finished; 1 is a decoded picture, and any other value a
        // failed one.
        if (taken < 0) return;
        Finished done;
        done.id = std::uint64_t(id);
        done.ok = taken == 1;
        done.width = width;
        done.height = height;
        done.fault = fault;
        // Four bytes a pixel, so 1024x768 is 3,145,728; kept until discard() for the upload
        // budget.
        if (done.ok) decodedBytes_[done.id] = std::size_t(width) * std::size_t(height) * 4;
        finished.push_back(std::move(done));
    }
}

void WebPictureDecoder::beginFrame(double nowMilliseconds) {
    // Both last-frame flags must be taken before their counters are cleared.
    uploadedLastFrame_ = bytesThisFrame_ > 0;
    bytesThisFrame_ = 0;
    startedLastFrame_ = startsThisFrame_ > 0;
    startsThisFrame_ = 0;
    startMillisecondsThisFrame_ = 0.0;
    uploadMillisecondsThisFrame_ = 0.0;
    frameStartMs_ = nowMilliseconds;
    // Comes last because it spends the new frame's budget and measures from frameStartMs_.
    startWaiting();
}

bool WebPictureDecoder::canUploadNow(std::uint64_t id) {
    auto found = decodedBytes_.find(id);
    std::size_t bytes = found == decodedBytes_.end() ? 0 : found->second;
    // The frame's first upload is let through whatever its size, so a picture larger than
    // bytesPerFrame is not held back for good.
    if (bytesThisFrame_ == 0) return !isBusy() || !uploadedLastFrame_;  // one a frame at least
    return !isBusy() && bytesThisFrame_ + bytes <= budget_.bytesPerFrame;
}

PlatformPictureDecoder::Upload WebPictureDecoder::uploadToBoundTexture(std::uint64_t id) {
    const double before = emscripten_get_now();
    const int uploaded = lagunella_pictures_upload(double(id));
    uploadMillisecondsThisFrame_ += emscripten_get_now() - before;
    switch (uploaded) {
        case 1: {
            auto found = decodedBytes_.find(id);
            // An unknown size is charged as 1 byte, which keeps bytesThisFrame_ above zero and so
            // marks that an upload took place.
            bytesThisFrame_ += found == decodedBytes_.end() ? 1 : found->second;
            return Upload::Done;
        }
        case -1:
            return Upload::ContextLost;
        default:
            return Upload::Failed;
    }
}

void WebPictureDecoder::discard(std::uint64_t id) {
    decodedBytes_.erase(id);
    // A picture still queued is dropped here, and the page, which has not heard of its id, is not
    // called.
    for (auto put = waiting_.begin(); put != waiting_.end(); ++put) {
        if (put->id != id) continue;
        waiting_.erase(put);
        return;  // never started in the page
    }
    lagunella_pictures_discard(double(id));
}

int WebPictureDecoder::held() {
    return lagunella_pictures_held();
}

}  // namespace engine::platform::web
