/*
 * Turns command-line words into LaunchOptions. readLaunchOption recognises the option word, lets
 * optionValue step the caller's index onto the value, then stores a folder name as it is or passes
 * a size through readSize. The folder is looked up on disk only in checkLaunchOptions, so that
 * call belongs after the arguments have been read. Failures come back as a return value, with the
 * message in `error` where the function takes one.
 */
#include "src/shell/LaunchOptions.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace shell {

namespace {
// One side of "WxH": digits only, no sign, no overflow.
bool readSide(const char* first, const char* last, long long& side) {
    // The emptiness test must come first, as it guards the dereference. from_chars itself would
    // accept a leading minus for a signed type.
    if (first == last || *first < '0' || *first > '9') return false;
    auto [end, error] = std::from_chars(first, last, side);
    // Requiring `end == last` refuses leftovers: in "1024x768x2" the second side stops at "x2".
    return error == std::errc() && end == last;
}
}  // namespace

SizeRead readSize(const std::string& text, engine::Size& size) {
    std::size_t cross = text.find('x');
    if (cross == std::string::npos) return SizeRead::NotASize;
    long long width = 0, height = 0;
    const char* begin = text.data();
    if (!readSide(begin, begin + cross, width) || !readSide(begin + cross + 1, begin + text.size(), height))
        return SizeRead::NotASize;
    if (width <= 0 || height <= 0) return SizeRead::NotASize;
    // The sides are tested before the product, so it is at most 16384 * 16384 and cannot overflow.
    // 8192x4096 passes the side test but fails on its 33554432 points, above 33177600.
    if (width > kLargestSide || height > kLargestSide || width * height > kMostPoints)
        return SizeRead::TooLarge;
    // Written only on success, so a refused text leaves the caller's size as it was.
    size = engine::Size(float(width), float(height));
    return SizeRead::Read;
}

bool parseSize(const std::string& text, engine::Size& size) {
    return readSize(text, size) == SizeRead::Read;
}

bool checkLaunchOptions(const LaunchOptions& options, std::string& error) {
    if (options.assets.empty()) return true;
    std::error_code ignored;
    // With an error_code the lookup reports a failure as false instead of throwing.
    if (std::filesystem::is_directory(options.assets, ignored)) return true;
    error = "--assets wants a folder, and " + options.assets +
            (std::filesystem::exists(options.assets, ignored) ? " is not one" : " does not exist");
    return false;
}

OptionRead readLaunchOption(const std::vector<std::string>& arguments, std::size_t& at,
                            LaunchOptions& options, std::string& error) {
    const std::string& option = arguments[at];
    if (option != "--size" && option != "--assets") return OptionRead::NotOurs;
    std::string value;
    // On success `at` is on the value, but `option` still refers to the option word.
    if (!optionValue(arguments, at, value, error)) return OptionRead::Bad;
    if (option == "--assets") {
        options.assets = value;
    } else {
        SizeRead read = readSize(value, options.size);
        if (read == SizeRead::NotASize) {
            error = "--size wants WxH, for example 1024x768, not " + value;
            return OptionRead::Bad;
        }
        if (read == SizeRead::TooLarge) {
            error = "--size " + value + " is larger than the game draws: at most " +
                    std::to_string(kLargestSide) + " points a side and " + std::to_string(kMostPoints) +
                    " points in all";
            return OptionRead::Bad;
        }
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
