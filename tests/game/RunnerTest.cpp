// lagunella-run's parts: the script parser, the command line, and the dump's scene tree.

#include "tests/game/GameTest.h"
#include "tools/run/Dump.h"
#include "tools/run/Runner.h"
#include "tools/run/Script.h"

namespace gametest {
namespace {

using runner::Command;

// The text has 15 lines, of which the comment and the blank one give no command, leaving 13. It
// also covers a comment after a command and a line ending in "\r\n". Command c[i] therefore comes
// from line i + 3.
TEST(ScriptTest, ReadsEveryCommandWithCommentsBlankLinesAndDecimals) {
    runner::Script script = runner::parseScript(
        "# a comment\n"
        "\n"
        "coords design\n"
        "tap 765 219.5   # play\n"
        "down 2 10 20\r\n"
        "move 2 11 21\n"
        "up 2 12 22\n"
        "cancel 3 1 2\n"
        "drag 1 2 3.5 4 8\n"
        "wait 1.25\n"
        "background\n"
        "foreground\n"
        "coords screen\n"
        "dump after-play\n"
        "shot title\n");
    ASSERT_TRUE(script.ok()) << script.error;
    // Has to hold before the indexing below, which would otherwise read past the end of the
    // vector.
    ASSERT_EQ(script.commands.size(), 13u);
    const std::vector<Command>& c = script.commands;
    EXPECT_EQ(c[0].kind, Command::Kind::Coords);
    EXPECT_TRUE(c[0].design);
    EXPECT_EQ(c[1].kind, Command::Kind::Tap);
    EXPECT_EQ(c[1].numbers, (std::vector<float>{765.0f, 219.5f}));
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].kind, Command::Kind::Down);
    // The touch id is kept apart as a whole number, so numbers holds just X and Y.
    EXPECT_EQ(c[2].id, 2);
    EXPECT_EQ(c[2].numbers, (std::vector<float>{10.0f, 20.0f}));
    EXPECT_EQ(c[5].kind, Command::Kind::Cancel);
    EXPECT_EQ(c[6].kind, Command::Kind::Drag);
    EXPECT_EQ(c[6].numbers, (std::vector<float>{1.0f, 2.0f, 3.5f, 4.0f}));
    // The fifth value of a drag goes to steps and not to numbers, which keeps the two end points.
    EXPECT_EQ(c[6].steps, 8);
    EXPECT_EQ(c[7].numbers, (std::vector<float>{1.25f}));
    EXPECT_EQ(c[8].kind, Command::Kind::Background);
    EXPECT_EQ(c[9].kind, Command::Kind::Foreground);
    EXPECT_FALSE(c[10].design);
    EXPECT_EQ(c[11].name, "after-play");
    EXPECT_EQ(c[12].kind, Command::Kind::Shot);
    EXPECT_TRUE(script.hasShot());
}

// The complaint is only a part of the expected error, so wording around it may change.
struct BadLine {
    const char* line;
    const char* complaint;
};

void PrintTo(const BadLine& bad, std::ostream* out) {
    *out << bad.line;
}

class MalformedLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(MalformedLineTest, StopsWithTheLineNumberAndWhatIsWrong) {
    runner::Script script =
        runner::parseScript(std::string("tap 1 2\n\n") + GetParam().line + "\ndump never\n");
    EXPECT_FALSE(script.ok());
    EXPECT_TRUE(script.commands.empty()) << "nothing of a malformed script runs";
    // Searching from position 0 makes this a prefix check: the error has to begin with the line
    // number.
    EXPECT_EQ(script.error.rfind("line 3: ", 0), 0u) << script.error;
    EXPECT_NE(script.error.find(GetParam().complaint), std::string::npos) << script.error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedLineTest,
    ::testing::Values(
        BadLine{"jump 1 2", "unknown command \"jump\""}, BadLine{"tap 1", "expected \"tap X Y\""},
        BadLine{"tap 1 2 3", "expected \"tap X Y\""}, BadLine{"tap one 2", "must be numbers"},
        BadLine{"down 1.5 3 4", "ID must be a whole number"},
        BadLine{"down 1e10 3 4", "ID must be a whole number"},
        BadLine{"drag 1 2 3 4 0", "STEPS must be a whole number of at least 1"},
        BadLine{"drag 1 2 3 4 1e12", "STEPS must be a whole number of at least 1"},
        BadLine{"wait -1", "SECONDS"}, BadLine{"wait 1e30", "SECONDS"}, BadLine{"wait nan", "SECONDS"},
        BadLine{"coords world", "coords design"}, BadLine{"dump ../escape", "plain file name"},
        BadLine{"background now", "expected"}, BadLine{"shot", "expected \"shot NAME\""},
        BadLine{"picture", "expected \"picture NAME\""}, BadLine{"picture a/b", "plain file name"}),
    [](const ::testing::TestParamInfo<BadLine>& bad) {
        // Turns the line into a legal test name, with the index at the end to keep names unique:
        // "jump 1 2" at index 0 becomes "jump_1_2_0".
        std::string name = bad.param.line;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name + "_" + std::to_string(bad.index);
    });

