// The desktop game: Lagunella in an SDL window titled "My Game". Ads and the share are printed to
// the log (there are none on the desktop); the share button then asks a grown-up question in a
// message box, after which "Save this picture" writes the photo to the pictures folder
// ($XDG_PICTURES_DIR, else ~/Pictures). Closing the window quits; F11 toggles full screen.
//
//   lagunella [--size WxH] [--assets DIR]

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlDialogs.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "src/desktop/DesktopBridge.h"
#include "src/desktop/DesktopOptions.h"
#include "src/desktop/PicturesFolder.h"
#include "src/screens/ScreenFactories.h"
#include "src/shell/AppDelegate.h"
#include "src/shell/Bridge.h"

namespace {

// The bridge's questions and notices as native message boxes over the game's window.
class NativeHost : public desktop::DesktopHost {
  public:
    int ask(const std::string& message, const std::vector<std::string>& buttons) override {
        return engine::platform::sdl::askWithButtons(desktop::DesktopBridge::kTitle, message, buttons);
    }
    void tell(const std::string& message) override { engine::platform::sdl::tell("Lagunella", message); }
    std::tm now() override {
        std::time_t seconds = std::time(nullptr);
        std::tm local{};
        localtime_r(&seconds, &local);
        return local;
    }
    std::uint32_t seed() override { return std::random_device{}(); }
};

}  // namespace

int main(int argc, char** argv) {
    shell::LaunchOptions options;
    std::string error;
    if (!desktop::parseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc), options, error) ||
        !shell::checkLaunchOptions(options, error)) {
        std::fprintf(stderr, "lagunella: %s\nusage: lagunella [--size WxH] [--assets DIR]\n", error.c_str());
        return 2;
    }
    static NativeHost host;
    shell::setBridge(std::make_unique<desktop::DesktopBridge>(
        host, desktop::picturesFolder(std::getenv("XDG_PICTURES_DIR"), std::getenv("HOME"))));

    engine::platform::sdl::RunOptions run;
    run.windowSize = options.size;
    if (!options.assets.empty()) run.assetFolders.push_back(options.assets);
    run.assetFolders.push_back(LAGUNELLA_SOURCE_ASSETS);
    run.assetFolders.push_back(LAGUNELLA_PACK_DIR);

    static AppDelegate app(lagunellaScreens());  // the one application object, alive until the process ends
    return engine::platform::sdl::run(app, run);
}
