// The asset groups (src/shell/AssetGroups) against the screens: every screen is played headless,
// each room for all four girls (their pictures differ), while a watching source notes every file
// the main thread asks about; a file outside the groups the screen needs (or lets follow) is a
// fault, since a staged source would not have it yet. The manifest's screens agree with the table
// for the files no walk reaches. And the switch to a screen whose groups are still on their way:
// it waits at black with its dots, asks for them first, and makes the screen only once they came.

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <thread>

#include "src/shell/AssetGroups.h"
#include "src/shell/ScreenWait.h"
#include "tests/game/GameTest.h"
#include "tests/game/PackManifest.h"

namespace gametest {
namespace {

std::set<std::string> groupsOf(const std::string& screen) {
    std::set<std::string> groups;
    if (const shell::ScreenGroups* entry = shell::screenGroups(screen)) {
        groups.insert(entry->needs.begin(), entry->needs.end());
        groups.insert(entry->follows.begin(), entry->follows.end());
    }
    return groups;
}

// The folder source, noting what the main thread asks about while `allowed` is set. (Workers
// read only pictures whose headers the main thread read when the sprite was made.)
class WatchingSource : public engine::FolderAssetSource {
  public:
    std::string screen;             // the screen entered or played
    std::set<std::string> allowed;  // its groups; empty: nothing watched
    mutable std::set<std::string> seen;
    mutable std::vector<std::string> strays;

    bool exists(const std::string& name) const override {
        note(name);
        return FolderAssetSource::exists(name);
    }
    bool read(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
              std::size_t maxBytes) const override {
        note(name);
        return FolderAssetSource::read(name, bytes, fault, maxBytes);
    }
    bool readStart(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                   std::size_t count) const override {
        note(name);
        return FolderAssetSource::readStart(name, bytes, fault, count);
    }

