// What lagunella-run refuses, as the program answers it: exit status and the message on stderr,
// for options and scripts it cannot carry out (sizes, numbers out of their type's range, files that
// are not scripts, folders that are not there). Each case runs the whole command line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/run/Dump.h"
#include "tools/run/GameStage.h"
#include "tools/run/Runner.h"
#include "tools/run/Script.h"

namespace {

namespace fs = std::filesystem;

// The field what doubles as the test's name and as part of its temp folder's name, so it must be
// unique and hold only letters, digits and underscores.
struct Refusal {
    const char* what;
    std::vector<std::string> options;  // besides --script and --out; "@" is replaced by the temp folder
    std::string script;                // the script's text, written to a file (unless options name one)
    int status;
    // Matched as a substring, so a row need not know the temp folder's path.
    std::string message;  // a part of stderr
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.what;
}

// The UTF-8 byte order mark. It has to be defined before kRefusals, which builds one of its
// scripts from it: globals in one file are initialised in the order of their definitions.
const std::string kBom = "\xEF\xBB\xBF";

// Refusals end with status 2, except the missing script, which ends with 1. Several values sit
// just past a limit: 2147483648 is one more than a 32-bit int holds, 16777217 is the first whole
// number a float cannot hold, and 1e39 is above the largest float. The NUL script passes its
// length, 17, because a string built from the bare literal would stop at the NUL. The long line is
// "jump " plus 100000 letters, hence 100005 characters.
const Refusal kRefusals[] = {
    {"size_too_wide",
     {"--size", "100000000x1"},
     "tap 1 1\n",
     2,
     "--size 100000000x1 is larger than the game draws"},
    {"size_too_many_points", {"--size", "16384x16384"}, "shot a\n", 2, "--size 16384x16384 is larger"},
    {"size_overflowing_int", {"--size", "99999999999x1"}, "", 2, "--size 99999999999x1 is larger"},
    {"size_not_a_size", {"--size", "12x"}, "", 2, "--size wants WxH, for example 1024x768, not 12x"},
    {"size_signed", {"--size", "+12x10"}, "", 2, "--size wants WxH, for example 1024x768, not +12x10"},
    {"assets_missing_folder",
     {"--assets", "@/no-such-folder"},
     "tap 1 1\n",
     2,
     "no-such-folder does not exist"},
    {"assets_a_file", {"--assets", "@/script"}, "tap 1 1\n", 2, "--assets wants a folder, and "},
    {"script_a_folder", {"--script", "@"}, "", 2, "is not a regular file"},
    {"script_a_device", {"--script", "/dev/zero"}, "", 2, "the script /dev/zero is not a regular file"},
    {"script_missing", {"--script", "@/none"}, "", 1, "cannot read the script"},
    {"unknown_option", {"--fast"}, "", 2, "unknown option --fast"},
    {"tap_beyond_float", {}, "tap 1e39 1\n", 2, "line 1: X and Y must be numbers, not 1e39"},
    {"tap_infinite", {}, "tap inf 1\n", 2, "X and Y must be numbers, not inf"},
    {"move_nan", {}, "down 0 1 1\nmove 0 nan 1\n", 2, "line 2: X and Y must be numbers, not nan"},
    {"drag_too_many_steps",
     {},
     "drag 1 1 2 2 2147483648\n",
     2,
     "STEPS must be a whole number of at least 1 and at most 100000, not 2147483648"},
    {"drag_steps_above_cap", {}, "drag 1 1 2 2 100001\n", 2, "at most 100000, not 100001"},
    {"touch_id_int_max",
     {},
     "down 2147483647 1 1\n",
     2,
     "ID must be a whole number from 0 to 1023, not 2147483647"},
    {"touch_id_above_float_precision", {}, "down 16777217 1 1\n", 2, "from 0 to 1023, not 16777217"},
    {"touch_id_negative", {}, "down -1 1 1\n", 2, "from 0 to 1023, not -1"},
    {"nul_byte", {}, std::string("tap 1 1\ntap 2\0 2\n", 17), 2, "line 2: a NUL byte in the line"},
    {"bom_not_first_line", {}, "tap 1 1\n" + kBom + "tap 1 1\n", 2, "line 2: unknown command"},
    {"long_line_quoted_short", {}, "jump " + std::string(100000, 'x') + "\n", 2, "(100005 characters)"},
};

class RunnerRefusalTest : public ::testing::TestWithParam<Refusal> {
  protected:
    // GetParam() already works in a member initialiser, as GoogleTest sets the parameter before it
    // constructs the fixture. The process id keeps test processes that run at the same time out of
    // each other's folders.
    fs::path folder = fs::temp_directory_path() / ("lagunella-refusal-" + std::string(GetParam().what) + "-" +
                                                   std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    // Runs after a failed assertion too, so a failing case leaves no folder behind.
    void TearDown() override { fs::remove_all(folder); }
};

TEST_P(RunnerRefusalTest, ExitsWithItsStatusAndAMessageNamingTheValue) {
    const Refusal& refusal = GetParam();
    // Written for each row, even one that names another script, because the default arguments
    // point at it and "@/script" uses it as a file that is not a folder.
    std::ofstream(folder / "script", std::ios::binary) << refusal.script;
    std::vector<std::string> arguments = {"--script", (folder / "script").string(), "--out",
                                          (folder / "out").string()};
    // Taken by value so that the "@" can be replaced without touching the shared table. The row's
    // options follow the defaults, so a row's own "--script" comes second and is the one its
    // message expects to be used.
    for (std::string option : refusal.options) {
        // Searching backwards from position 0 can match only at the start, so an "@" further in
        // stays as it is. "@/none" becomes the folder's path plus "/none", and "@" alone becomes
        // the folder itself.
        if (option.rfind('@', 0) == 0) option = folder.string() + option.substr(1);
        arguments.push_back(option);
    }
    ::testing::internal::CaptureStderr();
    // The command line runs inside the test process, so stderr is captured around this call alone
    // and released before the checks print.
    int status = runner::runCommandLine(arguments);
    std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, refusal.status) << errors;
    EXPECT_NE(errors.find(refusal.message), std::string::npos) << errors;
    // This bound matters for the 100005-character line, which must be cut short when quoted.
    EXPECT_LT(errors.size(), 600u) << "a refusal is a short message";
    EXPECT_FALSE(fs::exists(folder / "out" / "never.json"));
}

INSTANTIATE_TEST_SUITE_P(Refusals, RunnerRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& refusal) { return refusal.param.what; });

