// The title screen: its pictures, the banner, the music and the three buttons.

#include <cmath>

#include "tests/game/GameTest.h"

namespace gametest {
namespace {

struct Expected {
    const char* name;
    const char* picture;
    float x, y;
    bool uniform;
    bool flipped;
};

// Design points at 1024 x 768, in drawing order.
constexpr Expected kTitle[] = {
    {"backgroundSprite", "Level_BG_1.png", 512.0f, 384.0f, false, false},
    {"treeSprites[1]", "tree_1.png", 114.0f, 638.0f, false, false},
    {"treeSprites[2]", "tree_1.png", 905.0f, 638.0f, false, true},
    {"flowerSprite", "fllower.png", 44.0f, 76.0f, false, false},
    {"titleSprite", "Main_Title.png", 706.0f, 505.0f, false, false},
    {"girlSprites[2]", "Main_Char_2.png", 259.0f, 337.0f, false, false},
    {"girlSprites[1]", "Main_Char_1.png", 459.0f, 337.0f, false, false},
    {"girlSprites[3]", "Main_Char_3.png", 83.0f, 304.0f, false, false},
    {"playButton", "Main_play.png", 765.0f, 219.0f, true, false},
    {"soundButton", "Main_sound.png", 690.0f, 97.0f, true, false},
    {"moreButton", "Main_more.png", 860.0f, 97.0f, true, false},
};

TEST_F(GameTest, TitleShowsItsPicturesInOrderAtTheirDesignPoints) {
    boot({1280.0f, 720.0f});
    const std::vector<engine::Node*>& children = game->screen()->children();
    ASSERT_EQ(children.size(), std::size(kTitle));
    float sx = 1.25f, sy = 0.9375f;
    for (size_t i = 0; i < children.size(); ++i) {
        const Expected& e = kTitle[i];
        SCOPED_TRACE(e.name);
        auto* shown = dynamic_cast<engine::Sprite*>(children[i]);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name(), e.name);
        EXPECT_EQ(shown->pictureName(), e.picture);
        EXPECT_FLOAT_EQ(shown->position().x, e.x * sx);
        EXPECT_FLOAT_EQ(shown->position().y, e.y * sy);
        EXPECT_FLOAT_EQ(shown->scaleX(), e.uniform ? (sx + sy) / 2.0f : sx);
        EXPECT_FLOAT_EQ(shown->scaleY(), e.uniform ? (sx + sy) / 2.0f : sy);
        EXPECT_EQ(shown->isFlippedX(), e.flipped);
        EXPECT_EQ(shown->localZOrder(), 0);
    }
}

TEST_F(GameTest, FirstStartShowsSoundPictureBannerAndLoopingMusic) {
    boot();
    EXPECT_EQ(sprite("soundButton")->pictureName(), "Main_sound.png");
    ASSERT_EQ(game->bridge().calls().size(), 1u);
    EXPECT_EQ(game->bridge().calls()[0].op, "showBanner");
    EXPECT_EQ(game->bridge().calls()[0].kind, 1);
    const engine::MusicState& music = engine::Audio::instance().music();
    EXPECT_EQ(music.file, "BG.mp3");
    EXPECT_TRUE(music.playing);
    EXPECT_TRUE(music.loop);
    EXPECT_EQ(music.volume, 1.0f);
    EXPECT_TRUE(calls("playEffect").empty());
}

TEST_F(GameTest, BackgroundRunsItsFiveFramesForEver) {
    boot();
    engine::Sprite* background = sprite("backgroundSprite");
    EXPECT_EQ(
        picturesEvery(background, 0.4, 7),
        (std::vector<std::string>{"Level_BG_1.png", "Level_BG_2.png", "Level_BG_3.png", "Level_BG_4.png",
                                  "Level_BG_5.png", "Level_BG_1.png", "Level_BG_2.png"}));
}

TEST_F(GameTest, SoundTappedTwiceSilencesAndRestoresWithoutClickOrRestart) {
    boot();
    tapNode("soundButton");
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(sprite("soundButton")->pictureName(), "Main_mute.png");
    EXPECT_EQ(engine::Audio::instance().musicVolume(), 0.0f);
    stage().advance(0.5);
    tapNode("soundButton");
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(sprite("soundButton")->pictureName(), "Main_sound.png");
    EXPECT_EQ(engine::Audio::instance().musicVolume(), 1.0f);
    EXPECT_TRUE(calls("playEffect").empty()) << "the sound button never clicks";
    EXPECT_EQ(calls("playMusic").size(), 1u);
    EXPECT_TRUE(calls("pauseMusic").empty());
    std::vector<float> volumes;
    for (const AudioCall& call : calls("setMusicVolume")) volumes.push_back(call.volume);
    EXPECT_EQ(volumes, (std::vector<float>{1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(game->screenName(), "HelloWorld");
}

TEST_F(GameTest, SoundOffIsCarriedToTheNextTitleScreen) {
    boot();
    tapNode("soundButton");
    goVia("playButton");
    EXPECT_TRUE(calls("playEffect").empty()) << "no Plybtn.mp3 with sound off";
    goVia("homeButton");
    ASSERT_EQ(game->screenName(), "HelloWorld");
    EXPECT_EQ(sprite("soundButton")->pictureName(), "Main_mute.png");
    EXPECT_EQ(engine::Audio::instance().musicVolume(), 0.0f);
    EXPECT_EQ(calls("playMusic").size(), 1u) << "a silent title starts no music";
    EXPECT_EQ(game->bridge().count("showBanner"), 2);
    tapNode("soundButton");
    EXPECT_EQ(engine::Audio::instance().musicVolume(), 1.0f);
    EXPECT_EQ(calls("playMusic").size(), 1u) << "the running music comes back, it is not restarted";
    EXPECT_TRUE(calls("playEffect").empty());
}

TEST_F(GameTest, PlayClicksAtOnceFadesToSelectionAndIgnoresTapsDuringTheFade) {
    boot();
    tapNode("playButton");
    ASSERT_EQ(effectFiles(), (std::vector<std::string>{"Plybtn.mp3"}));
    EXPECT_EQ(calls("playEffect")[0].time, 0.0) << "the click plays on the touch, not after the fade";
    EXPECT_TRUE(engine::Director::instance().isFading());
    // Taps during the fade: on the old screen's buttons, then where the new screen's plate will be.
    stage().tap(stage().design(765.0f, 219.0f));
    stage().tap(stage().design(690.0f, 97.0f));
    stage().advance(0.5);
    EXPECT_EQ(game->screenName(), "Level_Screen");
    stage().tap(stage().design(647.0f, 224.0f));
    finishFade();
    EXPECT_EQ(game->screenName(), "Level_Screen");
    EXPECT_FALSE(engine::Director::instance().isFading());
    EXPECT_EQ(effectFiles().size(), 1u);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(Char_Select, 0);
}

TEST_F(GameTest, MoreWithSoundOffHidesTheBannerSilentlyAndStays) {
    boot();
    tapNode("soundButton");
    tapNode("moreButton");
    EXPECT_TRUE(calls("playEffect").empty());
    EXPECT_EQ(game->bridge().count("hideBanner"), 1);
    EXPECT_EQ(game->screenName(), "HelloWorld");
    EXPECT_FALSE(engine::Director::instance().isFading());
    tapNode("soundButton");
    tapNode("moreButton");
    EXPECT_EQ(effectFiles(), (std::vector<std::string>{"Button.mp3"}));
    EXPECT_EQ(game->bridge().count("hideBanner"), 2);
}

// Checks at the ends of actions allow one frame either way: 1.6 degrees, 0.006 of scale.
constexpr float kAngleSlack = 1.6f;
constexpr float kScaleSlack = 0.006f;

// How far an angle is from a direction, in degrees, whole turns ignored (0..180).
float angleOff(float rotation, float direction) {
    float off = std::fmod(std::fabs(rotation - direction), 360.0f);
    return off > 180.0f ? 360.0f - off : off;
}

TEST_F(GameTest, ButtonsRockAndPulseAndTheirMovingBoxesAreHit) {
    boot();
    engine::Sprite* sound = sprite("soundButton");
    engine::Sprite* play = sprite("playButton");
    // Sound: wait 0.5 s, then 40 degrees anticlockwise over 1 s.
    stage().advance(1.5);
    EXPECT_LT(angleOff(sound->rotation(), 320.0f), kAngleSlack);
    // Play: wait 2 s, a full turn over 1 s, then up to 1.1 over 0.3 s.
    stage().advance(1.8);
    EXPECT_NEAR(play->scaleX(), 1.1f, kScaleSlack);
    // A corner of the pulsed box that the unscaled box does not reach still counts.
    engine::Rect box = play->boundingBox();
    engine::Vec2 corner{box.maxX() - 0.5f, box.maxY() - 0.5f};
    engine::Size size = play->contentSize();
    ASSERT_GT(corner.x, play->position().x + size.width / 2.0f);
    stage().tap(corner);
    EXPECT_EQ(effectFiles(), (std::vector<std::string>{"Plybtn.mp3"}));
    EXPECT_TRUE(engine::Director::instance().isFading());
}

TEST_F(GameTest, ActionCyclesLastTheirDocumentedTimes) {
    boot();
    engine::Sprite* play = sprite("playButton");
    engine::Sprite* more = sprite("moreButton");
    // After one whole cycle each button is back at rest: play at 3.7 s, more at 4.0 s.
    stage().advance(3.7);
    EXPECT_NEAR(play->scaleX(), 1.0f, kScaleSlack);
    EXPECT_LT(angleOff(play->rotation(), 0.0f), kAngleSlack);
    stage().advance(0.3);
    EXPECT_LT(angleOff(more->rotation(), 0.0f), kAngleSlack);
    stage().advance(1.0 + 1.0);  // more: wait 1 s, then 40 degrees back over 1 s
    EXPECT_LT(angleOff(more->rotation(), 320.0f), kAngleSlack);
}

TEST_F(GameTest, RockingTakesTheShorterWayRoundEachTime) {
    boot();
    engine::Sprite* sound = sprite("soundButton");
    // Half-way through each turn of the first cycle (wait 0.5 s, then three turns of 1 s): 20 of the
    // 40 degrees anticlockwise, 45 of the 90 clockwise, 25 of the 50 anticlockwise. The long way
    // round would be near the opposite side at each of these moments.
    struct HalfWay {
        double at;        // seconds since start
        float direction;  // degrees, clockwise
    };
    double now = 0.0;
    for (HalfWay halfWay : {HalfWay{1.0, 340.0f}, HalfWay{2.0, 5.0f}, HalfWay{3.0, 25.0f}}) {
        stage().advance(halfWay.at - now);
        now = halfWay.at;
        EXPECT_LT(angleOff(sound->rotation(), halfWay.direction), kAngleSlack)
            << "at " << halfWay.at << " s the sound button points to " << sound->rotation();
    }
}

TEST_F(GameTest, PlaySpinsOneFullTurnClockwiseAfterItsWait) {
    boot();
    engine::Sprite* play = sprite("playButton");
    stage().advance(2.0);
    EXPECT_LT(angleOff(play->rotation(), 0.0f), kAngleSlack);
    stage().advance(0.25);  // a quarter of the turn: clockwise is positive
    EXPECT_LT(angleOff(play->rotation(), 90.0f), kAngleSlack) << play->rotation();
    stage().advance(0.25);
    EXPECT_LT(angleOff(play->rotation(), 180.0f), kAngleSlack) << play->rotation();
    EXPECT_NEAR(play->scaleX(), 1.0f, kScaleSlack) << "the pulse comes after the turn";
}

// The buttons are tested play, sound, more; where boxes overlap the earlier one wins. The later
// button is moved onto the earlier one, as a different set of pictures could place them.
TEST_F(GameTest, TitleTestsPlayThenSoundThenMore) {
    boot();
    sprite("soundButton")->setPosition(sprite("playButton")->position());
    stage().tap(sprite("playButton")->position());
    EXPECT_TRUE(engine::Director::instance().isFading()) << "play won over sound";
    EXPECT_EQ(MUSIC, 1);
    game.reset();

    support::resetSharedState();
    boot();
    sprite("moreButton")->setPosition(sprite("soundButton")->position());
    stage().tap(sprite("soundButton")->position());
    EXPECT_EQ(MUSIC, 0) << "sound won over more";
    EXPECT_EQ(game->bridge().count("hideBanner"), 0);
    EXPECT_TRUE(calls("playEffect").empty());
}

}  // namespace
}  // namespace gametest
