// The character selection and the activity map: pictures, name plates, spots, home buttons, ads.

#include "tests/game/GameTest.h"

namespace gametest {
namespace {

// Drives the selection and the map by taps and checks what is shown, heard, stored and asked of
// the bridge. The layout tests compare a screen, caught while it fades in, with a table of
// Expected rows: positions are design points, and positions and scales are multiplied by the
// screen's sx and sy. The other tests start from NavigationTest's helpers, which boot the game and
// walk to a screen. Char_Select, the Director and the audio backend are global state, so the order
// of taps decides what a check sees.
struct Expected {
    const char* name;
    const char* picture;
    float x, y;
    float scale;  // of the design scale
    int opacity;
    bool flipped;
};

// Rows stand in the order of the screen's children, because expectLayout() compares them index by
// index. That is why girls 2 to 4 run backwards here: sorting the rows would fail the test.
constexpr Expected kSelection[] = {
    {"backgroundSprite", "Level_BG_1.png", 512.0f, 384.0f, 1.0f, 255, false},
    {"treeSprites[1]", "tree_1.png", 114.0f, 638.0f, 1.0f, 255, false},
    {"tree2Sprites[1]", "tree_2.png", 66.0f, 392.0f, 1.0f, 255, false},
    {"treeSprites[2]", "tree_1.png", 905.0f, 638.0f, 1.0f, 255, true},
    {"tree2Sprites[2]", "tree_2.png", 969.0f, 392.0f, 1.0f, 255, true},
    {"levelImage", "Level_img_1.png", 514.0f, 114.0f, 1.0f, 255, false},
    {"girlSprites[1]", "Level_Char_1.png", 138.0f, 331.0f, 1.0f, 255, false},
    {"girlSprites[4]", "Level_Char_4.png", 845.0f, 331.0f, 1.0f, 255, false},
    {"girlSprites[3]", "Level_Char_3.png", 611.0f, 331.0f, 1.0f, 255, false},
    {"girlSprites[2]", "Level_Char_2.png", 376.0f, 331.0f, 1.0f, 255, false},
    {"nameSprites[1]", "Level_Char_Name_1.png", 171.0f, 224.0f, 1.0f, 255, false},
    {"nameSprites[2]", "Level_Char_Name_2.png", 389.0f, 224.0f, 1.0f, 255, false},
    {"nameSprites[3]", "Level_Char_Name_3.png", 647.0f, 224.0f, 1.0f, 255, false},
    {"nameSprites[4]", "Level_Char_Name_4.png", 885.0f, 224.0f, 1.0f, 255, false},
    {"homeButton", "Setting_home.png", 70.0f, 613.0f, 1.0f, 255, false},
};

// The four spots are enlarged pictures with opacity 0, yet expectLayout() still requires
// isVisible() of them. They are transparent rather than hidden, and a change from one to the other
// fails here.
constexpr Expected kMap[] = {
    {"backgroundSprite", "Map_BG.png", 512.0f, 384.0f, 1.0f, 255, false},
    {"dressUpTitle", "dreesup_Title.png", 874.0f, 619.0f, 1.0f, 255, false},
    {"dressUpSpot", "Setting_share.png", 866.0f, 536.0f, 2.0f, 0, false},
    {"makeUpTitle", "makeup_Title.png", 790.0f, 320.0f, 1.0f, 255, false},
    {"makeUpSpot", "Setting_share.png", 804.0f, 215.0f, 2.0f, 0, false},
    {"spaTitle", "spa_Title.png", 184.0f, 350.0f, 1.0f, 255, false},
    {"spaSpot", "Setting_share.png", 192.0f, 249.0f, 2.0f, 0, false},
    {"photoTitle", "photo_Title.png", 212.0f, 616.0f, 1.0f, 255, false},
    {"photoSpot", "Setting_share.png", 212.0f, 546.0f, 2.0f, 0, false},
    {"spaAnim", "Spa_anim_1.png", 152.0f, 134.0f, 1.0f, 255, false},
    {"makeUpAnim", "MakeUp_Anim_1.png", 451.0f, 489.0f, 1.0f, 255, false},
    {"dressAnim", "Dress_Anim_1.png", 915.0f, 401.0f, 1.0f, 255, false},
    {"homeButton", "Setting_home.png", 70.0f, 613.0f, 1.0f, 255, false},
};

// Checks each child against the row of the same index. At 1280 x 720 the scales are 1.25 and
// 0.9375, so the home button at (70, 613) must stand at (87.5, 574.6875), and a spot of scale 2
// must have 2.5 by 1.875. A failed ASSERT leaves only this function, so the remaining rows go
// unchecked.
void expectLayout(shell::Screen* screen, const Expected* expected, size_t count) {
    ASSERT_NE(screen, nullptr);
    const std::vector<engine::Node*>& children = screen->children();
    // The exact count comes first: it keeps children[i] in range below and makes an extra child,
    // which no row would mention, a failure.
    ASSERT_EQ(children.size(), count);
    for (size_t i = 0; i < count; ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        // A child of another type gives null here and ends the comparison at the next line instead
        // of being read as a sprite.
        auto* shown = dynamic_cast<engine::Sprite*>(children[i]);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name(), e.name);
        EXPECT_EQ(shown->pictureName(), e.picture);
        EXPECT_FLOAT_EQ(shown->position().x, e.x * screen->sx);
        EXPECT_FLOAT_EQ(shown->position().y, e.y * screen->sy);
        EXPECT_FLOAT_EQ(shown->scaleX(), e.scale * screen->sx);
        EXPECT_FLOAT_EQ(shown->scaleY(), e.scale * screen->sy);
        EXPECT_EQ(shown->opacity(), e.opacity);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->isFlippedX(), e.flipped);
        // With one z order for all, the order of the children is the only order these tables have
        // to pin.
        EXPECT_EQ(shown->localZOrder(), 0);
    }
}

