#pragma once
// The desktop game's command line:
//   lagunella [--size WxH] [--assets DIR]
// --size is the window's size in points (default 1024x768), the game's visible size; --assets is
// a folder of delivered art looked up before the repository's assets/ and the placeholder pack.

#include <string>
#include <vector>

#include "src/shell/LaunchOptions.h"

namespace desktop {

// False with `error` set for an unknown option, a missing value or a size that is not WxH.
bool parseDesktopOptions(const std::vector<std::string>& arguments, shell::LaunchOptions& options,
                         std::string& error);

}  // namespace desktop
