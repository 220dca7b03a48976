#pragma once
// The headless ad-and-share bridge: shows nothing and keeps every call, in order, with the frame
// clock's time, for tests and the scenario runner's dump.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "src/shell/Bridge.h"

namespace shell {

struct BridgeCall {
    double time = 0.0;               // Director time when asked, seconds
    std::string op;                  // "showBanner", "hideBanner", "showFullScreenAd", "share", "savePicture"
    int kind = 0;                    // showBanner's int
    std::vector<std::string> texts;  // share's five strings: title, link, description, caption, picture
    int width = 0, height = 0;       // savePicture's picture, pixels
    std::size_t bytes = 0;           // savePicture's PNG file size (the file itself: lastPicture())
    bool operator==(const BridgeCall&) const = default;
};

class RecordingBridge : public Bridge {
  public:
    void showBanner(int kind) override;
    void hideBanner() override;
    void showFullScreenAd() override;
    void share(const std::string& title, const std::string& link, const std::string& description,
               const std::string& caption, const std::string& picture) override;
    void savePicture(const std::vector<std::uint8_t>& png, int width, int height) override;

    const std::vector<BridgeCall>& calls() const { return calls_; }
    int count(const std::string& op) const;  // calls of one operation
    // The PNG file of the last savePicture (only the last is kept: pictures are large).
    const std::vector<std::uint8_t>& lastPicture() const { return lastPicture_; }

  private:
    void record(BridgeCall call);
    std::vector<BridgeCall> calls_;
    std::vector<std::uint8_t> lastPicture_;
};

}  // namespace shell