// Each helper builds on the one before: toMap() calls toSelection(), which calls boot(). An ASSERT
// that fails inside a helper marks the test as failed but returns only from the helper, so the
// test body still goes on.
class NavigationTest : public GameTest {
  protected:
    // The default size equals the design size, which makes both scales 1 and lets tests use design
    // numbers as screen points.
    void toSelection(engine::Size size = {1024.0f, 768.0f}) {
        boot(size);
        goVia("playButton");
        ASSERT_EQ(game->screenName(), "Level_Screen");
    }
    // Goes through plate 1, so Char_Select is 1 for a test that starts here.
    void toMap(engine::Size size = {1024.0f, 768.0f}) {
        toSelection(size);
        goVia("nameSprites[1]");
        ASSERT_EQ(game->screenName(), "Map_View");
    }
    // The count includes clicks made on the way to a screen, such as that of the play button.
    // Compare it with a value taken just before the tap under test, not with zero.
    size_t clicksSoFar() { return effectFiles().size(); }
};

// The screen being faded in, as it was built (its animations have run for the tap's two frames).
shell::Screen* incomingScreen() {
    // Right after a tap the running scene already belongs to the switch, so the new screen is
    // found here before the fade is over.
    engine::Scene* incoming = engine::Director::instance().runningScene();
    if (!incoming) return nullptr;
    // The screen is a child of the scene, not the scene itself. The first child of that type is
    // returned.
    for (engine::Node* child : incoming->children()) {
        if (auto* screen = dynamic_cast<shell::Screen*>(child)) return screen;
    }
    // Callers have to expect null: expectLayout() and the garden test both assert on it before
    // they touch the screen.
    return nullptr;
}

// Uses tapNode() and not goVia(), so that the screen is read two frames after it was built. The
// uneven size would expose sx and sy being swapped, which 1024 x 768 cannot.
TEST_F(NavigationTest, SelectionShowsItsPicturesInOrder) {
    boot({1280.0f, 720.0f});
    tapNode("playButton");
    expectLayout(incomingScreen(), kSelection, std::size(kSelection));
}

