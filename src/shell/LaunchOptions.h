#pragma once
// The command-line options that the game's programs share, the desktop game and lagunella-run:
//   --size WxH     the visible size in points, whole positive numbers (default 1024x768), at most
//                  16384 a side and 7680x4320 in all
//   --assets DIR   a folder of delivered art, looked up before the repository's assets/ and the pack
// Each program loops over its arguments and hands every word to readLaunchOption first.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace shell {

struct LaunchOptions {
    engine::Size size{1024.0f, 768.0f};  // the visible size, points
    std::string assets;                  // --assets DIR, empty for none
};

// The largest visible size the programs take. A side of 16384 is the largest GL texture (and so
// screen) that the devices and drivers we draw with offer; 7680x4320 points in all (an 8K screen)
// keeps a frame and its screenshot copy within about 265 MB.
constexpr long long kLargestSide = 16384;
constexpr long long kMostPoints = 7680LL * 4320LL;

enum class SizeRead { Read, NotASize, TooLarge };
// "WxH" with whole positive numbers, for example "1024x768"; TooLarge beyond the limits above.
SizeRead readSize(const std::string& text, engine::Size& size);
bool parseSize(const std::string& text, engine::Size& size);  // readSize(...) == Read

// What parsing cannot see: --assets must name an existing folder. False with `error` naming it.
bool checkLaunchOptions(const LaunchOptions& options, std::string& error);

enum class OptionRead {
    Taken,    // an option of ours with its value; `at` is on the value
    NotOurs,  // some other word; nothing changed
    Bad,      // ours, but its value is missing or wrong; `error` says which
};

// Reads "--size WxH" or "--assets DIR" at arguments[at] into `options`.
OptionRead readLaunchOption(const std::vector<std::string>& arguments, std::size_t& at,
                            LaunchOptions& options, std::string& error);

// The value after the option at arguments[at], `at` moved onto it; false with `error` set
// ("--out needs a value") when there is none.
bool optionValue(const std::vector<std::string>& arguments, std::size_t& at, std::string& value,
                 std::string& error);

}  // namespace shell
