/*
 * Writes one debug log line per operation and does nothing else, so no state is kept and the calls
 * may come in any order.
 */
#include "src/shell/bridge/LoggingBridge.h"

#include "engine/base/Log.h"

namespace shell {

void LoggingBridge::showBanner(int kind) {
    engine::log("bridge: showBanner(%d)", kind);
}

void LoggingBridge::hideBanner() {
    engine::log("bridge: hideBanner()");
}

void LoggingBridge::showFullScreenAd() {
    engine::log("bridge: showFullScreenAd()");
}

void LoggingBridge::share(const std::string& title, const std::string& link, const std::string& description,
                          const std::string& caption, const std::string& picture) {
    engine::log("bridge: share(\"%s\", \"%s\", \"%s\", \"%s\", \"%s\")", title.c_str(), link.c_str(),
                description.c_str(), caption.c_str(), picture.c_str());
}

// Logs the file's size rather than its bytes, for example "bridge: savePicture(640 x 480, 1000
// bytes)" for a 1000-byte file.
void LoggingBridge::savePicture(const std::vector<std::uint8_t>& png, int width, int height) {
    engine::log("bridge: savePicture(%d x %d, %zu bytes)", width, height, png.size());
}

}  // namespace shell