// The first switch is completed by toSelection(); only the second is left in mid-fade, so the
// screen found is the map.
TEST_F(NavigationTest, MapShowsItsPicturesInOrderWithInvisibleSpots) {
    toSelection({1280.0f, 720.0f});
    tapNode("nameSprites[2]");
    expectLayout(incomingScreen(), kMap, std::size(kMap));
}

// Samples the background in the middle of each 0.4 s frame, where a small drift in time cannot
// change the answer.
TEST_F(NavigationTest, SelectionGardenRunsItsFiveFramesForEver) {
    boot();
    tapNode("playButton");  // the selection is made at the touch; the tap took two frames
    shell::Screen* selection = incomingScreen();
    ASSERT_NE(selection, nullptr);
    auto* background = dynamic_cast<engine::Sprite*>(selection->childByName("backgroundSprite"));
    ASSERT_NE(background, nullptr);
    // Half a frame off the frame boundaries of 0.4 s.
    stage().advance(0.2 - 2.0 / 60.0);
    // Samples fall at 0.2, 0.6, 1.0, 1.4 and 1.8 s for pictures 1 to 5, then at 2.2 and 2.6 s for
    // pictures 1 and 2. The last two prove that the loop wraps round and starts again.
    EXPECT_EQ(
        picturesEvery(background, 0.4, 7),
        (std::vector<std::string>{"Level_BG_1.png", "Level_BG_2.png", "Level_BG_3.png", "Level_BG_4.png",
                                  "Level_BG_5.png", "Level_BG_1.png", "Level_BG_2.png"}));
}

// The map has been running for an unstated time when the loops are looked at, and each round of
// the test lets more time pass. So the test finds out which frame is shown and checks the next
// ones relative to it.
TEST_F(NavigationTest, MapAnimationsLoopTheirFrames) {
    toMap();
    struct Loop {
        const char* name;
        const char* pattern;
        int frames;
    };
    // The three are checked in turn on the same map. Each frame lasts 0.5 s, so their cycles take
    // 1, 2 and 6 s.
    for (const Loop& loop :
         {Loop{"spaAnim", "Spa_anim_%d.png", 2}, Loop{"makeUpAnim", "MakeUp_Anim_%d.png", 4},
          Loop{"dressAnim", "Dress_Anim_%d.png", 12}}) {
        SCOPED_TRACE(loop.name);
        engine::Sprite* animated = sprite(loop.name);
        ASSERT_NE(animated, nullptr);
        std::string first = animated->pictureName();
        // Half a frame off the frame boundary, so that the frame shown is unambiguous.
        stage().advance(0.25);
        // Frames are numbered from 1, which leaves 0 free to mean that no picture of the pattern
        // matched.
        int shownAt = 0;
        for (int n = 1; n <= loop.frames; ++n) {
            if (animated->pictureName() == shell::picture(loop.pattern, n)) shownAt = n;
        }
        ASSERT_GT(shownAt, 0) << animated->pictureName();
        // After a whole cycle the same picture must be back; a wrong frame count or frame time
        // would land on another one.
        stage().advance(0.5 * loop.frames);
        EXPECT_EQ(animated->pictureName(), shell::picture(loop.pattern, shownAt)) << "one whole cycle later";
        stage().advance(0.5);
        // The remainder wraps the last frame to the first: with 4 frames, 3 gives 3 % 4 + 1 = 4
        // and 4 gives 4 % 4 + 1 = 1.
        EXPECT_EQ(animated->pictureName(), shell::picture(loop.pattern, shownAt % loop.frames + 1));
    }
}

// Adds a parameter, the number of the girl from 1 to 4, to the navigation helpers.
class NamePlateTest : public NavigationTest, public ::testing::WithParamInterface<int> {};

