// The command lines of the desktop game and of lagunella-run read --size and --assets alike.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/desktop/DesktopOptions.h"
#include "tools/run/Runner.h"

namespace {

// One row serves both parsers, so its arguments may hold only options that the two share. The
// accepted flag picks what is compared: size and assets when true, error when false.
struct LaunchCase {
    std::vector<std::string> arguments;  // --size and --assets only
    bool accepted;
    engine::Size size;   // when accepted
    std::string assets;  // when accepted
    std::string error;   // when refused
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of LaunchCase. A failing row is then shown as its command line.
void PrintTo(const LaunchCase& c, std::ostream* out) {
    for (const std::string& word : c.arguments) *out << word << ' ';
}

// The empty row pins the defaults, and the row with two sizes shows that the later one wins.
// 16384x2025 is exactly 33177600 points, so it sits on the cap and passes. 16385x10 has few points
// but too long a side, while 8192x8192 has allowed sides but 67108864 points. 99999999999 does not
// fit a 32-bit int, yet must be reported as too large, not as malformed.
const LaunchCase kLaunchCases[] = {
    {{}, true, {1024.0f, 768.0f}, "", ""},
    {{"--size", "1280x720"}, true, {1280.0f, 720.0f}, "", ""},
    {{"--assets", "art", "--size", "800x600"}, true, {800.0f, 600.0f}, "art", ""},
    {{"--size", "640x480", "--size", "2048x1536"}, true, {2048.0f, 1536.0f}, "", ""},
    {{"--size", "1280"}, false, {}, "", "--size wants WxH, for example 1024x768, not 1280"},
    {{"--size", "0x720"}, false, {}, "", "--size wants WxH, for example 1024x768, not 0x720"},
    {{"--size", "1280x-720"}, false, {}, "", "--size wants WxH, for example 1024x768, not 1280x-720"},
    {{"--size", "1280x720px"}, false, {}, "", "--size wants WxH, for example 1024x768, not 1280x720px"},
    {{"--size", "16384x2025"}, true, {16384.0f, 2025.0f}, "", ""},
    {{"--size", "16385x10"},
     false,
     {},
     "",
     "--size 16385x10 is larger than the game draws: at most 16384 points a side and 33177600 points in all"},
    {{"--size", "8192x8192"},
     false,
     {},
     "",
     "--size 8192x8192 is larger than the game draws: at most 16384 points a side and 33177600 points in "
     "all"},
    {{"--size", "99999999999x1"},
     false,
     {},
     "",
     "--size 99999999999x1 is larger than the game draws: at most 16384 points a side and 33177600 points in "
     "all"},
    {{"--size"}, false, {}, "", "--size needs a value"},
    {{"--assets", "art", "--assets"}, false, {}, "", "--assets needs a value"},
    {{"--fast"}, false, {}, "", "unknown option --fast"},
    {{"1024x768"}, false, {}, "", "unknown option 1024x768"},
};

class LaunchOptionsTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchOptionsTest, DesktopGameReadsSizeAndAssets) {
    const LaunchCase& c = GetParam();
    shell::LaunchOptions options;
    std::string error;
    // A wrong verdict ends the case here, since the fields compared below mean something only when
    // the verdict is the expected one.
    ASSERT_EQ(desktop::parseDesktopOptions(c.arguments, options, error), c.accepted) << error;
    if (c.accepted) {
        EXPECT_EQ(options.size, c.size);
        EXPECT_EQ(options.assets, c.assets);
    } else {
        EXPECT_EQ(error, c.error);
    }
}

TEST_P(LaunchOptionsTest, ScenarioRunnerReadsThemTheSameWay) {
    const LaunchCase& c = GetParam();
    // The runner refuses a command line without these two. They go in front so that a row ending
    // in a bare "--size" still ends the line; placed after it, "--script" would stand where the
    // missing value belongs.
    std::vector<std::string> arguments = {"--script", "s", "--out", "o"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    runner::RunOptions options;
    std::string error;
    ASSERT_EQ(runner::parseArguments(arguments, options, error), c.accepted) << error;
    if (c.accepted) {
        EXPECT_EQ(options.size, c.size);
        EXPECT_EQ(options.assets, c.assets);
    } else {
        EXPECT_EQ(error, c.error);
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLines, LaunchOptionsTest, ::testing::ValuesIn(kLaunchCases),
                         [](const ::testing::TestParamInfo<LaunchCase>& c) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores. The index keeps rows apart that differ in punctuation
                             // alone: row 1 becomes "case1___size_1280x720".
                             std::string name = "case" + std::to_string(c.index);
                             for (const std::string& word : c.param.arguments) name += "_" + word;
                             for (char& letter : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(letter))) letter = '_';
                             }
                             return name;
                         });

}  // namespace
