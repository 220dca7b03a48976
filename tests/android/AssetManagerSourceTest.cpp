// The APK's assets as the engine's asset source, over the stand-in asset manager (a folder): what
// is there and what is not, whole files, the size limit refused before reading, an empty file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AssetManagerStandIn.h"
#include "engine/platform/android/AssetManagerSource.h"

namespace {

using engine::platform::android::AssetManagerSource;

// Gives each test a fresh folder that plays the APK's assets, holding one file of 1000 bytes and
// one empty file.
class AssetManagerSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        folder =
            std::filesystem::temp_directory_path() / ("lagunella-apk-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        write("BG.mp3", std::string(1000, 'm'));
        write("empty.plist", "");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Writes in binary mode and replaces a file of the same name; a folder within the name must
    // exist beforehand.
    void write(const std::string& name, const std::string& bytes) {
        std::FILE* file = std::fopen((folder / name).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    std::filesystem::path folder;
};

TEST_F(AssetManagerSourceTest, ReadsWholeFilesByNameWithinTheLimit) {
    AssetManagerSource source(standin::folderAssetManager(folder.string()));
    // The limit is inclusive: 1000 bytes pass under a limit of 1000 and are refused under 999,
    // with the limit named in the fault. An empty file reads well with no bytes, while an empty
    // name counts as not found.
    struct Case {
        const char* name;
        std::size_t limit;
        bool ok;
        std::size_t size;
        const char* fault;
    } cases[] = {
        {"BG.mp3", 1u << 20, true, 1000, ""},
        {"BG.mp3", 1000, true, 1000, ""},
        {"BG.mp3", 999, false, 0, "larger than 999 bytes"},
        {"empty.plist", 10, true, 0, ""},
        {"Missing.png", 1u << 20, false, 0, "not found"},
        {"", 1u << 20, false, 0, "not found"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes{1, 2, 3};  // whatever was there goes
        std::string fault;
        EXPECT_EQ(source.read(c.name, bytes, fault, c.limit), c.ok) << c.name << " within " << c.limit;
        // This holds for failures too: a refused or missing file must leave the vector empty, not
        // with its three old bytes.
        EXPECT_EQ(bytes.size(), c.size) << c.name;
        if (!c.ok) {
            EXPECT_EQ(fault, c.fault) << c.name;
        }
        // Existence does not depend on the limit, so BG.mp3 is there even in the row where reading
        // it is refused.
        EXPECT_EQ(source.exists(c.name),
                  std::string(c.name) == "BG.mp3" || std::string(c.name) == "empty.plist");
    }
    // The table compares sizes alone; this read checks the content as well.
    std::vector<std::uint8_t> bytes;
    std::string fault;
    ASSERT_TRUE(source.read("BG.mp3", bytes, fault, 1u << 20));
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(1000, 'm'));
}

TEST_F(AssetManagerSourceTest, ReadsOnlyTheStartOfAFileAndListsTheFilesOfTheAssetsFolder) {
    AssetManagerSource source(standin::folderAssetManager(folder.string()));
    // A folder with a file in it, so that the listing below has something to leave out.
    std::filesystem::create_directories(folder / "fonts");
    write("fonts/inside.png", "x");
    struct Case {
        const char* name;
        std::size_t count;
        bool ok;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"BG.mp3", 4, true, "mmmm", ""},
        {"BG.mp3", 5000, true, std::string(1000, 'm'), ""},  // shorter than asked: all of it
        {"empty.plist", 24, true, "", ""},
        {"Missing.png", 24, false, "", "not found"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes{1, 2, 3};
        std::string fault;
        EXPECT_EQ(source.readStart(c.name, bytes, fault, c.count), c.ok) << c.name << ", " << c.count;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << c.name << ", " << c.count;
        if (!c.ok) {
            EXPECT_EQ(fault, c.fault) << c.name;
        }
    }
    // The old entry must be gone after listing. Sorting comes first because a directory is read in
    // no fixed order.
    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(source.list(names));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"BG.mp3", "empty.plist"})) << "files, not the folder";
}

TEST(AssetManagerSourceWithoutManagerTest, HasNothing) {
    // A null manager must act like an empty asset folder for single files, while listing reports
    // failure.
    AssetManagerSource source(nullptr);
    std::vector<std::uint8_t> bytes;
    std::string fault;
    EXPECT_FALSE(source.exists("BG.mp3"));
    EXPECT_FALSE(source.read("BG.mp3", bytes, fault, 100));
    EXPECT_EQ(fault, "not found");
    EXPECT_FALSE(source.readStart("BG.mp3", bytes, fault, 24));
    std::vector<std::string> names;
    EXPECT_FALSE(source.list(names));
}

}  // namespace