// Follows one tap through its effects in time order: click, stored choice and fade at once, the
// bounce during the fade, and the map with its ad at the end.
TEST_P(NamePlateTest, PlateClicksBouncesStoresTheGirlAndOpensTheMap) {
    int girl = GetParam();
    toSelection();
    std::string plate = "nameSprites[" + std::to_string(girl) + "]";
    // Fetched before the tap, because the bounce has to be read from the old screen's plate while
    // the new screen is coming in. It is not used after finishFade().
    engine::Sprite* plateSprite = sprite(plate);
    tapNode(plate);
    // The first click was made by the play button inside toSelection(), the second by the plate.
    EXPECT_EQ(effectFiles(), (std::vector<std::string>{"Plybtn.mp3", "Button.mp3"}));
    EXPECT_EQ(Char_Select, girl);
    EXPECT_TRUE(engine::Director::instance().isFading());
    // The bounce plays on the old screen while it fades: 0.9 at 0.1 s, back to 1 at 0.3 s.
    stage().advance(0.1 - 2.0 / 60.0);  // the tap took two frames
    EXPECT_NEAR(plateSprite->scaleX(), 0.9f, 0.006f);
    EXPECT_NEAR(plateSprite->scaleY(), 0.9f, 0.006f);
    stage().advance(0.2);
    EXPECT_NEAR(plateSprite->scaleX(), 1.0f, 0.006f);
    finishFade();
    EXPECT_EQ(game->screenName(), "Map_View");
    // Exactly one request: the walk has created the map once.
    EXPECT_EQ(game->bridge().count("showFullScreenAd"), 1);
}

INSTANTIATE_TEST_SUITE_P(Girls, NamePlateTest, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& girl) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ from each other; this gives plate1 to plate4.
                             return "plate" + std::to_string(girl.param);
                         });

// The bounce has to multiply the scale of each axis. On this screen its low point is 0.9 * 1.25 =
// 1.125 across and 0.9 * 0.9375 = 0.84375 up; a bounce to a plain 0.9 would distort the plate.
TEST_F(NavigationTest, BounceUsesTheDesignScaleOnWideScreens) {
    toSelection({1280.0f, 720.0f});
    engine::Sprite* plate = sprite("nameSprites[3]");
    tapNode("nameSprites[3]");
    stage().advance(0.1 - 2.0 / 60.0);
    EXPECT_NEAR(plate->scaleX(), float(0.9 * 1.25), 0.008f);
    EXPECT_NEAR(plate->scaleY(), float(0.9 * 0.9375), 0.008f);
    // This goes to 0.35 s, past the end of the bounce at 0.3 s, so the resting scale can be
    // compared without the wide tolerance used above.
    stage().advance(0.25);
    EXPECT_FLOAT_EQ(plate->scaleX(), 1.25f);
    EXPECT_FLOAT_EQ(plate->scaleY(), 0.9375f);
}

// Only the plate chooses a girl. The tap goes 2 points below the top edge of her picture, so it is
// inside the picture.
TEST_F(NavigationTest, GirlPictureAwayFromHerPlateDoesNothing) {
    toSelection();
    engine::Sprite* girl = sprite("girlSprites[3]");
    engine::Rect box = girl->boundingBox();
    engine::Vec2 head{box.midX(), box.maxY() - 2.0f};
    // The test proves nothing if the plate covers the chosen point, so a changed layout stops it
    // here.
    ASSERT_FALSE(sprite("nameSprites[3]")->boundingBox().containsPoint(head));
    size_t clicks = clicksSoFar();
    stage().tap(head);
    EXPECT_EQ(clicksSoFar(), clicks);
    EXPECT_EQ(Char_Select, 0);
    EXPECT_FALSE(engine::Director::instance().isFading());
}

