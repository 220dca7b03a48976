// The checker finds what the game could not load, naming each file.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "Checker.h"
#include "Paint.h"
#include "TestFiles.h"

namespace assets {
namespace {

using testing::packDir;
using testing::readBytes;
using testing::writeBytes;

// A new ARGB32 surface starts fully transparent, so this gives a valid PNG of the wanted size with
// nothing drawn on it, which is enough for the size checks.
std::string blankPng(int w, int h) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    std::string bytes = pngBytes(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

// getline drops the newline and adds no empty entry after a final one, so a report of three
// finished lines gives exactly three entries.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) result.push_back(line);
    return result;
}

// The damage is done to a copy because the pack folder is shared by the other tests, which expect
// it whole.
TEST(Checker, NamesAMissingPictureAndATruncatedSoundInACopyOfThePack) {
    testing::ScratchDir copy("check-broken");
    std::filesystem::copy(packDir(), copy.path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy.path() + "/Use_Dress_5.png");
    std::string sound = readBytes(copy.path() + "/towel rub.mp3");
    // Half of the bytes still begin as a real MP3, so the checker has to notice the missing end,
    // not a wrong file type.
    writeBytes(copy.path() + "/towel rub.mp3", sound.substr(0, sound.size() / 2));

    std::string output;
    // Exit status 1 means that problems were found, while wrong usage gives 2. The single quotes
    // keep the path one word for the shell.
    EXPECT_EQ(testing::runTool("check '" + copy.path() + "'", output), 1) << output;
    std::vector<std::string> report = lines(output);
    ASSERT_EQ(report.size(), 3u) << output;  // two problems and the summary
    // rfind with position 0 can match only at the start of the line, so this is a starts-with
    // test; the rest of the message is left open.
    EXPECT_EQ(report[0].rfind("Use_Dress_5.png: missing", 0), 0u) << output;
    EXPECT_EQ(report[1].rfind("towel rub.mp3: MP3 is cut short", 0), 0u) << output;
    EXPECT_NE(report[2].find("2 of"), std::string::npos) << output;
}

TEST(Checker, ReportsAPictureMoreThanTwiceOffItsPlaceholderSize) {
    testing::ScratchDir dir("check-size");
    writeBytes(dir.path() + "/manifest.txt", "Main_play.png\tHelloWorld\nSetting_home.png\tLevel_Screen\n");
    // 600 / 200 and 360 / 120 are both 3, past the limit of twice. For the next picture 170 / 90
    // is about 1.9 and 90 / 60 is 1.5, so it must not be reported.
    writeBytes(dir.path() + "/Main_play.png", blankPng(600, 360));    // placeholder 200 x 120
    writeBytes(dir.path() + "/Setting_home.png", blankPng(170, 60));  // 90 x 90: within twice
    std::string output;
    EXPECT_EQ(
        testing::runTool("check '" + dir.path() + "' --manifest '" + dir.path() + "/manifest.txt'", output),
        1);
    std::vector<std::string> report = lines(output);
    // One problem and the summary: a third line would mean that the picture within the limit was
    // reported too.
    ASSERT_EQ(report.size(), 2u) << output;
    EXPECT_EQ(
        report[0],
        "Main_play.png: picture is 600x360, expected about 200x120 (more than twice off: a wrong export?)");
}

TEST(Checker, PictureChecks) {
    std::string good = blankPng(100, 100);
    struct Case {
        std::string bytes;
        int w, h;
        const char* expected;  // empty: accepted
    };
    // The picture is 100 x 100 throughout and the expected size moves around the limit: 100 / 51
    // and 199 / 100 are just under 2 and pass, 100 / 49 and 201 / 100 are just over and fail. One
    // side out of range is enough.
    const Case cases[] = {
        {good, 100, 100, ""},
        {good, 51, 199, ""},
        {good, 49, 100, "expected about 49x100"},
        {good, 100, 201, "expected about 100x201"},
        {good.substr(0, good.size() / 2), 100, 100, "not a decodable PNG"},
        {"GIF89a....", 100, 100, "not a PNG file"},
        {"", 100, 100, "not a PNG file"},
    };
    for (const Case& c : cases) {
        std::string problem = checkPicture(c.bytes, c.w, c.h);
        // Searching for an empty string succeeds in any text, so an accepted case needs its own
        // exact comparison with an empty problem.
        if (*c.expected == '\0')
            EXPECT_EQ(problem, "") << c.w << "x" << c.h;
        else
            EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
    }
}

TEST(Checker, SoundChecks) {
    testing::ScratchDir dir("check-sound");
    std::string sound = readBytes(packDir() + "/Dress.mp3");
    struct Case {
        std::string bytes;
        const char* expected;
    };
    const Case cases[] = {
        {sound, ""},
        {sound.substr(0, sound.size() * 3 / 4), "cut short"},
        {"ID3 but not really", "MP3"},
        {"", "MP3"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // checkSound reads from a path, so each case gets its own file. The counter has already
        // moved on when a failure is printed: sound0.mp3 is reported as 1.
        std::string path = dir.path() + "/sound" + std::to_string(i++) + ".mp3";
        writeBytes(path, c.bytes);
        std::string problem = checkSound(path);
        if (*c.expected == '\0')
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.expected), std::string::npos) << i << ": " << problem;
    }
}

// The two lookups replace the search for a texture file with a fixed answer, so the particle
// checks depend on the plist text alone.
bool noTexture(const std::string&, void*) {
    return false;
}
bool anyTexture(const std::string&, void*) {
    return true;
}

TEST(Checker, ParticleFileChecks) {
    std::string plist = readBytes(packDir() + "/star_1.plist");
    EXPECT_EQ(checkParticles(plist, anyTexture, nullptr), "");
    EXPECT_NE(checkParticles(plist, noTexture, nullptr).find("texture \"particle_star.png\" is missing"),
              std::string::npos);
    EXPECT_NE(
        checkParticles(plist.substr(0, plist.size() / 2), anyTexture, nullptr).find("not a particle plist"),
        std::string::npos);
    // Binary property lists begin with bplist00, and the checker is expected to name that format
    // instead of calling the file malformed.
    EXPECT_NE(checkParticles("bplist00....", anyTexture, nullptr).find("binary"), std::string::npos);
    std::string noMax = plist;
    // The new key has the same 12 letters' length and leaves the XML well formed, so the only
    // thing wrong is that maxParticles is absent.
    noMax.replace(noMax.find("maxParticles"), 12, "maxPartyCles");
    EXPECT_NE(checkParticles(noMax, anyTexture, nullptr).find("no maxParticles"), std::string::npos);
}

}  // namespace
}  // namespace assets
