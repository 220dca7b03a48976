/*
 * Builds the doll from tables. Each row ties a DollLayers member to the integer that selects its
 * picture, the test that integer must pass and a design point. composeDoll walks the rows,
 * addLayer turns one row into a picture name and hands it to the caller's makeLayer, and the
 * sprite that comes back is stored through the row's member pointer. The shared integers are read
 * through pointers and not written here, so a later change to them does not alter a doll already
 * composed. Row order and call order together decide which layer covers which.
 */
#include "src/screens/Doll.h"

#include <cstdint>

#include "src/shell/GameState.h"
#include "src/shell/Screen.h"

namespace {

// When a layer uses its numbered picture; each layer keeps the game's own test.
enum class Test { Always, AtLeastOne, NotZero, Positive };

// One row of a table. A null number means that picture is a plain file name rather than a pattern,
// and fallBack must be a string, not null, because addLayer reads its first character.
struct LayerRule {
    engine::Sprite* DollLayers::*member;
    const char* name;            // node name
    const std::int32_t* number;  // the shared integer formatted into the picture
    Test test;
    const char* picture;   // printf pattern
    const char* fallBack;  // when the test fails; empty: no layer at all
    engine::Vec2 design;
};

// On integers AtLeastOne and Positive give the same answer; NotZero differs only below zero, where
// -1 passes it but fails the other two.
bool passes(Test test, std::int32_t value) {
    switch (test) {
        case Test::Always:
            return true;
        case Test::AtLeastOne:
            return value >= 1;
        case Test::NotZero:
            return value != 0;
        case Test::Positive:
            return value > 0;
    }
    return false;
}

// Rows are in drawing order, so the eye whites and eye balls lie under the body picture and the
// make-up lies over it. Moving a row changes what covers it.
const LayerRule kFace[] = {
    {&DollLayers::eyeWhitesSprite,
     "eyeWhitesSprite",
     nullptr,
     Test::Always,
     "Dressup_open_eye.png",
     "",
     {548.0f, 625.0f}},
    {&DollLayers::eyeBallsSprite,
     "eyeBallsSprite",
     &SELECTED_EYEBALL,
     Test::AtLeastOne,
     "Use_D_MakeUp_Eyeball_%d.png",
     "Dressup_Eyeball.png",
     {549.0f, 630.0f}},
    {&DollLayers::bodySprite,
     "bodySprite",
     &Char_Select,
     Test::Always,
     "Dressup_Char_%d.png",
     "",
     {512.0f, 384.0f}},
    {&DollLayers::eyebrowsSprite,
     "eyebrowsSprite",
     &SELECTED_EYEBRO,
     Test::NotZero,
     "Use_D_MakeUp_Eyebro_%d.png",
     "Dressup_eye_brow.png",
     {547.0f, 642.0f}},
    {&DollLayers::lipsSprite,
     "lipsSprite",
     &SELECTED_LIPS,
     Test::NotZero,
     "Use_D_MakeUp_Lips_%d.png",
     "Dressup_Lips.png",
     {549.0f, 604.0f}},
    {&DollLayers::blushSprite,
     "blushSprite",
     &SELECTED_BLUSH,
     Test::Positive,
     "Use_D_MakeUp_Blush_%d.png",
     "",
     {546.0f, 612.0f}},
    {&DollLayers::earringsSprite,
     "earringsSprite",
     &SELECTED_EARRING,
     Test::Positive,
     "Use_D_MakeUp_Earring_%d.png",
     "",
     {550.0f, 617.0f}},
    {&DollLayers::mascaraSprite,
     "mascaraSprite",
     &SELECTED_MASKARA,
     Test::NotZero,
     "Use_D_MakeUp_Maskara_%d.png",
     "Dressup_Maskara.png",
     {548.0f, 632.0f}},
    {&DollLayers::eyeShadowSprite,
     "eyeShadowSprite",
     &SELECTED_EYESHADOW,
     Test::Positive,
     "Use_D_MakeUp_Eyeshadow_%d.png",
     "",
     {549.0f, 636.0f}},
};

// A girl whose hair was never chosen wears hair 3.
const LayerRule kHair = {
    &DollLayers::hairSprite,   "hairSprite",    &SELECTED_HAIR, Test::AtLeastOne, "Use_D_MakeUp_Hair_%d.png",
    "Use_D_MakeUp_Hair_3.png", {512.0f, 384.0f}};

// The clothes as the photo studio wears them: absent accessories left out, a dress always worn.
const LayerRule kClothes[] = {
    {&DollLayers::bagSprite,
     "bagSprite",
     &SELECTED_BAG,
     Test::Positive,
     "Use_Bag_%d.png",
     "",
     {393.0f, 475.0f}},
    {&DollLayers::braceletSprite,
     "braceletSprite",
     &SELECTED_BRESLATE,
     Test::Positive,
     "Use_Breslat_%d.png",
     "",
     {636.0f, 416.0f}},
    {&DollLayers::dressSprite,
     "dressSprite",
     &SELECTED_DRESS,
     Test::NotZero,
     "Use_Dress_%d.png",
     "Use_Dress_1.png",
     {511.0f, 386.0f}},
    {&DollLayers::necklaceSprite,
     "necklaceSprite",
     &SELECTED_NECK,
     Test::Positive,
     "Use_Nack_%d.png",
     "",
     {551.0f, 569.0f}},
    {&DollLayers::shoesSprite,
     "shoesSprite",
     &SELECTED_SHOES,
     Test::Positive,
     "Use_Shoes_%d.png",
     "",
     {506.0f, 63.0f}},
};

// Leaves the member null when the test fails and there is no fallback. With SELECTED_LIPS at 3 the
// lips row yields Use_D_MakeUp_Lips_3.png, at 0 Dressup_Lips.png; with SELECTED_BLUSH at 0 no
// blush is made.
void addLayer(DollLayers& doll, const DollLayerMaker& makeLayer, const LayerRule& rule) {
    std::int32_t value = rule.number ? *rule.number : 0;
    if (passes(rule.test, value)) {
        std::string picture = rule.number ? shell::picture(rule.picture, value) : rule.picture;
        doll.*rule.member = makeLayer(rule.name, picture, rule.design);
    } else if (rule.fallBack[0] != '\0') {
        doll.*rule.member = makeLayer(rule.name, rule.fallBack, rule.design);
    }
}

// The dress-up room's clothes: picture 1 of each whatever was chosen before, only the dress shown;
// its pickers change them.
void addFirstClothes(DollLayers& doll, const DollLayerMaker& makeLayer) {
    // Tests, numbers and fallbacks of the rows are ignored here. Every piece gets a sprite, so the
    // pickers have one to change even for an accessory that is still hidden.
    for (const LayerRule& rule : kClothes) {
        engine::Sprite* sprite = makeLayer(rule.name, shell::picture(rule.picture, 1), rule.design);
        // Comparing member pointers singles out the dress row without relying on its place in the
        // table.
        sprite->setVisible(rule.member == &DollLayers::dressSprite);
        doll.*rule.member = sprite;
    }
}

}  // namespace

DollLayers composeDoll(DollVariant variant, const DollLayerMaker& makeLayer,
                       const std::function<void()>& between) {
    DollLayers doll;
    for (const LayerRule& rule : kFace) addLayer(doll, makeLayer, rule);
    // The check is needed because calling an empty std::function throws.
    if (between) between();
    // The two branches differ in stacking as well as in content: here the hair is added last and
    // falls over the clothes, in the other the clothes cover it.
    if (variant == DollVariant::DressUp) {
        addFirstClothes(doll, makeLayer);
        addLayer(doll, makeLayer, kHair);
    } else {
        addLayer(doll, makeLayer, kHair);
        for (const LayerRule& rule : kClothes) addLayer(doll, makeLayer, rule);
    }
    return doll;
}