// Both counts are 2 because boot() made the first title and the home button makes a second one,
// which repeats the requests.
TEST_F(NavigationTest, SelectionHomeBuildsANewTitleThatShowsTheBannerAndAsksForMusicAgain) {
    toSelection();
    tapHomeAndSeeItBounce();
    EXPECT_EQ(game->screenName(), "HelloWorld");
    EXPECT_EQ(game->bridge().count("showBanner"), 2);
    EXPECT_EQ(calls("playMusic").size(), 2u);
    EXPECT_EQ(calls("playMusic").back().file, "BG.mp3");
}

// The choice is only ever replaced on this walk, never cleared: it goes from 4, through the return
// to the selection, to 1.
TEST_F(NavigationTest, LaterChoiceOverwritesTheEarlierOne) {
    toSelection();
    goVia("nameSprites[4]");
    EXPECT_EQ(Char_Select, 4);
    goVia("homeButton");
    ASSERT_EQ(game->screenName(), "Level_Screen");
    EXPECT_EQ(Char_Select, 4) << "the map's home keeps the choice";
    goVia("nameSprites[1]");
    EXPECT_EQ(Char_Select, 1);
}

// Where boxes overlap the earlier test wins. The boxes are moved on top of each other, as a
// different set of pictures could place them.
struct Overlap {
    const char* screenVia;  // the plate or button that leads to the screen (after play)
    const char* earlier;
    const char* later;
    const char* expectedScreen;
};

// googletest finds this by the argument's type, so it must stay in the same namespace as Overlap;
// it makes failures readable.
void PrintTo(const Overlap& overlap, std::ostream* out) {
    *out << overlap.earlier << " over " << overlap.later;
}

// Needs the walk of NavigationTest as well as a pair of buttons as its parameter.
class OverlapTest : public NavigationTest, public ::testing::WithParamInterface<Overlap> {};

// Puts the later button on the earlier one's point and taps there, so both are hit. The screen
// that opens tells which of the two was tested first.
TEST_P(OverlapTest, EarlierTestWins) {
    const Overlap& c = GetParam();
    toSelection();
    // An empty name means that the pair is on the selection itself, so no further step is taken.
    if (*c.screenVia) goVia(c.screenVia);
    engine::Sprite* earlier = sprite(c.earlier);
    engine::Sprite* later = sprite(c.later);
    ASSERT_NE(earlier, nullptr);
    ASSERT_NE(later, nullptr);
    later->setPosition(earlier->position());
    // A plate's tap chooses the girl, so start from none; a spot's screen shows the girl chosen.
    bool plate = std::string(c.earlier).rfind("nameSprites[", 0) == 0;
    if (plate) Char_Select = 0;
    stage().tap(earlier->position());
    finishFade();
    EXPECT_EQ(game->screenName(), c.expectedScreen);
    if (plate) {
        // The prefix "nameSprites[" is 12 characters long, so index 12 is the digit: '4' - '0'
        // gives 4. This works for one-digit numbers only.
        EXPECT_EQ(Char_Select, c.earlier[12] - '0');
    }
}