// The accepting side of the limits refused above: a mark at the very start of a script, touch id
// 1023, and a side of 16384 in either direction. The assets folder is the temp folder, which holds
// no pictures.
TEST(RunnerAcceptsTest, ByteOrderMarkAndTheLargestSizesRun) {
    fs::path folder = fs::temp_directory_path() / ("lagunella-accepts-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "script", std::ios::binary)
        << kBom << "tap 1 1\ndown 1023 5 5\nup 1023 5 5\ndump d\n";
    for (const char* size : {"16384x8", "8x16384", "1024x768"}) {
        EXPECT_EQ(runner::runCommandLine({"--size", size, "--assets", folder.string(), "--script",
                                          (folder / "script").string(), "--out", (folder / "out").string()}),
                  0)
            << size;
        EXPECT_TRUE(fs::exists(folder / "out" / "d.json"));
        // Without this, the d.json of one size would satisfy the check for the next.
        fs::remove_all(folder / "out");
    }
    runner::Script script = runner::parseScript(kBom + "tap 1 1\n");
    ASSERT_TRUE(script.ok()) << script.error;
    EXPECT_EQ(script.commands.size(), 1u);
    fs::remove_all(folder);
}

TEST(RunnerRecordingTest, TheLogIsBoundedAndADumpCarriesItsLatestLinesWithACountOfTheRest) {
    runner::GameStage game;
    // The stage may have logged lines already, so the later sums are taken relative to this count.
    // Kept lines plus dropped ones give the total, whatever has been trimmed.
    std::size_t before = game.stage().log().size() + game.stage().loggedBefore();
    const int lines = 45000;
    for (int i = 0; i < lines; ++i) engine::log("line %d", i);
    const engine::testing::Stage& stage = game.stage();
    EXPECT_LE(stage.log().size(), 2 * engine::testing::Stage::kKeptLogLines);
    EXPECT_EQ(stage.log().size() + stage.loggedBefore(), before + lines);
    EXPECT_EQ(stage.log().back(), "line 44999");
    nlohmann::ordered_json dump = runner::makeDump(game);
    // Stops here on a wrong length, before the first and last entries are read.
    ASSERT_EQ(dump["log"].size(), dump::kDumpTail);
    EXPECT_EQ(dump["log"].back(), "line 44999");
    // Numbering starts at 0, so the last line is 44999 and a tail of N lines begins at 45000 - N.
    EXPECT_EQ(dump["log"][0], "line " + std::to_string(lines - int(dump::kDumpTail)));
    // Counts whatever the dump leaves out, including the lines logged before the loop.
    EXPECT_EQ(dump["logEarlier"], before + lines - dump::kDumpTail);
}

}  // namespace
