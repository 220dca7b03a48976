#include "src/desktop/DesktopOptions.h"

#include <cstdio>

namespace desktop {

bool parseDesktopOptions(const std::vector<std::string>& arguments, DesktopOptions& options,
                         std::string& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option != "--size" && option != "--assets") {
            error = "unknown option " + option;
            return false;
        }
        if (i + 1 >= arguments.size()) {
            error = option + " needs a value";
            return false;
        }
        const std::string& value = arguments[++i];
        if (option == "--assets") {
            options.assets = value;
            continue;
        }
        int width = 0, height = 0;
        char extra = 0;
        if (std::sscanf(value.c_str(), "%dx%d%c", &width, &height, &extra) != 2 || width <= 0 ||
            height <= 0) {
            error = "--size wants WxH, for example 1024x768, not " + value;
            return false;
        }
        options.windowSize = engine::Size(float(width), float(height));
    }
    return true;
}

}  // namespace desktop
