#pragma once
// The ad-and-share bridge: the operations the game asks of the host (banner ad, full-screen ad,
// share, save a picture). Each is fire-and-forget: nothing comes back, nothing is waited for.
// Backends: recording (headless and tests), logging (desktop), JNI (Android), web.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace shell {

class Bridge {
  public:
    virtual ~Bridge() = default;
    virtual void showBanner(int kind) = 0;  // the title screen passes 1
    virtual void hideBanner() = 0;
    virtual void showFullScreenAd() = 0;
    virtual void share(const std::string& title, const std::string& link, const std::string& description,
                       const std::string& caption, const std::string& picture) = 0;
    // A picture the child made, for the host to keep: `png` is a whole PNG file of `width` x
    // `height` pixels. Asked for only once a grown-up chose "Save this picture".
    virtual void savePicture(const std::vector<std::uint8_t>& png, int width, int height) = 0;
};

Bridge& bridge();  // the installed backend (logging by default)
void setBridge(std::unique_ptr<Bridge> backend);

}  // namespace shell
