#pragma once
// The web page's ad-and-share bridge. A child's page loads nothing from another origin, so there
// are no third-party ads: the banner is an empty slot of the page, shown and hidden as asked, and
// the full-screen ad only logs. The share goes to the page, which puts a grown-up question in
// front of its two answers: "Share the game" (the browser's share sheet, or a download of the
// poster) and "Save this picture", which asks the game for the photo; that picture comes back
// through savePicture, as the PNG's bytes, and the page shares it as a file or downloads it.
// With `recording` every call is also kept, for window.lagunella.dump() (the page's test hook);
// without, nothing is kept. The page is reached through the engine's HostPage, which the web
// backend implements.

#include "engine/base/HostPage.h"
#include "src/shell/bridge/RecordingBridge.h"

namespace shell {

class WebBridge : public RecordingBridge {
  public:
    // `page` outlives the bridge.
    WebBridge(engine::HostPage& page, bool recording) : page_(page), recording_(recording) {}

    void showBanner(int kind) override;
    void hideBanner() override;
    void showFullScreenAd() override;
    void share(const std::string& title, const std::string& link, const std::string& description,
               const std::string& caption, const std::string& picture) override;
    void savePicture(const std::vector<std::uint8_t>& png, int width, int height) override;

  private:
    engine::HostPage& page_;
    bool recording_;
};

}  // namespace shell
