// "Save this picture" on the desktop: the grown-up question's buttons, the pictures folder and its
// file names (from the environment and the clock only; never through an existing file or a link),
// and the bridge's whole road from the share button's call to a PNG in the folder, with scripted
// message boxes, on the game's headless stage in the photo studio.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/ImageDecoder.h"
#include "src/desktop/DesktopBridge.h"
#include "src/desktop/GrownUpQuestion.h"
#include "src/desktop/PicturesFolder.h"
#include "src/screens/Photo_View.h"
#include "src/shell/Bridge.h"
#include "src/shell/GameState.h"
#include "src/shell/StoreLink.h"
#include "tools/run/GameStage.h"

namespace {

namespace fs = std::filesystem;

// Tests saving a picture from the parts up to the whole: the folder rule, file names, file writing
// and the multiplication question, then the bridge on a headless stage. This fixed moment feeds
// both the direct calls and ScriptedHost, so the expected file name is known in advance. In the
// full runs each Road supplies the answers to the message boxes, and the test compares the folder,
// the notices and the log with what the Road expects. Each test that writes files works in a fresh
// folder and removes it at the end.
std::tm christmas() {
    std::tm when{};
    // tm counts years from 1900 and months from 0, so month 11 is December.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 25;
    when.tm_hour = 14;
    when.tm_min = 5;
    when.tm_sec = 9;
    return when;
}

std::vector<std::uint8_t> bytesOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Stream buffer iterators read raw bytes without skipping white space; a file that cannot be
    // opened gives an empty vector.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A fresh, empty folder under the test's temporary directory.
fs::path freshFolder(const std::string& name) {
    fs::path folder =
        fs::path(::testing::TempDir()) / ("lagunella-" + name + "-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left behind.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

TEST(PicturesFolder, ComesFromXdgPicturesDirThenHomeAndNeverFromARelativePath) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    // An absolute XDG value wins. Unset, empty or relative ones ("pics", "../../etc") fall back to
    // Pictures under the home folder, and a home that is relative or unset gives no folder at all.
    for (Case c :
         {Case{"/data/pics", "/home/ann", "/data/pics"}, Case{nullptr, "/home/ann", "/home/ann/Pictures"},
          Case{"", "/home/ann", "/home/ann/Pictures"}, Case{"pics", "/home/ann", "/home/ann/Pictures"},
          Case{"../../etc", "/home/ann", "/home/ann/Pictures"}, Case{nullptr, "ann", ""},
          Case{nullptr, nullptr, ""}}) {
        EXPECT_EQ(desktop::picturesFolder(c.xdg, c.home), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
}

TEST(PicturesFolder, NamesAreTheMomentOfSavingNumberedWhenTaken) {
    // Number 1 adds no suffix; from 2 on the number follows in brackets.
    EXPECT_EQ(desktop::pictureFileName(christmas(), 1), "Lagunella 2026-12-25 14-05-09.png");
    EXPECT_EQ(desktop::pictureFileName(christmas(), 3), "Lagunella 2026-12-25 14-05-09 (3).png");
}

TEST(PicturesFolder, EachSaveIsANewFileAndAPlantedLinkIsNeverWrittenThrough) {
    fs::path folder = freshFolder("save") / "made" / "here";  // missing folders are made
    std::string path, error;
    ASSERT_TRUE(desktop::writePictureFile(folder.string(), christmas(), {1, 2, 3}, path, error)) << error;
    EXPECT_EQ(path, (folder / "Lagunella 2026-12-25 14-05-09.png").string());
    EXPECT_EQ(bytesOf(path), (std::vector<std::uint8_t>{1, 2, 3}));

    // The same moment gives the same name, which is now taken, so the second save moves on to
    // "(2)" and leaves the first file alone.
    ASSERT_TRUE(desktop::writePictureFile(folder.string(), christmas(), {4}, path, error)) << error;
    EXPECT_EQ(path, (folder / "Lagunella 2026-12-25 14-05-09 (2).png").string());
    EXPECT_EQ(bytesOf(folder / "Lagunella 2026-12-25 14-05-09.png"), (std::vector<std::uint8_t>{1, 2, 3}))
        << "the first picture is kept";

    fs::path outside = folder.parent_path() / "outside.txt";
    std::ofstream(outside) << "keep";
    // The next free number, 3, is a link to a file outside the folder. The save has to count the
    // link as taken and go on to 4, leaving "keep" in the target.
    fs::create_symlink(outside, folder / "Lagunella 2026-12-25 14-05-09 (3).png");
    ASSERT_TRUE(desktop::writePictureFile(folder.string(), christmas(), {5}, path, error)) << error;
    EXPECT_EQ(path, (folder / "Lagunella 2026-12-25 14-05-09 (4).png").string());
    EXPECT_EQ(bytesOf(outside), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
    // Two levels up from "here" is the fresh folder itself, so "made" and outside.txt go with it.
    fs::remove_all(folder.parent_path().parent_path());
}

TEST(PicturesFolder, NoFolderOrAFileInItsPlaceSavesNothingAndSaysWhy) {
    fs::path base = freshFolder("nofolder");
    // An ordinary file where the folder should be, so no folder can be made at that path.
    std::ofstream(base / "file") << "x";
    std::string path, error;
    EXPECT_FALSE(desktop::writePictureFile((base / "file").string(), christmas(), {1}, path, error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(desktop::writePictureFile("", christmas(), {1}, path, error));
    EXPECT_NE(error.find("no pictures folder"), std::string::npos) << error;
    // Still one entry, the file made above: neither failed save left anything behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(base), fs::directory_iterator()), 1);
    fs::remove_all(base);
}

TEST(GrownUpQuestion, OffersTheProductAmongThreeOtherProductsOfTheSameKind) {
    // Every product of two factors from 6 to 9. The 16 pairs give 10 different values, from 36 to
    // 81.
    std::set<int> products;
    for (int x = 6; x <= 9; ++x)
        for (int y = 6; y <= 9; ++y) products.insert(x * y);
    std::set<int> answersAt;
    // Each seed gives one question; 200 of them are enough to see the answer at all four places.
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        desktop::GrownUpQuestion q = desktop::makeGrownUpQuestion(seed);
        ASSERT_TRUE(q.a >= 6 && q.a <= 9 && q.b >= 6 && q.b <= 9) << seed;
        ASSERT_EQ(q.choices.size(), 4u);
        ASSERT_EQ(std::set<int>(q.choices.begin(), q.choices.end()).size(), 4u) << "distinct, seed " << seed;
        // The wrong choices must come from the same table, so none stands out as an impossible
        // product.
        for (int choice : q.choices) EXPECT_TRUE(products.count(choice)) << choice;
        ASSERT_TRUE(q.answer >= 0 && q.answer < 4);
        EXPECT_EQ(q.choices[size_t(q.answer)], q.a * q.b);
        // ScriptedHost::ask reads the factors from fixed places in this text, so a change of
        // wording breaks it too.
        EXPECT_EQ(q.text(), "What is " + std::to_string(q.a) + " \u00d7 " + std::to_string(q.b) + "?");
        answersAt.insert(q.answer);
    }
    EXPECT_EQ(answersAt.size(), 4u) << "the right button is not always in the same place";
}

// Both lie below -1, which stands for a closed box, and so cannot be mistaken for a button index.
constexpr int kRight = -2;
constexpr int kWrong = -3;

// Message boxes answered from a script: each ask takes the next answer (a button index, or a
// function of the question's text), each notice is kept.
class ScriptedHost : public desktop::DesktopHost {
  public:
    std::vector<int> answers;  // a button's index; kRight / kWrong: the right / a wrong product
    std::vector<std::string> asked, told;
    // Each call uses up one answer, and a plain index goes back as it is. For kRight and kWrong
    // the factors are read from the text: the first digit follows the eight characters of "What is
    // ", the second stands just before the question mark. It is counted from the end because the ×
    // takes more than one byte, and both work only while the factors have one digit.
    int ask(const std::string& message, const std::vector<std::string>& buttons) override {
        asked.push_back(message);
        // An ask beyond the script counts as a closed box, so an unexpected question cannot hang
        // the test.
        if (answers.empty()) return -1;
        int answer = answers.front();
        answers.erase(answers.begin());
        if (answer != kRight && answer != kWrong) return answer;
        // The product of the two numbers in "What is A × B?", or the first number that is not it.
        int a = message[8] - '0', b = message[message.size() - 2] - '0';
        // The last button, Cancel, is left out, or kWrong could pick it. For 7 × 8, kRight takes
        // the button "56" and kWrong the first one with another number.
        for (size_t i = 0; i + 1 < buttons.size(); ++i)
            if ((buttons[i] == std::to_string(a * b)) == (answer == kRight)) return int(i);
        return -1;
    }
    void tell(const std::string& message) override { told.push_back(message); }
    // A fixed time and a fixed seed make the file name and the question the same on every run.
    std::tm now() override { return christmas(); }
    std::uint32_t seed() override { return 7; }
};

// One way through the message boxes, with what it must leave in the folder and tell the player.
struct Road {
    const char* what;
    bool photoStudio;
    std::vector<int> answers;
    bool saved;
    const char* toldStarts;  // the notice, "" for none
};

class DesktopSaveTest : public ::testing::TestWithParam<Road> {};

TEST_P(DesktopSaveTest, FromTheShareButtonToThePicturesFolder) {
    const Road& road = GetParam();
    // Counted before the stage exists and compared after the inner block has destroyed it, so an
    // object that outlives the game shows up.
    long liveAtStart = engine::Ref::liveObjects();
    MUSIC = 1;
    Char_Select = 1;
    fs::path folder = freshFolder("road");
    // Declared outside the block, so the host outlives the stage and the bridge that asks it.
    ScriptedHost host;
    host.answers = road.answers;
    {
        runner::GameStageOptions options;
        options.graphics = true;
        runner::GameStage game(options);
        if (road.photoStudio) {
            engine::Director::instance().replaceScene(Photo_View::createScene());
            // The new scene counts as the current screen once the fade has run its full time.
            game.stage().advance(engine::Director::kFadeSeconds);
            ASSERT_EQ(game.screenName(), "Photo_View");
        }
        shell::setBridge(std::make_unique<desktop::DesktopBridge>(host, folder.string()));
        // Calls the bridge directly with the share button's arguments; the message boxes are
        // answered inside this call.
        shell::bridge().share("Lagunella", shell::kStoreLink, "", "", "poster.png");
        EXPECT_TRUE(game.stage().logged("bridge: share(\"Lagunella\", \"" + std::string(shell::kStoreLink) +
                                        "\", \"\", \"\", \"poster.png\")"))
            << "the share is logged as before";
        fs::path file = folder / "Lagunella 2026-12-25 14-05-09.png";
        EXPECT_EQ(fs::exists(file), road.saved) << road.what;
        if (road.saved) {
            std::vector<std::uint8_t> png = bytesOf(file);
            engine::DecodedImage picture;
            std::string fault;
            // Decoding shows that the file holds a whole PNG and not just bytes under the right
            // name.
            ASSERT_TRUE(engine::decodePngBytes(png.data(), png.size(), picture, fault)) << fault;
            EXPECT_EQ(picture.width, 1024);
            EXPECT_EQ(picture.height, 768);
            EXPECT_TRUE(game.stage().logged("picture saved: " + file.string()));
        } else {
            // The folder must be quite empty, so a partial or differently named file fails as
            // well.
            EXPECT_TRUE(fs::is_empty(folder)) << road.what;
        }
        if (*road.toldStarts) {
            ASSERT_EQ(host.told.size(), 1u) << road.what;
            EXPECT_EQ(host.told[0].rfind(road.toldStarts, 0), 0u) << host.told[0];
        } else {
            EXPECT_TRUE(host.told.empty()) << road.what;
        }
        // An answer left over means that the bridge ended before showing a box the script
        // expected.
        EXPECT_TRUE(host.answers.empty()) << road.what << ": every scripted box was shown";
    }
    EXPECT_EQ(engine::Ref::liveObjects(), liveAtStart);
    fs::remove_all(folder);
}

// After the right product, 0 saves, 1 shares the game and 2 cancels. At the question the four
// products are 0 to 3, so 4 is Cancel. A wrong product, Cancel or a closed box ends the road
// without a second box. The what text becomes the test's name, so it must be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Answers, DesktopSaveTest,
    ::testing::Values(
        Road{"RightThenSave", true, {kRight, 0}, true, "The picture was saved:\n"},
        Road{"RightThenShareTheGame", true, {kRight, 1}, false, "To share Lagunella, pass on this link:\n"},
        Road{"RightThenCancel", true, {kRight, 2}, false, ""},
        Road{"AWrongProductEndsIt", true, {kWrong}, false, ""},
        Road{"CancelAtTheQuestion", true, {4}, false, ""}, Road{"TheQuestionClosed", true, {-1}, false, ""},
        Road{"SaveWhereThereIsNoPicture", false, {kRight, 0}, false, "There is no picture to save here."}),
    [](const ::testing::TestParamInfo<Road>& road) { return std::string(road.param.what); });

}  // namespace
