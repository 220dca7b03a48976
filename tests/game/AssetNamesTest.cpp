// Every picture and sound a screen asks for is a name of the asset manifest listed for that
// screen, and the placeholder pack has them all: the log names no faulty asset file. Broken art
// is shown as placeholders, each broken file named once. All seven screens are walked, the activity
// screens through a pick each.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tests/game/GameTest.h"
#include "tests/game/PackManifest.h"
#include "tests/support/TempFolder.h"

namespace gametest {
namespace {

void collectPictures(const engine::Node* node, std::set<std::string>& names) {
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        if (!sprite->pictureName().empty()) names.insert(sprite->pictureName());
    }
    if (auto* button = dynamic_cast<const engine::ui::Button*>(node)) {
        if (button->normalPicture()) names.insert(button->normalPicture()->name());
    }
    for (const engine::Node* child : node->children()) collectPictures(child, names);
}

// A way to a screen and around it: nodes tapped one after the other (each followed by a second
// of watching), then some seconds more of watching.
struct Walk {
    const char* screen;
    std::vector<const char*> taps;
    double watchSeconds;
    const char* proof = nullptr;  // a name only the walk's last tap asks for, so it surely landed
};

void PrintTo(const Walk& walk, std::ostream* out) {
    *out << walk.screen;
}

// Long enough for every frame animation to show all its frames (the map's 12 of 0.5 s).
constexpr double kWholeAnimations = 6.5;

const Walk kWalks[] = {
    {"HelloWorld", {"soundButton", "soundButton", "moreButton"}, kWholeAnimations},
    {"Level_Screen", {"playButton"}, kWholeAnimations},
    {"Map_View", {"playButton", "nameSprites[1]"}, kWholeAnimations},
    {"SPA_View", {"playButton", "nameSprites[1]", "spaSpot"}, kWholeAnimations},
    {"DressUp_View",
     {"playButton", "nameSprites[1]", "dressUpSpot", "dressTab", "dressButtons[2]"},
     2.0,
     "Use_Dress_2.png"},
    {"MakeUp_View",
     {"playButton", "nameSprites[1]", "makeUpSpot", "categoryButtons[2]", "eyeballButtons[2]"},
     2.0,
     "MakeUp_Use_Eyeball_2.png"},
    {"Photo_View",
     {"playButton", "nameSprites[1]", "photoSpot", "backdropButton", "nextButton"},
     2.0,
     "Photo_Small_BG_2.png"},
};

class AssetNamesTest : public GameTest, public ::testing::WithParamInterface<Walk> {
  protected:
    // Names asked for while watching, by the screen shown at the time.
    std::map<std::string, std::set<std::string>> asked;
    size_t audioSeen = 0;

    void watch(double seconds) {
        int frames = int(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            std::string screen = game->screenName();
            const auto& audioCalls = stage().audio().calls();
            for (; audioSeen < audioCalls.size(); ++audioSeen) {
                if (!audioCalls[audioSeen].file.empty()) asked[screen].insert(audioCalls[audioSeen].file);
            }
            if (engine::Scene* shown = engine::Director::instance().shownScene())
                collectPictures(shown, asked[screen]);
            stage().step();
        }
    }
};

TEST_P(AssetNamesTest, EveryNameIsInTheManifestForItsScreenAndNoneIsFaulty) {
    const Walk& walk = GetParam();
    boot();
    for (const char* node : walk.taps) {
        watch(0.1);
        tapNode(node);
        watch(1.1);
    }
    watch(walk.watchSeconds);
    ASSERT_EQ(game->screenName(), walk.screen);

    std::map<std::string, std::set<std::string>> manifest = readManifest();
    ASSERT_FALSE(manifest.empty()) << "cannot read " << LAGUNELLA_MANIFEST;
    ASSERT_FALSE(asked[walk.screen].empty());
    if (walk.proof) {
        ASSERT_TRUE(asked[walk.screen].count(walk.proof)) << "the walk's last tap did not land";
    }
    for (const auto& [screen, names] : asked) {
        for (const std::string& name : names) {
            auto listed = manifest.find(name);
            EXPECT_TRUE(listed != manifest.end())
                << screen << " asks for " << name << ", not in the manifest";
            if (listed != manifest.end()) {
                EXPECT_TRUE(listed->second.count(screen)) << name << " is not listed for " << screen;
            }
        }
    }
    // An asset fault is logged as "<file>: <what is wrong>".
    std::regex fault(R"(^[^:]+\.(png|mp3|plist): .*)");
    for (const std::string& line : stage().log()) EXPECT_FALSE(std::regex_match(line, fault)) << line;
}

INSTANTIATE_TEST_SUITE_P(Screens, AssetNamesTest, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<Walk>& walk) {
                             return std::string(walk.param.screen);
                         });

// Broken art delivered for the three navigation screens (every file of theirs is junk): each
// screen still opens, shows a placeholder per picture and names each broken file once.
TEST_F(GameTest, BrokenPicturesOfTheNavigationScreensArePlaceholdersNamedOnce) {
    allowAssetFaults();  // every navigation picture is broken on purpose
    support::TempFolder folder("broken-nav");
    ASSERT_TRUE(folder.made());
    const std::filesystem::path& junk = folder.path();
    std::set<std::string> broken;
    for (const auto& [name, screens] : readManifest()) {
        bool navigation =
            screens.count("HelloWorld") || screens.count("Level_Screen") || screens.count("Map_View");
        if (!navigation || name.size() < 4 || name.substr(name.size() - 4) != ".png") continue;
        std::ofstream(junk / name) << "not a picture";
        broken.insert(name);
    }
    ASSERT_FALSE(broken.empty());
    runner::GameStageOptions options;
    options.assets = junk.string();
    game = std::make_unique<runner::GameStage>(options);
    goVia("playButton");
    goVia("nameSprites[1]");
    ASSERT_EQ(game->screenName(), "Map_View");
    stage().advance(6.5);  // every frame of the map's animations
    std::map<std::string, int> named;
    for (const std::string& line : stage().log()) {
        size_t colon = line.find(": ");
        if (colon != std::string::npos) ++named[line.substr(0, colon)];
    }
    for (const std::string& name : broken) {
        if (name.rfind("Main_mute", 0) == 0) continue;  // shown only with sound off
        EXPECT_EQ(named[name], 1) << name;
    }
    engine::Texture* spot = sprite("dressUpSpot")->texture();
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(spot->isPlaceholder()) << "a placeholder stands in for the picture";
}

}  // namespace
}  // namespace gametest
