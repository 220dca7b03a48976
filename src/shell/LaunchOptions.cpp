#include "src/shell/LaunchOptions.h"

#include <cstdio>

namespace shell {

bool parseSize(const std::string& text, engine::Size& size) {
    int width = 0, height = 0;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) != 2) return false;
    if (width <= 0 || height <= 0) return false;
    size = engine::Size(float(width), float(height));
    return true;
}

OptionRead readLaunchOption(const std::vector<std::string>& arguments, std::size_t& at,
                            LaunchOptions& options, std::string& error) {
    const std::string& option = arguments[at];
    if (option != "--size" && option != "--assets") return OptionRead::NotOurs;
    std::string value;
    if (!optionValue(arguments, at, value, error)) return OptionRead::Bad;
    if (option == "--assets") {
        options.assets = value;
    } else if (!parseSize(value, options.size)) {
        error = "--size wants WxH, for example 1024x768, not " + value;
        return OptionRead::Bad;
    }
    return OptionRead::Taken;
}

bool optionValue(const std::vector<std::string>& arguments, std::size_t& at, std::string& value,
                 std::string& error) {
    if (at + 1 >= arguments.size()) {
        error = arguments[at] + " needs a value";
        return false;
    }
    value = arguments[++at];
    return true;
}

}  // namespace shell
