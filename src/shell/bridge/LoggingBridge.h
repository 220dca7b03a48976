#pragma once
// A bridge that only prints what it was asked to the debug log ("bridge: showBanner(1)"): the
// default until a platform installs its own.

#include "src/shell/Bridge.h"

namespace shell {

class LoggingBridge : public Bridge {
  public:
    void showBanner(int kind) override;
    void hideBanner() override;
    void showFullScreenAd() override;
    void share(const std::string& title, const std::string& link, const std::string& description,
               const std::string& caption, const std::string& picture) override;
    void savePicture(const std::vector<std::uint8_t>& png, int width, int height) override;
};

}  // namespace shell
