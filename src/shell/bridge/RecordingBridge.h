#pragma once
// The headless ad-and-share bridge: shows nothing and keeps every call, in order, with the frame
// clock's time, for tests and the scenario runner's dump.

#include <string>
#include <vector>

#include "src/shell/Bridge.h"

namespace shell {

struct BridgeCall {
    double time = 0.0;               // Director time when asked, seconds
    std::string op;                  // "showBanner", "hideBanner", "showFullScreenAd", "share"
    int kind = 0;                    // showBanner's int
    std::vector<std::string> texts;  // share's five strings: title, link, description, caption, picture
    bool operator==(const BridgeCall&) const = default;
};

class RecordingBridge : public Bridge {
  public:
    void showBanner(int kind) override;
    void hideBanner() override;
    void showFullScreenAd() override;
    void share(const std::string& title, const std::string& link, const std::string& description,
               const std::string& caption, const std::string& picture) override;

    const std::vector<BridgeCall>& calls() const { return calls_; }
    int count(const std::string& op) const;  // calls of one operation

  private:
    void record(BridgeCall call);
    std::vector<BridgeCall> calls_;
};

}  // namespace shell
