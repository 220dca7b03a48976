// The doll in both variants: the layer tests and fall-backs, the order of hair and clothes, and
// the clothes rule of each variant.

#include <string>
#include <vector>

#include "src/screens/DressUp_View.h"
#include "src/screens/Photo_View.h"
#include "src/shell/GameState.h"
#include "tests/dressup/ScreenTest.h"

namespace dressup_test {
namespace {

// Boots the dress-up room and the photo studio with chosen values in the shared integers and
// compares the doll each one builds. Both screens hold a DollLayers, so tables of pointers to its
// members can check either doll against the same expected pictures and positions. The integers are
// set before boot, because the doll takes its pictures from them as the screen is made. dollOrder
// gives the draw order, where the two screens differ: hair is last in the room, but lies under the
// dress in the studio.
class DollTest : public ScreenTest {};

// Names of the doll's sprites among `parent`'s children, in draw order.
std::vector<std::string> dollOrder(const engine::Node* parent) {
    static const std::vector<std::string> dollNames = {
        "eyeWhitesSprite", "eyeBallsSprite", "bodySprite",    "eyebrowsSprite",  "lipsSprite",
        "blushSprite",     "earringsSprite", "mascaraSprite", "eyeShadowSprite", "hairSprite",
        "bagSprite",       "braceletSprite", "dressSprite",   "necklaceSprite",  "shoesSprite"};
    // Only direct children are looked at. A layer that was not made is simply missing from the
    // result, and other children are passed over.
    std::vector<std::string> order;
    for (const engine::Node* child : parent->children())
        for (const std::string& name : dollNames)
            if (child->name() == name) order.push_back(name);
    return order;
}

TEST_F(DollTest, AllIntegersZeroGiveTheFallBacksAndLeaveOutBlushEarringsAndEyeShadow) {
    DressUp_View* dressUp = boot<DressUp_View>();
    // The six face layers that exist with all integers zero; both screens start with them in this
    // order.
    const std::vector<std::string> face = {"eyeWhitesSprite", "eyeBallsSprite", "bodySprite",
                                           "eyebrowsSprite",  "lipsSprite",     "mascaraSprite"};
    std::vector<std::string> expected = face;
    // In the dress-up room all five clothes follow the face, and hair covers them.
    for (const char* name :
         {"bagSprite", "braceletSprite", "dressSprite", "necklaceSprite", "shoesSprite", "hairSprite"})
        expected.push_back(name);
    EXPECT_EQ(dollOrder(dressUp), expected);
    EXPECT_EQ(dressUp->doll.eyeBallsSprite->pictureName(), "Dressup_Eyeball.png");
    EXPECT_EQ(dressUp->doll.eyebrowsSprite->pictureName(), "Dressup_eye_brow.png");
    EXPECT_EQ(dressUp->doll.lipsSprite->pictureName(), "Dressup_Lips.png");
    EXPECT_EQ(dressUp->doll.mascaraSprite->pictureName(), "Dressup_Maskara.png");
    // Hair 0 falls back to picture 3, not to a picture of its own.
    EXPECT_EQ(dressUp->doll.hairSprite->pictureName(), "Use_D_MakeUp_Hair_3.png");
    // These three have no fall-back: the sprite is not made at all, so users of the doll must
    // expect a null pointer.
    EXPECT_EQ(dressUp->doll.blushSprite, nullptr);
    EXPECT_EQ(dressUp->doll.earringsSprite, nullptr);
    EXPECT_EQ(dressUp->doll.eyeShadowSprite, nullptr);

    Photo_View* photo = boot<Photo_View>();
    expected = face;
    // In the studio hair comes before the dress, and a zero accessory gets no sprite; only the
    // dress falls back, to picture 1.
    expected.push_back("hairSprite");
    expected.push_back("dressSprite");
    EXPECT_EQ(dollOrder(photo->photoLayer), expected);
    EXPECT_EQ(photo->doll.dressSprite->pictureName(), "Use_Dress_1.png");
    EXPECT_EQ(photo->doll.hairSprite->pictureName(), "Use_D_MakeUp_Hair_3.png");
    EXPECT_EQ(dollOrder(photo).size(), 0u);  // nothing of the doll outside photoLayer
}

TEST_F(DollTest, ChosenMakeUpShowsOnBothScreensWithHairOnTopOnlyInTheDressUpRoom) {
    Char_Select = 2;
    SELECTED_EYEBALL = 4;
    SELECTED_EYEBRO = 2;
    SELECTED_LIPS = 4;
    SELECTED_BLUSH = 7;
    SELECTED_EARRING = 1;
    SELECTED_MASKARA = 10;
    SELECTED_EYESHADOW = 3;
    SELECTED_HAIR = 5;
    // A pointer to a member names the layer without tying the row to one doll, so the table serves
    // both screens.
    struct Expected {
        engine::Sprite* DollLayers::*member;
        const char* picture;
        engine::Vec2 design;
    };
    const Expected layers[] = {
        {&DollLayers::eyeWhitesSprite, "Dressup_open_eye.png", {548.0f, 625.0f}},
        {&DollLayers::eyeBallsSprite, "Use_D_MakeUp_Eyeball_4.png", {549.0f, 630.0f}},
        {&DollLayers::bodySprite, "Dressup_Char_2.png", {512.0f, 384.0f}},
        {&DollLayers::eyebrowsSprite, "Use_D_MakeUp_Eyebro_2.png", {547.0f, 642.0f}},
        {&DollLayers::lipsSprite, "Use_D_MakeUp_Lips_4.png", {549.0f, 604.0f}},
        {&DollLayers::blushSprite, "Use_D_MakeUp_Blush_7.png", {546.0f, 612.0f}},
        {&DollLayers::earringsSprite, "Use_D_MakeUp_Earring_1.png", {550.0f, 617.0f}},
        {&DollLayers::mascaraSprite, "Use_D_MakeUp_Maskara_10.png", {548.0f, 632.0f}},
        {&DollLayers::eyeShadowSprite, "Use_D_MakeUp_Eyeshadow_3.png", {549.0f, 636.0f}},
        {&DollLayers::hairSprite, "Use_D_MakeUp_Hair_5.png", {512.0f, 384.0f}},
    };
    // A failing ASSERT in here leaves the lambda only, so the second screen is still checked.
    auto checkLayers = [&](const DollLayers& doll) {
        for (const Expected& layer : layers) {
            const engine::Sprite* sprite = doll.*layer.member;
            ASSERT_NE(sprite, nullptr) << layer.picture;
            EXPECT_EQ(sprite->pictureName(), layer.picture);
            EXPECT_EQ(sprite->position(), at(layer.design.x, layer.design.y)) << layer.picture;
            // The window is 1280 x 720 and the design 1024 x 768: 1280 / 1024 = 1.25 and 720 / 768
            // = 0.9375, so the sprites stretch differently on each axis.
            EXPECT_FLOAT_EQ(sprite->scaleX(), 1.25f);
            EXPECT_FLOAT_EQ(sprite->scaleY(), 0.9375f);
            EXPECT_EQ(sprite->localZOrder(), 0);
            EXPECT_EQ(sprite->numberOfRunningActions(), 0);
        }
    };
    DressUp_View* dressUp = boot<DressUp_View>({1280.0f, 720.0f});
    checkLayers(dressUp->doll);
    std::vector<std::string> order = dollOrder(dressUp);
    EXPECT_EQ(order.back(), "hairSprite");
    Photo_View* photo = boot<Photo_View>({1280.0f, 720.0f});
    checkLayers(photo->doll);
    order = dollOrder(photo->photoLayer);
    // All nine face layers exist now, at places 0 to 8, which puts hair at 9, with the dress after
    // it.
    EXPECT_EQ(order[9], "hairSprite");
    EXPECT_EQ(order.back(), "dressSprite");
}

TEST_F(DollTest, TheDressUpRoomOpensInDressOneWithoutAccessoriesWhileThePhotoStudioShowsTheChoices) {
    SELECTED_BAG = 4;
    SELECTED_BRESLATE = 2;
    SELECTED_DRESS = 7;
    SELECTED_NECK = 3;
    SELECTED_SHOES = 9;
    DressUp_View* dressUp = boot<DressUp_View>();
    // The picture a garment has when the dress-up room opens, and the one the photo studio takes
    // from the shared integer.
    struct Worn {
        engine::Sprite* DollLayers::*member;
        const char* first;
        const char* chosen;
        engine::Vec2 design;
    };
    const Worn clothes[] = {
        {&DollLayers::bagSprite, "Use_Bag_1.png", "Use_Bag_4.png", {393.0f, 475.0f}},
        {&DollLayers::braceletSprite, "Use_Breslat_1.png", "Use_Breslat_2.png", {636.0f, 416.0f}},
        {&DollLayers::dressSprite, "Use_Dress_1.png", "Use_Dress_7.png", {511.0f, 386.0f}},
        {&DollLayers::necklaceSprite, "Use_Nack_1.png", "Use_Nack_3.png", {551.0f, 569.0f}},
        {&DollLayers::shoesSprite, "Use_Shoes_1.png", "Use_Shoes_9.png", {506.0f, 63.0f}},
    };
    for (const Worn& worn : clothes) {
        const engine::Sprite* sprite = dressUp->doll.*worn.member;
        EXPECT_EQ(sprite->pictureName(), worn.first);
        // The accessories exist from the start but stay hidden; only the dress is visible, and in
        // picture 1 although 7 was chosen.
        EXPECT_EQ(sprite->isVisible(), worn.member == &DollLayers::dressSprite) << worn.first;
        EXPECT_EQ(sprite->position(), at(worn.design.x, worn.design.y));
    }
    // The room's own pointer and the doll's must name the same sprite, or a pick would change one
    // that is not shown.
    EXPECT_EQ(dressUp->bagSprite, dressUp->doll.bagSprite);

    Photo_View* photo = boot<Photo_View>();
    for (const Worn& worn : clothes) {
        const engine::Sprite* sprite = photo->doll.*worn.member;
        // Accessories can be missing in the studio, so the pointer is checked before it is used.
        ASSERT_NE(sprite, nullptr) << worn.chosen;
        EXPECT_EQ(sprite->pictureName(), worn.chosen);
        EXPECT_TRUE(sprite->isVisible());
        EXPECT_EQ(sprite->parent(), photo->photoLayer);
    }
}

TEST_F(DollTest, HairZeroAndHairThreeGiveTheSamePicture) {
    // The first test covers hair 0; a real choice of 3 must lead to the same file.
    SELECTED_HAIR = 3;
    EXPECT_EQ(boot<DressUp_View>()->doll.hairSprite->pictureName(), "Use_D_MakeUp_Hair_3.png");
}

}  // namespace
}  // namespace dressup_test