  private:
    void note(const std::string& name) const {
        if (allowed.empty() || std::this_thread::get_id() != main_) return;
        seen.insert(name);
        const char* group = shell::assetGroupOf(name);
        if (!group || !allowed.count(group))
            strays.push_back(screen + " reads " + name + " of " + (group ? group : "no group"));
    }
    std::thread::id main_ = std::this_thread::get_id();
};

// Installs a source for the life of a test and puts the folders back after it.
template <typename Source>
struct Installed {
    Source* source;
    Installed() {
        auto made = std::make_unique<Source>();
        source = made.get();
        engine::AssetFiles::install(std::move(made));
    }
    ~Installed() { engine::AssetFiles::install(nullptr); }
};

struct GroupWalk {
    const char* screen;
    std::vector<const char*> way;     // taps from the title; the last one enters the screen
    std::vector<const char*> inside;  // taps on the screen, a second apart
};

std::string nameOf(int girl) {
    return "nameSprites[" + std::to_string(girl) + "]";
}

std::vector<GroupWalk> walks() {
    // Picks, the settings overlay (sound off shows its other picture) and a refresh, which makes
    // the room again.
    const std::vector<const char*> settings = {"settingButton", "soundButton", "settingButton",
                                               "refreshButton"};
    auto with = [&](std::vector<const char*> picks) {
        picks.insert(picks.end(), settings.begin(), settings.end());
        return picks;
    };
    std::vector<GroupWalk> all = {
        {"HelloWorld", {}, {"soundButton", "soundButton", "moreButton"}},
        {"Level_Screen", {"playButton"}, {}},
    };
    static std::vector<std::string> names;  // the walks point into it
    names.clear();
    for (int girl = 1; girl <= 4; ++girl) names.push_back(nameOf(girl));
    for (int girl = 1; girl <= 4; ++girl) {
        const char* name = names[girl - 1].c_str();
        all.push_back({"Map_View", {"playButton", name}, {}});
        all.push_back({"DressUp_View",
                       {"playButton", name, "dressUpSpot"},
                       with({"dressTab", "dressButtons[2]", "bagTab"})});
        all.push_back(
            {"MakeUp_View",
             {"playButton", name, "makeUpSpot"},
             with({"categoryButtons[2]", "eyeballButtons[2]", "categoryButtons[1]", "blushButtons[3]"})});
        all.push_back({"SPA_View", {"playButton", name, "spaSpot"}, with({"nextArrow", "nextArrow"})});
        all.push_back({"Photo_View",
                       {"playButton", name, "photoSpot"},
                       with({"backdropButton", "nextButton", "nextButton"})});
    }
    return all;
}

class AssetGroupsWalk : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(AssetGroupsWalk, EveryFileAScreenReadsIsInAGroupItNeeds) {
    const GroupWalk walk = walks()[size_t(GetParam())];
    SCOPED_TRACE(walk.screen);
    Installed<WatchingSource> watching;
    WatchingSource& source = *watching.source;
    // Until the fade has ended the screen left still runs (its animations ask for their frames as
    // they show them), so its groups count too; afterwards only the screen's own, and the refresh
    // among the taps inside makes the screen again under that stricter watch.
    auto watchAs = [&](const std::string& left) {
        source.screen = walk.screen;
        source.allowed = groupsOf(walk.screen);
        ASSERT_FALSE(source.allowed.empty()) << "no groups for " << walk.screen;
        const std::set<std::string> leaving = groupsOf(left);
        source.allowed.insert(leaving.begin(), leaving.end());
    };
    if (walk.way.empty()) watchAs("");
    boot();
    for (size_t i = 0; i < walk.way.size(); ++i) {
        if (i + 1 == walk.way.size()) watchAs(game->screenName());
        goVia(walk.way[i]);
    }
    watchAs("");
    ASSERT_EQ(game->screenName(), walk.screen);
    for (const char* node : walk.inside) {
        tapNode(node);
        stage().advance(1.0);
    }
    stage().advance(6.5);  // every frame of the animations
    EXPECT_FALSE(source.seen.empty()) << "the watch saw nothing";
    for (const std::string& stray : source.strays) ADD_FAILURE() << stray;
}

INSTANTIATE_TEST_SUITE_P(Screens, AssetGroupsWalk, ::testing::Range(0, int(walks().size())),
                         [](const ::testing::TestParamInfo<int>& param) {
                             const GroupWalk walk = walks()[size_t(param.param)];
                             std::string girl =
                                 walk.way.size() >= 2 ? std::string(walk.way[1]).substr(12, 1) : "";
                             return std::string(walk.screen) + girl;
                         });

TEST(AssetGroups, EveryFileTheManifestListsIsInAGroupOfEachScreenThatUsesIt) {
    const auto manifest = readManifest();
    ASSERT_FALSE(manifest.empty()) << "cannot read " << LAGUNELLA_MANIFEST;
    std::set<std::string> matched;
    for (const auto& [file, screens] : manifest) {
        if (screens.count("Share") || screens.count("Web")) continue;  // the page's own files
        const char* group = shell::assetGroupOf(file);
        if (!group) {
            ADD_FAILURE() << file << " is in no group";
            continue;
        }
        matched.insert(group);
        for (const std::string& screen : screens) {
            ASSERT_NE(shell::screenGroups(screen), nullptr) << screen;
            EXPECT_TRUE(groupsOf(screen).count(group)) << file << " (" << group << ") is read by " << screen;
        }
    }
    // A group no file falls into is a misspelt pattern or a stale one.
    for (const shell::AssetGroup& group : shell::assetGroups())
        EXPECT_TRUE(matched.count(group.name)) << group.name;
    // And a screen names only groups that exist.
    for (const char* screen : {"HelloWorld", "Level_Screen", "Map_View", "DressUp_View", "MakeUp_View",
                               "SPA_View", "Photo_View"}) {
        for (const std::string& group : groupsOf(screen))
            EXPECT_TRUE(matched.count(group)) << screen << ": " << group;
    }
    EXPECT_EQ(shell::screenGroups("Settings"), nullptr);
}

TEST(AssetGroups, PatternsMatchWholeNamesWithStarsForAnyRun) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"Level_BG_*.png", "Level_BG_5.png", true},
        {"Level_BG_*.png", "Level_BG_5.png.bak", false},
        {"*_Title.png", "Main_Title.png", true},
        {"*_Title.png", "_Title.png", true},
        {"use_*.png", "Use_Bag_1.png", false},
        {"a*b*c", "axxbyybzc", true},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxcyyb", false},
        {"Button.mp3", "Button.mp3", true},
        {"Button.mp3", "Button.mp", false},
        {"*", "", true},
        {"a*", "", false},
        {"towel rub.mp3", "towel rub.mp3", true},
        {"iball*.mp3", "iball1.mp3", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::matchesPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    // First match wins: the title's "Main_Title.png" is not the map's.
    EXPECT_STREQ(shell::assetGroupOf("Main_Title.png"), "title");
    EXPECT_STREQ(shell::assetGroupOf("makeup_Title.png"), "map");
    EXPECT_EQ(shell::assetGroupOf("poster.png"), nullptr);
}

// --- waiting for a screen's files ---------------------------------------------------------------

// The folder source with some groups still on their way: their files cannot be read yet (a read
// is noted), askFirst is noted, and the test moves their progress.
class ArrivingSource : public engine::FolderAssetSource {
  public:
    std::map<std::string, float> progress;  // groups on their way; the others are there
    mutable std::vector<std::string> asked;
    mutable std::vector<std::string> early;  // files asked about before their group came

