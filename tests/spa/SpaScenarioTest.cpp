// The spa's scenario scripts (tests/scenarios/spa) through lagunella-run's own runner, from the
// title screen to the spa and through its treatments, checked on the dumps they write. The same
// scripts make the screenshots looked at when the spa's art or layout changes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/DumpCheck.h"
#include "tests/support/TempFolder.h"
#include "tools/run/Runner.h"

namespace spa_test {
namespace {

using nlohmann::json;

using support::findNode;

// Each test calls run() once, which fills `dump`; node() and loopsOf() only read that dump, so
// they mean nothing before it.
class SpaScenario : public ::testing::Test {
  protected:
    // Runs tests/scenarios/spa/<script>.script and reads the dump it names `dumpName`.
    void run(const std::string& script, const std::string& dumpName) {
        // A failed ASSERT in here returns from this helper only, so the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop before they read an empty dump.
        ASSERT_TRUE(temp.made());
        out = temp.path();
        runner::RunOptions options;
        options.script = std::string(LAGUNELLA_SPA_SCENARIOS) + "/" + script + ".script";
        options.out = out.string();
        ASSERT_EQ(runner::runScenario(options), 0);
        std::ifstream file(out / (dumpName + ".json"));
        ASSERT_TRUE(file.good());
        dump = json::parse(file);
        ASSERT_EQ(dump["screen"], "SPA_View");
        // Not fatal, unlike the checks above: without the picture the dump can still be examined.
        EXPECT_TRUE(std::filesystem::exists(out / (dumpName + ".png")));
    }
    // The reference points into `dump`, so it holds until the next run(). A missing name fails the
    // test without ending it, and the static empty object gives the reference something that
    // outlives the call.
    const json& node(const std::string& name) {
        const json* found = findNode(dump["scene"], name);
        EXPECT_NE(found, nullptr) << name;
        static const json none = json::object();
        return found ? *found : none;
    }
    // Counts how often a looping effect was started, over the whole script; stops and one-shot
    // plays of the same file don't count.
    int loopsOf(const std::string& file) {
        int loops = 0;
        for (const json& call : dump["audio"]["calls"])
            if (call["op"] == "playEffect" && call["file"] == file && call["loop"] == true) ++loops;
        return loops;
    }

    support::TempFolder temp{"spa-scenario"};  // a folder of its own: builds run side by side
    std::filesystem::path out;
    json dump;
};

TEST_F(SpaScenario, FreshSpaIsTheDirtyFace) {
    ASSERT_NO_FATAL_FAILURE(run("fresh", "spa_fresh"));
    EXPECT_EQ(node("faceDirtSprite")["opacity"], 255);
    EXPECT_EQ(node("orangeMask")["visible"], false);
    EXPECT_EQ(node("faceSprite")["picture"], "SPA_char_1.png");
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(node("pimples[" + std::to_string(i) + "]")["scaleX"], 1.0);
}

TEST_F(SpaScenario, HalfWashedMaskWithDrops) {
    ASSERT_NO_FATAL_FAILURE(run("half_washed", "spa_half_washed"));
    EXPECT_EQ(node("orangeMask")["visible"], true);
    // Three wash steps of 43 each leave the mask at 255 - 129 = 126, while the same three steps
    // bring the drop up to 40 * 3 = 120.
    EXPECT_EQ(node("orangeMask")["opacity"], 255 - 43 * 3);
    EXPECT_EQ(node("drops[1]")["opacity"], 40 * 3);
    EXPECT_EQ(node("faceDirtSprite")["opacity"], 255);
    EXPECT_EQ(loopsOf("Shower.mp3"), 2);  // one per drag
}

TEST_F(SpaScenario, TheFullMaskCycleLeavesACleanDryFace) {
    ASSERT_NO_FATAL_FAILURE(run("clean", "spa_clean"));
    EXPECT_EQ(node("orangeMask")["visible"], false);
    EXPECT_EQ(node("faceDirtSprite")["opacity"], 0);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(node("drops[" + std::to_string(i) + "]")["opacity"], 0) << i;
    // The mask cycle leaves the pimples at full size; only the face tools in the next test shrink
    // them.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(node("pimples[" + std::to_string(i) + "]")["scaleX"], 1.0) << i;
    EXPECT_EQ(loopsOf("Scrubber.mp3"), 1);
    EXPECT_EQ(loopsOf("Shower.mp3"), 1);
    EXPECT_EQ(loopsOf("towel rub.mp3"), 1);
    // The last audio call being a stop shows that no loop was started after it.
    EXPECT_EQ(dump["audio"]["calls"].back()["op"], "stopAllEffects");
}

TEST_F(SpaScenario, EveryFaceToolAfterTheMaskCycleLeavesNothingToTreat) {
    ASSERT_NO_FATAL_FAILURE(run("spotless", "spa_spotless"));
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(node("pimples[" + std::to_string(i) + "]")["scaleX"], 0.0) << i;
    for (int i = 1; i <= 5; ++i) {
        // The hairs stay in the scene after treatment, so they are checked by a position below
        // zero rather than by absence.
        EXPECT_LT(node("hairsUp[" + std::to_string(i) + "]")["y"].get<double>(), 0.0) << i;
        EXPECT_LT(node("hairsDown[" + std::to_string(i) + "]")["y"].get<double>(), 0.0) << i;
    }
    // The dark circles end faint rather than gone, unlike the nose dirt, which reaches 0.
    EXPECT_EQ(node("darkCirclesSprite")["opacity"], 48);
    EXPECT_EQ(node("noseDirtSprite")["opacity"], 0);
    EXPECT_EQ(node("noseStripApplied")["y"], -200.0);
}

}  // namespace
}  // namespace spa_test
