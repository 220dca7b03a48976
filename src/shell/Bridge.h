#pragma once
// The ad-and-share bridge: the four operations the game asks of the host (banner ad, full-screen
// ad, share). Each is fire-and-forget: nothing comes back, nothing is waited for. Backends:
// recording (headless and tests), logging (desktop), JNI (Android), web.

#include <memory>
#include <string>

namespace shell {

class Bridge {
  public:
    virtual ~Bridge() = default;
    virtual void showBanner(int kind) = 0;  // the title screen passes 1
    virtual void hideBanner() = 0;
    virtual void showFullScreenAd() = 0;
    virtual void share(const std::string& title, const std::string& link, const std::string& description,
                       const std::string& caption, const std::string& picture) = 0;
};

Bridge& bridge();  // the installed backend (logging by default)
void setBridge(std::unique_ptr<Bridge> backend);

}  // namespace shell
