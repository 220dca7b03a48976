#pragma once
// The desktop's ad-and-share bridge. There are no ads and no share sheet on the desktop: every
// call is logged, as the logging bridge does. The share button's call then asks the grown-up
// question (GrownUpQuestion.h) in a native message box; once it is answered, two answers, like
// the web page's: "Save this picture" asks the shown screen for its picture (src/shell/Picture.h),
// which comes back through savePicture and is written to the pictures folder (PicturesFolder.h),
// and the game says where; "Share the game" shows the store-page link to pass on.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "src/shell/bridge/LoggingBridge.h"

namespace desktop {

// What the bridge needs of the desktop: message boxes and the clock (native ones in the game,
// scripted ones in tests).
class DesktopHost {
  public:
    virtual ~DesktopHost() = default;
    // Shows `message` with the buttons; the index of the one pressed, or -1 if closed.
    virtual int ask(const std::string& message, const std::vector<std::string>& buttons) = 0;
    virtual void tell(const std::string& message) = 0;  // a notice with an OK button
    virtual std::tm now() = 0;                          // local time
    virtual std::uint32_t seed() = 0;                   // for the grown-up question
};

class DesktopBridge : public shell::LoggingBridge {
  public:
    static constexpr const char* kTitle = "For grown-ups";  // the question boxes' title

    // `host` outlives the bridge; `folder` is where pictures go (picturesFolder()).
    DesktopBridge(DesktopHost& host, std::string folder) : host_(host), folder_(std::move(folder)) {}

    void share(const std::string& title, const std::string& link, const std::string& description,
               const std::string& caption, const std::string& picture) override;
    void savePicture(const std::vector<std::uint8_t>& png, int width, int height) override;

  private:
    DesktopHost& host_;
    std::string folder_;
};

}  // namespace desktop