TEST(RunnerOptionsTest, ReadsSizeScaleAssetsScriptAndOutAndRefusesTheRest) {
    runner::RunOptions options;
    std::string error;
    ASSERT_TRUE(runner::parseArguments(
        {"--size", "1280x720", "--assets", "art", "--script", "s", "--out", "o"}, options, error));
    EXPECT_EQ(options.size, engine::Size(1280.0f, 720.0f));
    EXPECT_EQ(options.assets, "art");
    EXPECT_EQ(options.script, "s");
    EXPECT_EQ(options.out, "o");
    EXPECT_EQ(options.scale, 1.0f) << "one pixel a point unless asked";
    // These fractions are exact in binary, so the parsed floats can be compared with plain
    // equality. 4 is accepted here and 4.5 refused below, which brackets the upper limit.
    const std::pair<const char*, float> scales[] = {{"2", 2.0f}, {"2.625", 2.625f}, {"4", 4.0f}};
    for (auto [text, scale] : scales) {
        runner::RunOptions scaled;
        ASSERT_TRUE(runner::parseArguments({"--scale", text, "--script", "s", "--out", "o"}, scaled, error))
            << text;
        EXPECT_EQ(scaled.scale, scale) << text;
    }
    // Only the first element spells out its type, because a bare braced list has none to deduce
    // from. Most rows add one fault to a complete command line; the first lacks "--out" and the
    // last lacks its value.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--script", "s"},
                                         {"--script", "s", "--out", "o", "--scale"},
                                         {"--script", "s", "--out", "o", "--scale", "0"},
                                         {"--script", "s", "--out", "o", "--scale", "-2"},
                                         {"--script", "s", "--out", "o", "--scale", "4.5"},
                                         {"--script", "s", "--out", "o", "--scale", "2x"},
                                         {"--script", "s", "--out", "o", "--scale", "nan"},
                                         {"--script", "s", "--out", "o", "--size", "1280"},
                                         {"--script", "s", "--out", "o", "--size", "0x720"},
                                         {"--script", "s", "--out", "o", "--fast"},
                                         {"--script", "s", "--out"}}) {
        runner::RunOptions ignored;
        EXPECT_FALSE(runner::parseArguments(bad, ignored, error)) << bad.back();
        EXPECT_FALSE(error.empty());
    }
}

// Ties the dump to the live game: the node is found by its position among the scene's children,
// and its box is compared with the sprite's own. Adding a global or a title node changes the
// counts expected here.
TEST_F(GameTest, DumpListsTheScreensNodesUnderTheSceneWithScreenBoxes) {
    boot({1280.0f, 720.0f});
    nlohmann::ordered_json dump = runner::makeDump(*game);
    EXPECT_EQ(dump["screen"], "HelloWorld");
    EXPECT_EQ(dump["globals"].size(), 15u);
    const auto& children = dump["scene"]["children"];
    // Indexing a missing key of a non-const JSON object inserts null, whose size is 0, so a
    // missing list also fails here, before children[8] is read.
    ASSERT_EQ(children.size(), 11u) << "the screen layer itself is not a node of the dump";
    const auto& play = children[8];
    EXPECT_EQ(play["name"], "playButton");
    EXPECT_EQ(play["type"], "Sprite");
    EXPECT_EQ(play["picture"], "Main_play.png");
    engine::Rect box = sprite("playButton")->boundingBox();
    // The order is x, y, width, height. Both sides are made from floats in the same way, so they
    // can be compared exactly.
    EXPECT_EQ(play["box"],
              (nlohmann::ordered_json{box.origin.x, box.origin.y, box.size.width, box.size.height}));
    EXPECT_EQ(dump["bridge"][0]["args"], nlohmann::ordered_json::array({1}));
    // Position 1, not 0: another audio call is recorded before the music starts, and the order is
    // part of what is checked.
    EXPECT_EQ(dump["audio"]["calls"][1]["op"], "playMusic");
}

}  // namespace
}  // namespace gametest
