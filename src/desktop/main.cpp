// The desktop game: Lagunella in an SDL window titled "My Game". Ads and the share are printed to
// the log (there are none on the desktop). Closing the window quits; F11 toggles full screen.
//
//   lagunella [--size WxH] [--assets DIR]

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlPlatform.h"
#include "src/desktop/DesktopOptions.h"
#include "src/screens/ScreenFactories.h"
#include "src/shell/AppDelegate.h"
#include "src/shell/Bridge.h"
#include "src/shell/bridge/LoggingBridge.h"

int main(int argc, char** argv) {
    shell::LaunchOptions options;
    std::string error;
    if (!desktop::parseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc), options, error) ||
        !shell::checkLaunchOptions(options, error)) {
        std::fprintf(stderr, "lagunella: %s\nusage: lagunella [--size WxH] [--assets DIR]\n", error.c_str());
        return 2;
    }
    shell::setBridge(std::make_unique<shell::LoggingBridge>());

    engine::platform::sdl::RunOptions run;
    run.windowSize = options.size;
    if (!options.assets.empty()) run.assetFolders.push_back(options.assets);
    run.assetFolders.push_back(LAGUNELLA_SOURCE_ASSETS);
    run.assetFolders.push_back(LAGUNELLA_PACK_DIR);

    static AppDelegate app(lagunellaScreens());  // the one application object, alive until the process ends
    return engine::platform::sdl::run(app, run);
}
