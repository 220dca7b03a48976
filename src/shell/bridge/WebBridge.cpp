/*
 * Each operation is first recorded, if recording is on, and then passed to the page, except the
 * full-screen ad, which is logged instead.
 */
#include "src/shell/bridge/WebBridge.h"

#include "engine/base/Log.h"

namespace shell {

void WebBridge::showBanner(int kind) {
    // The class name in front is essential: a plain showBanner(kind) would call this override
    // again without end.
    if (recording_) RecordingBridge::showBanner(kind);
    page_.call("showBanner", {std::to_string(kind)});
}

void WebBridge::hideBanner() {
    if (recording_) RecordingBridge::hideBanner();
    page_.call("hideBanner", {});
}

void WebBridge::showFullScreenAd() {
    if (recording_) RecordingBridge::showFullScreenAd();
    engine::log("bridge: showFullScreenAd (no ads on the web)");
}

void WebBridge::share(const std::string& title, const std::string& link, const std::string& description,
                      const std::string& caption, const std::string& picture) {
    if (recording_) RecordingBridge::share(title, link, description, caption, picture);
    page_.call("share", {title, link, description, caption, picture});
}

void WebBridge::savePicture(const std::vector<std::uint8_t>& png, int width, int height) {
    if (recording_) RecordingBridge::savePicture(png, width, height);
    // The bytes go as they are, but the numbers travel as text, so width 640 becomes "640".
    page_.call("savePicture", png, {std::to_string(width), std::to_string(height)});
}

}  // namespace shell
