// The category bar and the eight pickers: which list shows, what a pick records and wears, which
// tool it arms, the sounds, and that only a completed tap on the button counts.

#include "src/shell/GameState.h"
#include "tests/makeup/MakeUpStage.h"

namespace makeup_test {
namespace {

using engine::ui::TouchEventType;

TEST_F(MakeUpTest, ACategoryTapShowsItsListAndMarkOnly) {
    tapCategory(kLips);
    MakeUp_View* r = room();
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(r->categoryMarks[size_t(k)]->isVisible(), k == kLips) << k;
    EXPECT_EQ(r->itemPanel->position(), at(173.0f, 383.0f));
    EXPECT_EQ(r->lipsScroll->position(), at(140.0f, 30.0f));
    EXPECT_EQ(r->blushScroll->position(), at(140.0f, 2000000.0f));
    for (engine::ui::ScrollView* away : {r->eyeballScroll, r->eyeshadowScroll, r->eyebrowScroll,
                                         r->mascaraScroll, r->hairScroll, r->earringScroll})
        EXPECT_EQ(away->position(), at(140.0f, 200000.0f)) << away->name();
    EXPECT_EQ(effectCount("Bottoms.mp3"), 1);

    tapCategory(kHair);
    EXPECT_EQ(r->hairScroll->position(), at(140.0f, 30.0f));
    EXPECT_EQ(r->lipsScroll->position(), at(140.0f, 200000.0f));
    EXPECT_FALSE(r->categoryMarks[kLips]->isVisible());
    EXPECT_EQ(effectCount("Bottoms.mp3"), 2);
}

TEST_F(MakeUpTest, WornPicksChangeTheGirlAtOnce) {
    MakeUp_View* r = room();
    pickItem(kHair, 3);
    EXPECT_EQ(SELECTED_HAIR, 3);
    EXPECT_EQ(r->hairSprite->pictureName(), "MakeUp_Use_Hair_3.png");
    EXPECT_EQ(effectCount("Hair.mp3"), 1);

    pickItem(kEyeball, 6);
    EXPECT_EQ(SELECTED_EYEBALL, 6);
    EXPECT_EQ(r->eyeBallSprite->pictureName(), "MakeUp_Use_Eyeball_6.png");
    EXPECT_EQ(effectCount("iball1.mp3"), 1);

    pickItem(kEarring, 10);
    EXPECT_EQ(SELECTED_EARRING, 10);
    EXPECT_TRUE(r->earringSprite->isVisible());
    EXPECT_EQ(r->earringSprite->pictureName(), "MakeUp_Use_Earring_10.png");
    EXPECT_EQ(effectCount("Purse.mp3"), 1);
}

// A cosmetic pick records the colour and arms the tool; its icon leaves the bar; nothing is painted.
struct CosmeticPick {
    int category;
    const char* sound;
    std::int32_t* colour;
    bool MakeUp_View::*chosen;
    engine::ui::Button* MakeUp_View::*icon;
    MakeUp_View::Layers MakeUp_View::*layers;
};

class CosmeticPicks : public MakeUpTest, public ::testing::WithParamInterface<CosmeticPick> {};

TEST_P(CosmeticPicks, RecordTheColourAndArmTheTool) {
    const CosmeticPick& c = GetParam();
    MakeUp_View* r = room();
    pickItem(c.category, 7);
    EXPECT_EQ(*c.colour, 7);
    EXPECT_TRUE(r->*c.chosen);
    EXPECT_FALSE((r->*c.icon)->isVisible());
    EXPECT_EQ(effectCount(c.sound), 1);
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE((r->*c.layers)[size_t(n)]->isVisible()) << n;

    // Another category brings the icon back but leaves the tool armed.
    tapCategory(c.category == kHair ? kEarring : kHair);
    EXPECT_TRUE((r->*c.icon)->isVisible());
    EXPECT_TRUE(r->*c.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    FiveCosmetics, CosmeticPicks,
    ::testing::Values(CosmeticPick{kBlush, "Blush.mp3", &SELECTED_BLUSH, &MakeUp_View::blushChosen,
                                   &MakeUp_View::blushToolIcon, &MakeUp_View::blushLayers},
                      CosmeticPick{kEyeshadow, "Eyeshadow.mp3", &SELECTED_EYESHADOW,
                                   &MakeUp_View::eyeshadowChosen, &MakeUp_View::eyeshadowToolIcon,
                                   &MakeUp_View::eyeshadowLayers},
                      CosmeticPick{kEyebrow, "eyebrow.mp3", &SELECTED_EYEBRO, &MakeUp_View::eyebrowChosen,
                                   &MakeUp_View::eyebrowToolIcon, &MakeUp_View::eyebrowLayers},
                      CosmeticPick{kLips, "Lips.mp3", &SELECTED_LIPS, &MakeUp_View::lipsChosen,
                                   &MakeUp_View::lipsToolIcon, &MakeUp_View::lipsLayers},
                      CosmeticPick{kMascara, "iliner.mp3", &SELECTED_MASKARA, &MakeUp_View::mascaraChosen,
                                   &MakeUp_View::mascaraToolIcon, &MakeUp_View::mascaraLayers}),
    [](const ::testing::TestParamInfo<CosmeticPick>& param) {
        return std::string(param.param.sound).substr(0, std::string(param.param.sound).find('.'));
    });

TEST_F(MakeUpTest, OnlyACompletedTapOnTheTappedButtonCounts) {
    MakeUp_View* r = room();
    tapCategory(kLips);
    engine::ui::Button* button = r->lipsButtons[4];
    // One extra reference, as the engine holds during a button's callback, makes button 4 the
    // tapped one; began, moved and canceled still do nothing, ended picks it.
    button->retain();
    for (TouchEventType type : {TouchEventType::Began, TouchEventType::Moved, TouchEventType::Cancelled})
        r->Lipsscrollviewmethod(button, type);
    EXPECT_EQ(SELECTED_LIPS, 0);
    EXPECT_FALSE(r->lipsChosen);
    r->Lipsscrollviewmethod(button, TouchEventType::Ended);
    button->release();
    EXPECT_EQ(SELECTED_LIPS, 4);
    SELECTED_LIPS = 0;
    // A sender whose count matches no button of the list changes nothing.
    engine::Ref* stranger = r->tabPanel;
    stranger->retain();
    stranger->retain();
    r->Lipsscrollviewmethod(stranger, TouchEventType::Ended);
    stranger->release();
    stranger->release();
    EXPECT_EQ(SELECTED_LIPS, 0);

    // A finger that slides off the button before lifting picks nothing.
    engine::Vec2 centre = r->lipsScroll->innerContainer()->convertToWorldSpace(button->position());
    stage().down(0, centre);
    stage().step(1);
    stage().move(0, centre + engine::Vec2(300.0f, 0.0f));
    stage().step(1);
    stage().up(0, centre + engine::Vec2(300.0f, 0.0f));
    stage().step(1);
    EXPECT_EQ(SELECTED_LIPS, 0);
}

TEST_F(MakeUpTest, WithSoundOffPicksWorkSilently) {
    MUSIC = 0;
    boot();
    pickItem(kLips, 2);
    pickItem(kHair, 2);
    EXPECT_EQ(SELECTED_LIPS, 2);
    EXPECT_EQ(SELECTED_HAIR, 2);
    EXPECT_TRUE(room()->lipsChosen);
    EXPECT_TRUE(stage().audio().callsOf("playEffect").empty());
}

TEST_F(MakeUpTest, EverySoundFollowsTheSoundRule) {
    pickItem(kBlush, 1);
    for (const auto& call : stage().audio().callsOf("playEffect")) {
        EXPECT_FALSE(call.loop) << call.file;
        EXPECT_EQ(call.pitch, 1.0f);
        EXPECT_EQ(call.pan, 0.0f);
        EXPECT_EQ(call.gain, 1.0f);
    }
    EXPECT_EQ(effectCount("Bottoms.mp3"), 1);
    EXPECT_EQ(effectCount("Blush.mp3"), 1);
}

}  // namespace
}  // namespace makeup_test
