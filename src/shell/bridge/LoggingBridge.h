#pragma once
// The desktop's ad-and-share bridge: there are no ads or share sheet on the desktop, so each call
// prints what it was asked to the debug log ("bridge: showBanner(1)").

#include "src/shell/Bridge.h"

namespace shell {

class LoggingBridge : public Bridge {
  public:
    void showBanner(int kind) override;
    void hideBanner() override;
    void showFullScreenAd() override;
    void share(const std::string& title, const std::string& link, const std::string& description,
               const std::string& caption, const std::string& picture) override;
};

}  // namespace shell
