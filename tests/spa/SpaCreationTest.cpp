// Every picture the spa's creation step builds, in draw order (z, then the order of adding), with
// its picture file, its scale and where it stands. Booted at 1280 x 720 so that the design scale
// (1.25, 0.9375), the uniform scale (1.09375 on both axes) and unscaled pictures all differ.

#include <string>
#include <vector>

#include "tests/spa/SpaStage.h"

namespace spa_test {
namespace {

using engine::Vec2;

// Names the scale rule a row expects; the switch in the first test turns it into two numbers. At
// the booted size Sensor comes to (1.8125, 1.359375) and Eraser to (2.5, 1.875), so a picture
// given the wrong rule fails on at least one axis.
enum class Kind {
    Design,    // scale (sx, sy)
    Uniform,   // (sx + sy) / 2 on both axes
    // Hidden by shrinking only: the node remains among the children and keeps its place, so its
    // row is checked as fully as that of a picture in sight.
    Zero,      // hidden: scale 0
    // Larger than a Design picture from the same file: toolSensor and wetSensor both use
    // use_pimple.png, and only this factor tells their sizes apart.
    Sensor,    // 1.45 times the design scale
    Eraser,    // twice the design scale
    Unscaled,  // 1, 1
};

// One row for one child of the spa. A row is matched to its child by position in the list, and the
// name then confirms that the two belong together.
struct Expected {
    const char* name;
    int z;
    // Compared only when the child casts to a Sprite, so a file name given to another kind of node
    // would go unchecked.
    const char* picture;  // empty for the canvas and the particle systems
    Kind scale;
    Vec2 place;
    // Decides whether the place is multiplied by (sx, sy) before the comparison. A wrong flag
    // shows up because neither factor is 1 here: the steam puff's x of 1000 would become 1250.
    bool designPoint;  // place is a design point (else screen points)
};

constexpr bool D = true;   // a design point
constexpr bool S = false;  // screen points
// Far outside the screen, where the held tools wait until they are picked up. The rows that use it
// are marked D, so the place is scaled like any other design point and the test expects (12500,
// 93750).
constexpr Vec2 kParked{10000.0f, 100000.0f};

// The rows must follow the order of spa()->children(), because the test pairs the two lists by
// index. A picture added to the spa needs its row at the same position, not at the end: z never
// falls from one row to the next, and among equal z the row order is the order of adding. The
// numbers in array names start at 1, as in the members they stand for.
const std::vector<Expected> kDrawOrder = {
    {"eraserBrush", -1, "use_pimple.png", Kind::Eraser, {100000.0f, 100000.0f}, S},
    {"backgroundSprite", 0, "SPA_BG.png", Kind::Design, {512.0f, 384.0f}, D},
    {"faceSprite", 0, "SPA_char_1.png", Kind::Design, {512.0f, 384.0f}, D},
    {"orangeMask", 1, "orange_mask.png", Kind::Design, {519.0f, 387.0f}, D},
    {"pinkMask", 1, "pink_mask.png", Kind::Design, {519.0f, 387.0f}, D},
    {"purpleMask", 1, "purple_mask.png", Kind::Design, {519.0f, 387.0f}, D},
    {"maskCanvas", 3, "", Kind::Unscaled, {512.0f, 384.0f}, D},
    {"openEyesSprite", 10, "SPA_open_eye.png", Kind::Design, {509.0f, 282.0f}, D},
    {"eyeBallsSprite", 10, "SPA_eye_ball.png", Kind::Design, {518.0f, 296.0f}, D},
    {"faceDirtSprite", 10, "SPA_derty_face.png", Kind::Design, {512.0f, 384.0f}, D},
    {"lashesSprite", 10, "SPA_maskra.png", Kind::Design, {513.0f, 300.0f}, D},
    {"closedEyesSprite", 10, "SPA_close_eye.png", Kind::Design, {514.0f, 390.0f}, D},
    {"browsSprite", 10, "SPA_eye_brow.png", Kind::Design, {511.0f, 364.0f}, D},
    {"headTowelSprite", 10, "spa_towel.png", Kind::Design, {514.0f, 383.0f}, D},
    {"lipsSprite", 10, "SPA_lips.png", Kind::Design, {517.0f, 115.0f}, D},
    {"noseDirtSprite", 10, "nose_derty_default.png", Kind::Design, {514.0f, 203.0f}, D},
    {"darkCirclesSprite", 10, "SPA_eye_derty.png", Kind::Design, {510.0f, 382.0f}, D},
    {"drops[1]", 10, "drop1.png", Kind::Design, {417.0f, 428.0f}, D},
    {"drops[2]", 10, "drop1.png", Kind::Design, {520.0f, 424.0f}, D},
    {"drops[3]", 10, "drop1.png", Kind::Design, {641.0f, 423.0f}, D},
    {"drops[4]", 10, "drop1.png", Kind::Design, {380.0f, 198.0f}, D},
    {"drops[5]", 10, "drop1.png", Kind::Design, {519.0f, 257.0f}, D},
    {"drops[6]", 10, "drop1.png", Kind::Design, {627.0f, 190.0f}, D},
    {"drops[7]", 10, "drop1.png", Kind::Design, {523.0f, 74.0f}, D},
    {"pimples[1]", 10, "use_pimple.png", Kind::Design, {403.0f, 422.0f}, D},
    {"pimples[2]", 10, "use_pimple.png", Kind::Design, {645.0f, 129.0f}, D},
    {"pimples[3]", 10, "use_pimple.png", Kind::Design, {337.0f, 248.0f}, D},
    {"pimples[4]", 10, "use_pimple.png", Kind::Design, {380.0f, 198.0f}, D},
    {"pimples[5]", 10, "use_pimple.png", Kind::Design, {519.0f, 257.0f}, D},
    {"pimples[6]", 10, "use_pimple.png", Kind::Design, {627.0f, 190.0f}, D},
    {"pimples[7]", 10, "use_pimple.png", Kind::Design, {523.0f, 74.0f}, D},
    {"pimples[8]", 10, "use_pimple.png", Kind::Design, {683.0f, 241.0f}, D},
    {"pimples[9]", 10, "use_pimple.png", Kind::Design, {455.0f, 214.0f}, D},
    {"pimples[10]", 10, "use_pimple.png", Kind::Design, {391.0f, 120.0f}, D},
    {"hairsUp[1]", 10, "eye_brow_hairup.png", Kind::Design, {337.0f, 369.0f}, D},
    {"hairsDown[1]", 10, "eye_brow_hairdown.png", Kind::Design, {351.0f, 368.0f}, D},
    {"hairsUp[2]", 10, "eye_brow_hairup.png", Kind::Design, {366.0f, 390.0f}, D},
    {"hairsDown[2]", 10, "eye_brow_hairdown.png", Kind::Design, {393.0f, 371.0f}, D},
    {"hairsUp[3]", 10, "eye_brow_hairup.png", Kind::Design, {552.0f, 360.0f}, D},
    {"hairsDown[3]", 10, "eye_brow_hairdown.png", Kind::Design, {441.0f, 352.0f}, D},
    {"hairsUp[4]", 10, "eye_brow_hairup.png", Kind::Design, {602.0f, 383.0f}, D},
    {"hairsDown[4]", 10, "eye_brow_hairdown.png", Kind::Design, {587.0f, 360.0f}, D},
    {"hairsUp[5]", 10, "eye_brow_hairup.png", Kind::Design, {681.0f, 373.0f}, D},
    {"hairsDown[5]", 10, "eye_brow_hairdown.png", Kind::Design, {643.0f, 369.0f}, D},
    {"toolSensor", 10, "use_pimple.png", Kind::Sensor, {10000.0f, 10000.0f}, D},
    {"wetSensor", 10, "use_pimple.png", Kind::Design, {10000.0f, 10000.0f}, D},
    {"waterSpray", 10, "", Kind::Unscaled, {1000.0f, 10000.0f}, S},
    {"steamPuff", 10, "", Kind::Unscaled, {1000.0f, 10000.0f}, S},
    {"toolPanelSprite", 15, "SPA_panal.png", Kind::Design, {85.0f, 292.0f}, D},
    {"orangeLabel", 15, "orange_mask_Panal.png", Kind::Design, {46.0f, 516.0f}, D},
    {"orangeBrushIcon", 15, "Orange_panal_pinchi.png", Kind::Design, {75.0f, 470.0f}, D},
    {"orangeShowerIcon", 15, "panal_shower.png", Kind::Design, {58.0f, 362.0f}, D},
    {"orangeTowelIcon", 15, "panal_towel.png", Kind::Design, {75.0f, 151.0f}, D},
    {"pinkLabel", 15, "pink_creem.png", Kind::Zero, {52.0f, 506.0f}, D},
    {"pinkBrushIcon", 15, "panal_pinchi_pink.png", Kind::Zero, {73.0f, 474.0f}, D},
    {"pinkShowerIcon", 15, "panal_shower.png", Kind::Zero, {57.0f, 362.0f}, D},
    {"pinkTowelIcon", 15, "panal_towel.png", Kind::Zero, {68.0f, 153.0f}, D},
    {"purpleLabel", 15, "purple_creem.png", Kind::Zero, {58.0f, 523.0f}, D},
    {"purpleBrushIcon", 15, "panal_pinchi_purple.png", Kind::Zero, {70.0f, 475.0f}, D},
    {"purpleShowerIcon", 15, "panal_shower.png", Kind::Zero, {56.0f, 362.0f}, D},
    {"purpleTowelIcon", 15, "panal_towel.png", Kind::Zero, {73.0f, 154.0f}, D},
    {"sliceIconLeft", 15, "panal_1_orange.png", Kind::Zero, {53.0f, 504.0f}, D},
    {"sliceIconRight", 15, "panal_1_orange.png", Kind::Zero, {101.0f, 504.0f}, D},
    {"trayIcon", 15, "try.png", Kind::Zero, {72.0f, 479.0f}, D},
    {"removerIcon", 15, "panal_pimpal.png", Kind::Zero, {76.0f, 326.0f}, D},
    {"tweezersIcon", 15, "panel_puker.png", Kind::Zero, {71.0f, 152.0f}, D},
    {"steamerIcon", 15, "panal_tools_Stermer.png", Kind::Zero, {70.0f, 509.0f}, D},
    {"darkCircleIcon", 15, "panal_tools_drak_circle.png", Kind::Zero, {73.0f, 321.0f}, D},
    {"noseStripIcon", 15, "nosedertybox_panel.png", Kind::Zero, {66.0f, 147.0f}, D},
    {"nextArrow", 15, "nxt.png", Kind::Design, {104.0f, 41.0f}, D},
    {"prevArrow", 15, "pre.png", Kind::Design, {40.0f, 41.0f}, D},
    {"orangeBrushHeld", 20, "use_pinchi_orange.png", Kind::Design, kParked, D},
    {"orangeShowerHeld", 20, "use_shower.png", Kind::Design, kParked, D},
    {"orangeTowelHeld", 20, "use_towel.png", Kind::Design, kParked, D},
    {"pinkBrushHeld", 20, "use_pinchi_pink.png", Kind::Design, kParked, D},
    {"pinkShowerHeld", 20, "use_shower.png", Kind::Design, kParked, D},
    {"pinkTowelHeld", 20, "use_towel.png", Kind::Design, kParked, D},
    {"purpleBrushHeld", 20, "use_pinchi_purple.png", Kind::Design, kParked, D},
    {"purpleShowerHeld", 20, "use_shower.png", Kind::Design, kParked, D},
    {"purpleTowelHeld", 20, "use_towel.png", Kind::Design, kParked, D},
    {"removerHeld", 20, "use_remover_pimpal.png", Kind::Design, kParked, D},
    {"tweezersHeld", 20, "use_puker1.png", Kind::Design, kParked, D},
    {"steamerHeld", 20, "use_tools_stemer.png", Kind::Design, kParked, D},
    {"darkCircleHeld", 20, "use_tools_dark_circle.png", Kind::Design, kParked, D},
    {"noseStripApplied", 20, "use_mask_nose.png", Kind::Zero, {528.0f, 218.0f}, D},
    {"noseSpot", 20, "CloseNormal.png", Kind::Design, {518.0f, 202.0f}, D},
    {"noseStripHeld", 20, "panal_mask_nose.png", Kind::Design, kParked, D},
    {"sliceSpotLeft", 20, "CloseNormal.png", Kind::Design, {42.0f, 516.0f}, D},
    {"sliceSpotRight", 20, "CloseNormal.png", Kind::Design, {106.0f, 514.0f}, D},
    {"sliceLeft", 20, "use_1_orange.png", Kind::Uniform, {100000.0f, 1000.0f}, D},
    {"sliceRight", 20, "use_1_orange.png", Kind::Uniform, {10000.0f, 10000.0f}, D},
    {"eyeSpotLeft", 20, "CloseNormal.png", Kind::Design, {409.0f, 296.0f}, D},
    {"eyeSpotRight", 20, "CloseNormal.png", Kind::Design, {618.0f, 293.0f}, D},
    {"soundButton", 28, "Setting_sound.png", Kind::Design, {965.0f, 588.0f}, D},
    {"menuButton", 28, "Setting_menu.png", Kind::Design, {965.0f, 588.0f}, D},
    {"refreshButton", 28, "Setting_ref.png", Kind::Design, {965.0f, 588.0f}, D},
    {"settingButton", 30, "Setting_setting.png", Kind::Design, {965.0f, 588.0f}, D},
};

// Walks the children and the table side by side. Count and name are asserted, since after a
// mismatch there the remaining pairs would no longer belong together; z, picture, scale and place
// are only expected, so one run reports every wrong value of a child.
TEST_F(SpaTest, EveryPictureStandsInDrawOrderWithItsFileScaleAndPlace) {
    boot({1280.0f, 720.0f});
    // The booted size over the 1024 x 768 design: 1280 / 1024 = 1.25 and 720 / 768 = 0.9375. They
    // are written out rather than read from the view, so a wrong scale in the view cannot confirm
    // itself. They must change along with the size passed to boot.
    const float sx = 1.25f, sy = 0.9375f, uniform = (sx + sy) / 2.0f;
    const std::vector<engine::Node*>& children = spa()->children();
    // Has to end the test on a mismatch: the loop runs over the children and indexes the table, so
    // with more children than rows it would read past the table's end.
    ASSERT_EQ(children.size(), kDrawOrder.size());
    for (size_t i = 0; i < children.size(); ++i) {
        const Expected& e = kDrawOrder[i];
        const engine::Node* child = children[i];
        // Adds the position and the expected name to any failure in this pass of the loop; the
        // checks below would otherwise print bare numbers.
        SCOPED_TRACE(std::string("draw position ") + std::to_string(i) + ": " + e.name);
        // Stops at the first wrong name. One extra or swapped picture shifts the rows behind it,
        // and going on would bury the cause under failures that merely follow from it.
        ASSERT_EQ(child->name(), e.name);
        EXPECT_EQ(child->localZOrder(), e.z);
        // The cast gives null for a child that is not a Sprite, which skips the picture check but
        // none of the others.
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(child)) {
            EXPECT_EQ(sprite->pictureName(), e.picture);
        }
        // Starts at the unscaled value, which is why the Unscaled case below has nothing to
        // assign.
        Vec2 scale{1.0f, 1.0f};
        switch (e.scale) {
            case Kind::Design:
                scale = {sx, sy};
                break;
            case Kind::Uniform:
                // The mean of the two factors, 1.09375, on both axes keeps a round picture round
                // although the screen stretches x and y differently. The two slices are the rows
                // that use it.
                scale = {uniform, uniform};
                break;
            case Kind::Zero:
                scale = {0.0f, 0.0f};
                break;
            case Kind::Sensor:
                scale = {1.45f * sx, 1.45f * sy};
                break;
            case Kind::Eraser:
                scale = {2.0f * sx, 2.0f * sy};
                break;
            case Kind::Unscaled:
                break;
        }
        // Compared with a small rounding tolerance, because factors such as 1.45 have no exact
        // float and the view may multiply in another order.
        EXPECT_FLOAT_EQ(child->scaleX(), scale.x);
        EXPECT_FLOAT_EQ(child->scaleY(), scale.y);
        // The next arrow at design (104, 41) is expected at (130, 38.4375), and the canvas at
        // (512, 384) lands on (640, 360), the middle of the screen. A screen point such as the
        // water spray's (1000, 10000) is taken as it stands.
        Vec2 place = e.designPoint ? Vec2(e.place.x * sx, e.place.y * sy) : e.place;
        EXPECT_FLOAT_EQ(child->position().x, place.x);
        EXPECT_FLOAT_EQ(child->position().y, place.y);
    }
}

// These nodes are hidden by opacity and not by scale or the visible flag. The table above expects
// them at Design or Sensor scale, so they keep a rectangle of real size for touches and overlaps
// while showing nothing.
TEST_F(SpaTest, HiddenSpotsAndSensorsAreDrawnFullyTransparent) {
    for (const char* name : {"sliceSpotLeft", "sliceSpotRight", "eyeSpotLeft", "eyeSpotRight", "noseSpot",
                             "toolSensor", "wetSensor"}) {
        // Opacity and the visible flag are separate properties, so both are checked: a spot
        // switched invisible would pass the first check and fail the second.
        EXPECT_EQ(node(name)->opacity(), 0) << name;
        EXPECT_TRUE(node(name)->isVisible()) << name;
    }
}

}  // namespace
}  // namespace spa_test
