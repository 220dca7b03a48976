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
using testing::writeBytes;

// Looks at the pack the build left behind and generates nothing itself, so it fails if that step
// did not run or skipped a file.
TEST(Pack, TheBuildMadeEveryManifestFile) {
    for (const ManifestEntry& entry : manifest())
        EXPECT_TRUE(std::filesystem::is_regular_file(packDir() + "/" + entry.name)) << entry.name;
}

TEST(Pack, EveryPictureIsAnEightBitRgbaPng) {
    for (const ManifestEntry& entry : manifest()) {
        // The length is tested first because size() - 4 would wrap round for a shorter name.
        if (entry.name.size() < 4 || entry.name.compare(entry.name.size() - 4, 4, ".png") != 0) continue;
        std::string bytes = readBytes(packDir() + "/" + entry.name);
        // A PNG has an 8-byte signature and a 4-byte chunk length before the name IHDR at byte 12.
        // Width and height take bytes 16 to 23, so depth is byte 24 and colour type byte 25; with
        // its checksum the chunk ends at 33. The assertion keeps the reads below in range.
        ASSERT_GT(bytes.size(), 33u) << entry.name;
        EXPECT_EQ(bytes.substr(12, 4), "IHDR") << entry.name;
        EXPECT_EQ(int(bytes[24]), 8) << entry.name << ": bit depth";
        EXPECT_EQ(int(bytes[25]), 6) << entry.name << ": colour type (6 is RGBA)";
    }
}

TEST(Pack, CheckAcceptsIt) {
    std::string output;
    EXPECT_EQ(testing::runTool("check '" + packDir() + "'", output), 0) << output;
    // The count comes from the manifest, so the test also notices if the checker looked at fewer
    // files than are listed.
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
        // readBytes gives an empty string for a file it cannot open, so without this two missing
        // files would count as equal.
        ASSERT_FALSE(first.empty()) << entry.name;
        // Comparing inside EXPECT_TRUE keeps whole binary files out of the failure message.
        EXPECT_TRUE(first == readBytes(again.path() + "/" + entry.name)) << entry.name << " differs";
    }
}

TEST(Pack, ANameWithoutADrawingFailsLoudlyAndWritesNothing) {
    testing::ScratchDir scratch("pack-unknown");
    std::string out = scratch.path() + "/out";
    // A good name comes first and two unknown ones follow. Both unknown names must be reported in
    // one run, and the output folder must not even be created for the good one.
    std::vector<ManifestEntry> entries = {{"Main_play.png", {"HelloWorld"}},
                                          {"Unicorn_%.png", {"HelloWorld"}},
                                          {"Rainbow.mp3", {"HelloWorld"}}};
    std::string error;
    EXPECT_FALSE(generatePack(entries, out, 1, error));
    EXPECT_NE(error.find("Unicorn_%.png"), std::string::npos) << error;
    EXPECT_NE(error.find("Rainbow.mp3"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(Pack, ContactSheetShowsEveryFileAndMarksUnreadableOnes) {
    testing::ScratchDir dir("sheet");
    writeBytes(
        dir.path() + "/manifest.txt",
        "Main_play.png\tHelloWorld\nButton.mp3\tHelloWorld\nSmoke.plist\tSPA_View\nGone.png\tHelloWorld\n");
    // Gone.png is listed above but not copied, which makes it the unreadable one.
    // particle_steam.png is copied without being listed, so it gets no tile of its own.
    for (const char* name : {"Main_play.png", "Button.mp3", "Smoke.plist", "particle_steam.png"})
        std::filesystem::copy_file(packDir() + "/" + name, dir.path() + "/" + name);
    std::string output, sheet = dir.path() + "/sheet.png";
    ASSERT_EQ(testing::runTool("contact-sheet '" + dir.path() + "' '" + sheet + "' --manifest '" +
                                   dir.path() + "/manifest.txt'",
                               output),
              0)
        << output;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(sheet.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    // One row of tiles for four files; the missing picture's tile has a red frame.
    EXPECT_EQ(cairo_image_surface_get_width(picture), 1900);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 250);
    const std::uint32_t* pixels =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(picture));
    int stride = cairo_image_surface_get_stride(picture) / 4;
    // The pixel is a word with red in bits 16 to 23 and green in bits 8 to 15; strong red with
    // weak green tells the frame from a pale tile.
    auto isRed = [](std::uint32_t p) { return ((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) < 100; };
    // Tiles are 190 wide, ten to a row of 1900. Gone.png is the fourth entry, so its left edge is
    // at 3 * 190 = 570, and the frame is sampled at x = 577, y = 140. The next check uses the same
    // spot in the first tile.
    EXPECT_TRUE(isRed(pixels[140 * stride + 3 * 190 + 7])) << "the missing file's tile";
    EXPECT_FALSE(isRed(pixels[140 * stride + 0 * 190 + 7])) << "a good file's tile";
    cairo_surface_destroy(picture);
}

TEST(Pack, CommandLineRejectsWrongUse) {
    // Covers no command, an unknown one, missing arguments and numbers out of range. Each must
    // print the usage text and exit with 2, which keeps misuse apart from the 1 of a failed check.
    const char* wrong[] = {"",
                           "paint /tmp",
                           "check",
                           "composite /tmp doll",
                           "composite /tmp doll x.png 5",
                           "composite /tmp doll x.png 1 13",
                           "generate /tmp --threads 0"};
    for (const char* arguments : wrong) {
        std::string output;
        EXPECT_EQ(testing::runTool(arguments, output), 2) << arguments;
        EXPECT_NE(output.find("usage:"), std::string::npos) << arguments;
    }
}

}  // namespace
}  // namespace assets