    bool isGroupReady(const std::string& group) const override { return groupProgress(group) >= 1.0f; }
    float groupProgress(const std::string& group) const override {
        auto found = progress.find(group);
        return found == progress.end() ? 1.0f : found->second;
    }
    void askFirst(const std::string& group) const override { asked.push_back(group); }
    bool isComing(const std::string& name) const override { return !arrived(name); }
    bool exists(const std::string& name) const override {
        return arrived(name, true) && FolderAssetSource::exists(name);
    }
    bool read(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
              std::size_t maxBytes) const override {
        if (!arrived(name, true)) {
            fault = "not found";
            return false;
        }
        return FolderAssetSource::read(name, bytes, fault, maxBytes);
    }
    bool readStart(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                   std::size_t count) const override {
        if (!arrived(name, true)) {
            fault = "not found";
            return false;
        }
        return FolderAssetSource::readStart(name, bytes, fault, count);
    }

  private:
    bool arrived(const std::string& name, bool asking = false) const {
        const char* group = shell::assetGroupOf(name);
        bool there = !group || isGroupReady(group);
        if (!there && asking) early.push_back(name);
        return there;
    }
};

class ScreenWaitTest : public GameTest {
  protected:
    shell::ScreenWait* waiting() const {
        return dynamic_cast<shell::ScreenWait*>(engine::Director::instance().shownScene());
    }
    void toMap() {
        goVia("playButton");
        goVia("nameSprites[2]");
        ASSERT_EQ(game->screenName(), "Map_View");
    }
};

TEST_F(ScreenWaitTest, ARoomEnteredBeforeItsFilesWaitsAtBlackAsksForThemFirstAndIsMadeOnceTheyCame) {
    Installed<ArrivingSource> arriving;
    ArrivingSource& source = *arriving.source;
    source.progress["spa"] = 0.0f;
    boot();
    toMap();
    tapNode("spaSpot");
    finishFade();
    ASSERT_NE(waiting(), nullptr) << "the switch waits";
    EXPECT_FALSE(engine::Director::instance().isFading());
    EXPECT_EQ(game->screenName(), "");
    EXPECT_NE(stage().find("loadingDots"), nullptr);
    EXPECT_EQ(std::count(source.asked.begin(), source.asked.end(), "spa"), 1)
        << "the spa's files are asked for";
    // Title and shared files are there, the spa's not: two of three groups, three dots of five.
    EXPECT_EQ(waiting()->litDots(), 3);
    source.progress["spa"] = 0.5f;
    stage().step();
    EXPECT_EQ(waiting()->litDots(), 4);
    stage().advance(5.0);
    ASSERT_NE(waiting(), nullptr) << "still waiting";
    stage().tap(stage().design(512.0f, 384.0f));
    EXPECT_TRUE(game->app().didPressBack()) << "the back key is taken while waiting";
    ASSERT_NE(waiting(), nullptr) << "a tap or the back key changes nothing";

    source.progress["spa"] = 1.0f;
    stage().step();
    EXPECT_TRUE(engine::Director::instance().isFading()) << "the spa fades in";
    finishFade();
    EXPECT_EQ(game->screenName(), "SPA_View");
    EXPECT_FALSE(engine::Director::instance().isFading());
    for (const std::string& file : source.early) ADD_FAILURE() << file << " was read before its group came";
}

TEST_F(ScreenWaitTest, TheTitleShowsItsFirstBackgroundUntilTheLaterFramesCameThenRunsThemAll) {
    Installed<ArrivingSource> arriving;
    ArrivingSource& source = *arriving.source;
    source.progress["titleframes"] = 0.0f;
    boot();
    ASSERT_EQ(game->screenName(), "HelloWorld") << "the title needs only its first frame";
    engine::Sprite* background = sprite("backgroundSprite");
    EXPECT_EQ(picturesEvery(background, 0.4, 4), std::vector<std::string>(4, "Level_BG_1.png"));

    source.progress["titleframes"] = 1.0f;
    std::vector<std::string> seen = picturesEvery(background, 0.4, 7);
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"Level_BG_1.png", "Level_BG_2.png", "Level_BG_3.png",
                                              "Level_BG_4.png", "Level_BG_5.png"}));
    for (const std::string& file : source.early) ADD_FAILURE() << file << " was read before its group came";
}

