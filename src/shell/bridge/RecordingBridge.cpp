/*
 * Turns each operation into a BridgeCall and passes it to record, which stamps the time and
 * appends it, so the list grows in call order and is not trimmed here.
 */
#include "src/shell/bridge/RecordingBridge.h"

#include <algorithm>

#include "engine/director/Director.h"

namespace shell {

void RecordingBridge::showBanner(int kind) {
    record({.op = "showBanner", .kind = kind, .texts = {}});
}

void RecordingBridge::hideBanner() {
    record({.op = "hideBanner", .kind = 0, .texts = {}});
}

void RecordingBridge::showFullScreenAd() {
    record({.op = "showFullScreenAd", .kind = 0, .texts = {}});
}

void RecordingBridge::share(const std::string& title, const std::string& link, const std::string& description,
                            const std::string& caption, const std::string& picture) {
    record({.op = "share", .kind = 0, .texts = {title, link, description, caption, picture}});
}

void RecordingBridge::savePicture(const std::vector<std::uint8_t>& png, int width, int height) {
    // Replaces the previous file, while the entry below keeps only the size; earlier entries
    // therefore still tell their own sizes.
    lastPicture_ = png;
    record(
        {.op = "savePicture", .kind = 0, .texts = {}, .width = width, .height = height, .bytes = png.size()});
}

// Compares whole names, case included; an operation not yet called gives 0.
int RecordingBridge::count(const std::string& op) const {
    return int(
        std::count_if(calls_.begin(), calls_.end(), [&](const BridgeCall& call) { return call.op == op; }));
}

void RecordingBridge::record(BridgeCall call) {
    call.time = engine::Director::instance().time();
    calls_.push_back(std::move(call));
}

}  // namespace shell