// The map rows form a chain: dress-up before make-up, make-up before spa, spa before photo, photo
// before home. Reordering the hit tests of these neighbours fails at least one row.
INSTANTIATE_TEST_SUITE_P(
    Screens, OverlapTest,
    ::testing::Values(Overlap{"", "nameSprites[1]", "nameSprites[2]", "Map_View"},
                      Overlap{"", "nameSprites[3]", "nameSprites[4]", "Map_View"},
                      Overlap{"", "nameSprites[4]", "homeButton", "Map_View"},
                      Overlap{"nameSprites[1]", "dressUpSpot", "makeUpSpot", "DressUp_View"},
                      Overlap{"nameSprites[1]", "makeUpSpot", "spaSpot", "MakeUp_View"},
                      Overlap{"nameSprites[1]", "spaSpot", "photoSpot", "SPA_View"},
                      Overlap{"nameSprites[1]", "photoSpot", "homeButton", "Photo_View"}),
    [](const ::testing::TestParamInfo<Overlap>& overlap) {
        std::string name = std::string(overlap.param.earlier) + "Over" + overlap.param.later;
        // Brackets are not allowed in a test name, so "nameSprites[1]" becomes "nameSprites1". The
        // cast matters because isalnum is undefined for negative char values.
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

TEST_F(NavigationTest, SpotsAreHitThoughNothingIsDrawnAndLabelsAreNot) {
    toMap();
    engine::Sprite* spot = sprite("dressUpSpot");
    engine::Sprite* label = sprite("dressUpTitle");
    EXPECT_EQ(spot->opacity(), 0);
    // The label's top edge lies outside the spot's box: a tap there does nothing.
    engine::Vec2 labelTop{label->position().x, label->boundingBox().maxY() - 1.0f};
    // Guards the test's premise: if the label's top edge lay inside the spot, the tap would
    // rightly do something.
    ASSERT_FALSE(spot->boundingBox().containsPoint(labelTop));
    size_t clicks = clicksSoFar();
    stage().tap(labelTop);
    EXPECT_EQ(clicksSoFar(), clicks);
    EXPECT_FALSE(engine::Director::instance().isFading());
    // The spot's box is twice the picture in design units, centred on its point: its corner counts.
    engine::Rect box = spot->boundingBox();
    EXPECT_FLOAT_EQ(box.size.width, 2.0f * spot->contentSize().width);
    // One point inside the lower left corner is far from the centre, so this hits only if the
    // doubled size counts.
    stage().tap({box.minX() + 1.0f, box.minY() + 1.0f});
    EXPECT_EQ(effectFiles().back(), "Button.mp3");
    EXPECT_EQ(clicksSoFar(), clicks + 1);
}

TEST_F(NavigationTest, MapHomeBouncesAndGoesBackKeepingTheGirl) {
    toMap();
    tapHomeAndSeeItBounce();
    EXPECT_EQ(game->screenName(), "Level_Screen");
    EXPECT_EQ(Char_Select, 1);
}

// Shortly after a tap a bouncing plate is well below its scale, so a bounce would show at this
// moment. The comparison is exact since nothing should have touched the scale.
TEST_F(NavigationTest, SpotsGetNoBounce) {
    toMap();
    engine::Sprite* spot = sprite("spaSpot");
    tapNode("spaSpot");
    stage().advance(0.1);
    EXPECT_EQ(spot->scaleX(), 2.0f);
}

TEST_F(NavigationTest, FullScreenAdComesFirstOnEveryMapCreation) {
    toMap();
    // Call 0 is the title's banner request, which leaves index 1 for the ad.
    ASSERT_EQ(game->bridge().calls().size(), 2u);
    EXPECT_EQ(game->bridge().calls()[1].op, "showFullScreenAd");
    // The ad is asked before the map logs its size: at the same frame as the switch to it.
    goVia("homeButton");
    goVia("nameSprites[2]");
    EXPECT_EQ(game->bridge().count("showFullScreenAd"), 2);
    EXPECT_EQ(game->bridge().count("showBanner"), 1) << "the banner is only asked for by the title";
}

// The map is created twice, by toMap() and again by the menu button that leads out of the
// activity, and each creation asks for one ad.
TEST_F(NavigationTest, MapActivityMapAsksForTwoFullScreenAds) {
    toMap();
    goVia("spaSpot");
    ASSERT_EQ(game->screenName(), "SPA_View");
    tapNode("settingButton");
    stage().advance(0.8);
    goVia("menuButton");
    EXPECT_EQ(game->screenName(), "Map_View");
    EXPECT_EQ(game->bridge().count("showFullScreenAd"), 2);
}

// The setting is made once on the title and must hold over three switches. No effect may be played
// on the way, and the music is silenced by its volume.
TEST_F(NavigationTest, SoundOffOnTheTitleReachesTheActivitysOverlay) {
    boot();
    tapNode("soundButton");
    goVia("playButton");
    goVia("nameSprites[2]");
    goVia("spaSpot");
    ASSERT_EQ(game->screenName(), "SPA_View");
    EXPECT_EQ(sprite("soundButton")->pictureName(), "Setting_mute.png");
    EXPECT_TRUE(calls("playEffect").empty());
    EXPECT_EQ(engine::Audio::instance().musicVolume(), 0.0f);
}

// Marks each bridge call with the number of log lines written before it.
class LogMarkingBridge : public shell::Bridge {
  public:
    LogMarkingBridge(const engine::testing::Stage& stage, std::vector<std::pair<std::string, size_t>>& marks)
        : stage_(stage), marks_(marks) {}
    void showBanner(int) override { mark("showBanner"); }
    void hideBanner() override { mark("hideBanner"); }
    void showFullScreenAd() override { mark("showFullScreenAd"); }
    void share(const std::string&, const std::string&, const std::string&, const std::string&,
               const std::string&) override {
        mark("share");
    }
    void savePicture(const std::vector<std::uint8_t>&, int, int) override { mark("savePicture"); }

  private:
    // The number of lines already written is also the index of the next line, which is what lets a
    // mark be compared with a position in the log.
    void mark(const std::string& op) { marks_.emplace_back(op, stage_.log().size()); }
    const engine::testing::Stage& stage_;
    std::vector<std::pair<std::string, size_t>>& marks_;
};

// A bridge call marked with the index of a screen's first size line must have come before that
// line.
TEST_F(NavigationTest, BannerAndFullScreenAdAreAskedBeforeTheScreenLogsItsSize) {
    toSelection();
    std::vector<std::pair<std::string, size_t>> marks;
    // Installed after toSelection(), so the banner request of the first title is not among the
    // marks.
    shell::setBridge(std::make_unique<LogMarkingBridge>(stage(), marks));
    size_t linesBeforeTitle = stage().log().size();
    goVia("homeButton");
    ASSERT_EQ(game->screenName(), "HelloWorld");
    goVia("playButton");
    goVia("nameSprites[2]");
    ASSERT_EQ(game->screenName(), "Map_View");
    // The map's creation is the last one, so its two size lines end the log.
    size_t linesBeforeMap = stage().log().size() - 2;
    // Confirms that the remembered index really is the new title's width line; otherwise equal
    // numbers below would mean nothing.
    ASSERT_EQ(stage().log()[linesBeforeTitle], "WIDTH==1024.000000");
    EXPECT_EQ(marks, (std::vector<std::pair<std::string, size_t>>{{"showBanner", linesBeforeTitle},
                                                                  {"showFullScreenAd", linesBeforeMap}}));
}

// Play clicks once the fade has begun; a name plate and the homes click first, then switch.
TEST_F(NavigationTest, ClicksComeBeforeOrAfterTheSwitchAsEachButtonHasIt) {
    boot();
    // The function is asked as each sound is played, so its answer records whether the switch had
    // begun by then.
    WatchingAudio watching([] { return engine::Director::instance().isFading() ? "fading" : "still"; });
    engine::Audio::instance().setBackend(&watching);
    goVia("playButton");
    goVia("homeButton");
    goVia("playButton");
    goVia("nameSprites[2]");
    goVia("homeButton");
    // The watcher is a local object, so the stage's own backend goes back in before it is
    // destroyed.
    engine::Audio::instance().setBackend(&stage().audio());
    EXPECT_EQ(watching.seen,
              (std::vector<std::string>{"Plybtn.mp3 fading", "Button.mp3 still", "Plybtn.mp3 fading",
                                        "Button.mp3 still", "Button.mp3 still"}));
}

// Covers the tap on the sound button too: no effect at all may be recorded, not even for switching
// the sound off.
TEST_F(NavigationTest, WithSoundOffNoScreenClicks) {
    boot();
    tapNode("soundButton");
    goVia("playButton");
    goVia("homeButton");
    goVia("playButton");
    goVia("nameSprites[2]");
    tapNode("dressUpSpot");
    finishFade();
    EXPECT_TRUE(calls("playEffect").empty());
}

}  // namespace
}  // namespace gametest
