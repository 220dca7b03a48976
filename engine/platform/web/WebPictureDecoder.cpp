#include "engine/platform/web/WebPictureDecoder.h"

#include <emscripten.h>

#include <cstddef>

// In pictures.js. Ids travel as doubles (exact far beyond any count of pictures).
extern "C" {
int lagunella_pictures_available();
void lagunella_pictures_decode(double id, const std::uint8_t* bytes, std::size_t size, int x, int y,
                               int width, int height);
int lagunella_pictures_take(double* id, int* width, int* height, char* fault, int faultBytes);
int lagunella_pictures_upload(double id);
void lagunella_pictures_discard(double id);
int lagunella_pictures_held();
}

namespace engine::platform::web {

bool WebPictureDecoder::isAvailable() {
    return lagunella_pictures_available() != 0;
}

bool WebPictureDecoder::start(std::uint64_t id, const std::vector<std::uint8_t>& bytes, const TexelRect& part,
                              std::string& fault) {
    if (bytes.empty()) {
        fault = "empty file";
        return false;
    }
    lagunella_pictures_decode(double(id), bytes.data(), bytes.size(), part.x, part.y, part.width,
                              part.height);
    return true;
}

void WebPictureDecoder::collect(std::vector<Finished>& finished) {
    for (;;) {
        double id = 0.0;
        int width = 0, height = 0;
        char fault[160] = {};
        int taken = lagunella_pictures_take(&id, &width, &height, fault, int(sizeof fault));
        if (taken < 0) return;
        Finished done;
        done.id = std::uint64_t(id);
        done.ok = taken == 1;
        done.width = width;
        done.height = height;
        done.fault = fault;
        if (done.ok) decodedBytes_[done.id] = std::size_t(width) * std::size_t(height) * 4;
        finished.push_back(std::move(done));
    }
}

void WebPictureDecoder::beginFrame(double nowMilliseconds) {
    uploadedLastFrame_ = bytesThisFrame_ > 0;
    bytesThisFrame_ = 0;
    frameStartMs_ = nowMilliseconds;
}

bool WebPictureDecoder::canUploadNow(std::uint64_t id) {
    auto found = decodedBytes_.find(id);
    std::size_t bytes = found == decodedBytes_.end() ? 0 : found->second;
    bool busy = emscripten_get_now() - frameStartMs_ > budget_.busyMilliseconds;
    if (bytesThisFrame_ == 0) return !busy || !uploadedLastFrame_;  // one a frame at least
    return !busy && bytesThisFrame_ + bytes <= budget_.bytesPerFrame;
}

PlatformPictureDecoder::Upload WebPictureDecoder::uploadToBoundTexture(std::uint64_t id) {
    switch (lagunella_pictures_upload(double(id))) {
        case 1: {
            auto found = decodedBytes_.find(id);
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
    lagunella_pictures_discard(double(id));
}

int WebPictureDecoder::held() {
    return lagunella_pictures_held();
}

}  // namespace engine::platform::web