TEST_F(ScreenWaitTest, FilesThatArriveDuringTheFadeLetTheRoomFollowItAtOnce) {
    Installed<ArrivingSource> arriving;
    ArrivingSource& source = *arriving.source;
    source.progress["photo"] = 0.2f;
    boot();
    toMap();
    tapNode("photoSpot");
    stage().advance(0.3);
    source.progress["photo"] = 1.0f;
    finishFade();  // the fade to the wait ends; the photo studio's starts
    EXPECT_TRUE(engine::Director::instance().isFading());
    finishFade();
    EXPECT_EQ(game->screenName(), "Photo_View");
    EXPECT_TRUE(source.early.empty());
}

TEST_F(ScreenWaitTest, WithEveryFileThereTheSwitchIsTheOrdinaryFade) {
    Installed<ArrivingSource> arriving;
    boot();
    toMap();
    tapNode("dressUpSpot");
    EXPECT_EQ(waiting(), nullptr);
    finishFade();
    EXPECT_EQ(game->screenName(), "DressUp_View");
    EXPECT_TRUE(arriving.source->asked.empty()) << "nothing to ask for";
}

TEST_F(ScreenWaitTest, TheDotsAreDrawnInPinkOnBlack) {
    Installed<ArrivingSource> arriving;
    arriving.source->progress["makeup"] = 0.0f;
    support::BootOptions options;
    options.graphics = true;
    bootGame(options);
    toMap();
    tapNode("makeUpSpot");
    finishFade();
    ASSERT_NE(waiting(), nullptr);
    ASSERT_EQ(waiting()->litDots(), 3);
    // Five dots of 14 design points, 32 apart, centred at (512, 150) at 1024 x 768.
    for (int i = 0; i < shell::ScreenWait::kDots; ++i) {
        engine::Color4B dot = stage().pixel(512.0f + 32.0f * float(i - 2), 150.0f);
        SCOPED_TRACE(i);
        if (i < 3) {
            EXPECT_EQ(dot, (engine::Color4B{255, 143, 200, 255}));
        } else {
            EXPECT_GT(dot.r, 20);
            EXPECT_LT(dot.r, 200) << "dimmer";
        }
        EXPECT_EQ(stage().pixel(512.0f + 32.0f * float(i - 2) + 16.0f, 150.0f),
                  (engine::Color4B{0, 0, 0, 255}));
    }
    EXPECT_EQ(stage().pixel(512.0f, 384.0f), (engine::Color4B{0, 0, 0, 255}));
}

}  // namespace
}  // namespace gametest
