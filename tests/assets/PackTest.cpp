// The generated pack: complete, accepted by the checker, and the same bytes on every run.

#include <gtest/gtest.h>

#include <filesystem>

#include "Checker.h"
#include "Pack.h"
#include "TestFiles.h"

namespace assets {
namespace {

using testing::manifest;
using testing::packDir;
using testing::readBytes;

TEST(Pack, TheBuildMadeEveryManifestFile) {
    for (const ManifestEntry& entry : manifest())
        EXPECT_TRUE(std::filesystem::is_regular_file(packDir() + "/" + entry.name)) << entry.name;
}

TEST(Pack, CheckAcceptsIt) {
    std::string output;
    EXPECT_EQ(testing::runTool("check '" + packDir() + "'", output), 0) << output;
    EXPECT_NE(output.find("all " + std::to_string(manifest().size()) + " files"), std::string::npos)
        << output;
}

TEST(Pack, GeneratingAgainGivesTheSameBytesWhateverTheThreadCount) {
    // The build generated its pack with one worker per core; this run uses two.
    testing::ScratchDir again("pack-again");
    std::string error;
    ASSERT_TRUE(generatePack(manifest(), again.path(), 2, error)) << error;
    for (const ManifestEntry& entry : manifest()) {
        std::string first = readBytes(packDir() + "/" + entry.name);
        ASSERT_FALSE(first.empty()) << entry.name;
        EXPECT_TRUE(first == readBytes(again.path() + "/" + entry.name)) << entry.name << " differs";
    }
}

TEST(Pack, ANameWithoutADrawingFailsLoudlyAndWritesNothing) {
    testing::ScratchDir scratch("pack-unknown");
    std::string out = scratch.path() + "/out";
    std::vector<ManifestEntry> entries = {{"Main_play.png", {"HelloWorld"}},
                                          {"Unicorn_%.png", {"HelloWorld"}},
                                          {"Rainbow.mp3", {"HelloWorld"}}};
    std::string error;
    EXPECT_FALSE(generatePack(entries, out, 1, error));
    EXPECT_NE(error.find("Unicorn_%.png"), std::string::npos) << error;
    EXPECT_NE(error.find("Rainbow.mp3"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace assets
