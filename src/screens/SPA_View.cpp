// The spa's creation step: every picture of the room, the face, the panel, the tools, the spots,
// the particles and the canvas, built once in a fixed order (later pictures of equal z lie on top).

#include "src/screens/SPA_View.h"

#include <functional>
#include <utility>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "src/screens/SPA_ViewTables.h"
#include "src/shell/GameState.h"

using engine::Vec2;
using shell::Scale;

namespace {

// A picture of the screen: the member it fills, its name as dumps show it, its file, design point, z.
struct Placed {
    spa::SpriteMember member;
    const char* name;
    const char* picture;
    float x, y;
    int z;
};

// Where pictures wait while nobody uses them: at creation and when a page is turned.
constexpr Vec2 kParkedAtCreation{10000.0f, 100000.0f};

// The room and the face, in the order they are added (the face picture comes from the girl).
constexpr Placed kRoomAndFace[] = {
    {&SPA_View::backgroundSprite, "backgroundSprite", "SPA_BG.png", 512.0f, 384.0f, 0},  // the centre
    {&SPA_View::openEyesSprite, "openEyesSprite", "SPA_open_eye.png", 509.0f, 282.0f, 10},
    {&SPA_View::eyeBallsSprite, "eyeBallsSprite", "SPA_eye_ball.png", 518.0f, 296.0f, 10},
    {&SPA_View::faceSprite, "faceSprite", nullptr, 512.0f, 384.0f, 0},
    {&SPA_View::faceDirtSprite, "faceDirtSprite", "SPA_derty_face.png", 512.0f, 384.0f, 10},
    {&SPA_View::lashesSprite, "lashesSprite", "SPA_maskra.png", 513.0f, 300.0f, 10},
    {&SPA_View::closedEyesSprite, "closedEyesSprite", "SPA_close_eye.png", 514.0f, 390.0f, 10},
    {&SPA_View::browsSprite, "browsSprite", "SPA_eye_brow.png", 511.0f, 364.0f, 10},
    {&SPA_View::headTowelSprite, "headTowelSprite", "spa_towel.png", 514.0f, 383.0f, 10},
    {&SPA_View::lipsSprite, "lipsSprite", "SPA_lips.png", 517.0f, 115.0f, 10},
    {&SPA_View::noseDirtSprite, "noseDirtSprite", "nose_derty_default.png", 514.0f, 203.0f, 10},
    {&SPA_View::darkCirclesSprite, "darkCirclesSprite", "SPA_eye_derty.png", 510.0f, 382.0f, 10},
};

constexpr Placed kMasks[] = {
    {&SPA_View::orangeMask, "orangeMask", "orange_mask.png", 519.0f, 387.0f, 1},
    {&SPA_View::pinkMask, "pinkMask", "pink_mask.png", 519.0f, 387.0f, 1},
    {&SPA_View::purpleMask, "purpleMask", "purple_mask.png", 519.0f, 387.0f, 1},
};

// The panel pages with their held tools, in the order they are added. An icon lies on `page`
// (shown on page 0, scale 0 elsewhere); a held tool (page -1) starts parked far off the screen.
struct PanelPicture {
    Placed placed;
    int page;
};
constexpr float kParkX = kParkedAtCreation.x;
constexpr float kParkY = kParkedAtCreation.y;
constexpr PanelPicture kPanel[] = {
    {{&SPA_View::orangeLabel, "orangeLabel", "orange_mask_Panal.png", 46.0f, 516.0f, 15}, 0},
    {{&SPA_View::orangeBrushIcon, "orangeBrushIcon", "Orange_panal_pinchi.png", 75.0f, 470.0f, 15}, 0},
    {{&SPA_View::orangeBrushHeld, "orangeBrushHeld", "use_pinchi_orange.png", kParkX, kParkY, 20}, -1},
    {{&SPA_View::orangeShowerIcon, "orangeShowerIcon", "panal_shower.png", 58.0f, 362.0f, 15}, 0},
    {{&SPA_View::orangeShowerHeld, "orangeShowerHeld", "use_shower.png", kParkX, kParkY, 20}, -1},
    {{&SPA_View::orangeTowelIcon, "orangeTowelIcon", "panal_towel.png", 75.0f, 151.0f, 15}, 0},
    {{&SPA_View::orangeTowelHeld, "orangeTowelHeld", "use_towel.png", kParkX, kParkY, 20}, -1},
    {{&SPA_View::pinkLabel, "pinkLabel", "pink_creem.png", 52.0f, 506.0f, 15}, 1},
    {{&SPA_View::pinkBrushIcon, "pinkBrushIcon", "panal_pinchi_pink.png", 73.0f, 474.0f, 15}, 1},
    {{&SPA_View::pinkBrushHeld, "pinkBrushHeld", "use_pinchi_pink.png", kParkX, kParkY, 20}, -1},
    {{&SPA_View::pinkShowerIcon, "pinkShowerIcon", "panal_shower.png", 57.0f, 362.0f, 15}, 1},
    {{&SPA_View::pinkShowerHeld, "pinkShowerHeld", "use_shower.png", kParkX, kParkY, 20}, -1},
    {{&SPA_View::pinkTowelIcon, "pinkTowelIcon", "panal_towel.png", 68.0f, 153.0f, 15}, 1},
    {{&SPA_View::pinkTowelHeld, "pinkTowelHeld", "use_towel.png", kParkX, kParkY, 20}, -1},
    {{&SPA_View::purpleLabel, "purpleLabel", "purple_creem.png", 58.0f, 523.0f, 15}, 2},
    {{&SPA_View::purpleBrushIcon, "purpleBrushIcon", "panal_pinchi_purple.png", 70.0f, 475.0f, 15}, 2},
    {{&SPA_View::purpleBrushHeld, "purpleBrushHeld", "use_pinchi_purple.png", kParkX, kParkY, 20}, -1},
    {{&SPA_View::purpleShowerIcon, "purpleShowerIcon", "panal_shower.png", 56.0f, 362.0f, 15}, 2},
    {{&SPA_View::purpleShowerHeld, "purpleShowerHeld", "use_shower.png", kParkX, kParkY, 20}, -1},
    {{&SPA_View::purpleTowelIcon, "purpleTowelIcon", "panal_towel.png", 73.0f, 154.0f, 15}, 2},
    {{&SPA_View::purpleTowelHeld, "purpleTowelHeld", "use_towel.png", kParkX, kParkY, 20}, -1},
    {{&SPA_View::sliceIconLeft, "sliceIconLeft", "panal_1_orange.png", 53.0f, 504.0f, 15}, 3},
    {{&SPA_View::sliceIconRight, "sliceIconRight", "panal_1_orange.png", 101.0f, 504.0f, 15}, 3},
    {{&SPA_View::trayIcon, "trayIcon", "try.png", 72.0f, 479.0f, 15}, 3},
    {{&SPA_View::removerIcon, "removerIcon", "panal_pimpal.png", 76.0f, 326.0f, 15}, 3},
    {{&SPA_View::removerHeld, "removerHeld", "use_remover_pimpal.png", kParkX, kParkY, 20}, -1},
    {{&SPA_View::tweezersIcon, "tweezersIcon", "panel_puker.png", 71.0f, 152.0f, 15}, 3},
    {{&SPA_View::tweezersHeld, "tweezersHeld", "use_puker1.png", kParkX, kParkY, 20}, -1},
    {{&SPA_View::steamerIcon, "steamerIcon", "panal_tools_Stermer.png", 70.0f, 509.0f, 15}, 4},
    {{&SPA_View::steamerHeld, "steamerHeld", "use_tools_stemer.png", kParkX, kParkY, 20}, -1},
    {{&SPA_View::darkCircleIcon, "darkCircleIcon", "panal_tools_drak_circle.png", 73.0f, 321.0f, 15}, 4},
    {{&SPA_View::darkCircleHeld, "darkCircleHeld", "use_tools_dark_circle.png", kParkX, kParkY, 20}, -1},
    {{&SPA_View::noseStripIcon, "noseStripIcon", "nosedertybox_panel.png", 66.0f, 147.0f, 15}, 4},
};

constexpr Vec2 kDropPoints[SPA_View::kDropCount] = {
    {417.0f, 428.0f}, {520.0f, 424.0f}, {641.0f, 423.0f}, {380.0f, 198.0f},
    {519.0f, 257.0f}, {627.0f, 190.0f}, {523.0f, 74.0f},
};
constexpr Vec2 kPimplePoints[SPA_View::kPimpleCount] = {
    {403.0f, 422.0f}, {645.0f, 129.0f}, {337.0f, 248.0f}, {380.0f, 198.0f}, {519.0f, 257.0f},
    {627.0f, 190.0f}, {523.0f, 74.0f},  {683.0f, 241.0f}, {455.0f, 214.0f}, {391.0f, 120.0f},
};
constexpr Vec2 kHairUpPoints[SPA_View::kHairCount] = {
    {337.0f, 369.0f}, {366.0f, 390.0f}, {552.0f, 360.0f}, {602.0f, 383.0f}, {681.0f, 373.0f},
};
constexpr Vec2 kHairDownPoints[SPA_View::kHairCount] = {
    {351.0f, 368.0f}, {393.0f, 371.0f}, {441.0f, 352.0f}, {587.0f, 360.0f}, {643.0f, 369.0f},
};

// The invisible hit spots ("CloseNormal.png" at opacity 0): rectangles only.
constexpr Placed kSliceSpots[] = {
    {&SPA_View::sliceSpotLeft, "sliceSpotLeft", "CloseNormal.png", 42.0f, 516.0f, 20},
    {&SPA_View::sliceSpotRight, "sliceSpotRight", "CloseNormal.png", 106.0f, 514.0f, 20},
};
constexpr Placed kEyeSpots[] = {
    {&SPA_View::eyeSpotLeft, "eyeSpotLeft", "CloseNormal.png", 409.0f, 296.0f, 20},
    {&SPA_View::eyeSpotRight, "eyeSpotRight", "CloseNormal.png", 618.0f, 293.0f, 20},
};

constexpr float kToolSensorScale = 1.45f;  // times the design scale: the remover's and tweezers' tip

}  // namespace

engine::Scene* SPA_View::createScene() {
    return shell::createScene<SPA_View>();
}

SPA_View* SPA_View::create() {
    return shell::createScreen<SPA_View>();
}

engine::Scene* SPA_View::createRefreshScene() {
    return createScene();
}

bool SPA_View::init() {
    if (!Screen::init()) return false;
    activeTool = kNoTool;
    panelPage = 0;
    sliceLeftHeld = sliceRightHeld = false;
    pimplesCleared = noseStripDone = false;
    scrubSoundOn = showerSoundOn = false;
    towelSoundArmed = true;

    readDesignSpace();
    buildRoomAndFace();
    toolPanelSprite = addSprite("toolPanelSprite", "SPA_panal.png", {85.0f, 292.0f}, Scale::Design, 15);
    for (const Placed& mask : kMasks) {
        this->*mask.member = addSprite(mask.name, mask.picture, {mask.x, mask.y}, Scale::Design, mask.z);
        (this->*mask.member)->setVisible(false);
    }
    buildPanelPages();
    buildFaceMarks();
    buildSpotsAndSensors();
    nextArrow = addSprite("nextArrow", "nxt.png", {104.0f, 41.0f}, Scale::Design, 15);
    prevArrow = addSprite("prevArrow", "pre.png", {40.0f, 41.0f}, Scale::Design, 15);
    prevArrow->setOpacity(250);
    buildParticles();
    buildCanvas();
    createSettingsOverlay(0.5f);
    registerTouches(false);
    return true;
}

void SPA_View::buildRoomAndFace() {
    for (const Placed& placed : kRoomAndFace) {
        std::string file = placed.picture ? placed.picture : shell::picture("SPA_char_%d.png", Char_Select);
        this->*placed.member = addSprite(placed.name, file, {placed.x, placed.y}, Scale::Design, placed.z);
    }
    // One blink every 3 s: the closed eyes are hidden for the first half and shown for the second.
    closedEyesSprite->runAction(engine::RepeatForever::create(engine::Blink::create(3.0, 1)));
}

void SPA_View::buildPanelPages() {
    for (const PanelPicture& entry : kPanel) {
        const Placed& placed = entry.placed;
        engine::Sprite* sprite =
            addSprite(placed.name, placed.picture, {placed.x, placed.y}, Scale::Design, placed.z);
        if (entry.page > 0) sprite->setScale(0.0f);
        this->*placed.member = sprite;
    }
    noseStripApplied =
        addSprite("noseStripApplied", "use_mask_nose.png", {528.0f, 218.0f}, Scale::Design, 20);
    noseStripApplied->setScale(0.0f);
    noseSpot = addSprite("noseSpot", "CloseNormal.png", {518.0f, 202.0f}, Scale::Design, 20);
    noseSpot->setOpacity(0);
    noseStripHeld = addSprite("noseStripHeld", "panal_mask_nose.png", kParkedAtCreation, Scale::Design, 20);
}

void SPA_View::buildFaceMarks() {
    for (int i = 1; i <= kDropCount; ++i) {
        drops[i] =
            addSprite(shell::picture("drops[%d]", i), "drop1.png", kDropPoints[i - 1], Scale::Design, 10);
        drops[i]->setOpacity(0);
    }
    for (int i = 1; i <= kPimpleCount; ++i)
        pimples[i] = addSprite(shell::picture("pimples[%d]", i), "use_pimple.png", kPimplePoints[i - 1],
                               Scale::Design, 10);
    for (int i = 1; i <= kHairCount; ++i) {
        hairsUp[i] = addSprite(shell::picture("hairsUp[%d]", i), "eye_brow_hairup.png", kHairUpPoints[i - 1],
                               Scale::Design, 10);
        hairsDown[i] = addSprite(shell::picture("hairsDown[%d]", i), "eye_brow_hairdown.png",
                                 kHairDownPoints[i - 1], Scale::Design, 10);
    }
}

void SPA_View::buildSpotsAndSensors() {
    toolSensor = addSprite("toolSensor", "use_pimple.png", {10000.0f, 10000.0f}, Scale::Design, 10);
    toolSensor->setScale(kToolSensorScale * sx, kToolSensorScale * sy);
    toolSensor->setOpacity(0);
    for (const Placed& spot : kSliceSpots) {
        this->*spot.member = addSprite(spot.name, spot.picture, {spot.x, spot.y}, Scale::Design, spot.z);
        (this->*spot.member)->setOpacity(0);
    }
    sliceLeft = addSprite("sliceLeft", "use_1_orange.png", {100000.0f, 1000.0f}, Scale::Uniform, 20);
    sliceRight = addSprite("sliceRight", "use_1_orange.png", {10000.0f, 10000.0f}, Scale::Uniform, 20);
    for (const Placed& spot : kEyeSpots) {
        this->*spot.member = addSprite(spot.name, spot.picture, {spot.x, spot.y}, Scale::Design, spot.z);
        (this->*spot.member)->setOpacity(0);
    }
    wetSensor = addSprite("wetSensor", "use_pimple.png", {10000.0f, 10000.0f}, Scale::Design, 10);
    wetSensor->setOpacity(0);
}

void SPA_View::buildParticles() {
    // Both emit for ever; they are switched off by being moved out of sight.
    const Vec2 outOfSight{1000.0f, 10000.0f};
    waterSpray = engine::ParticleSystem::create("Water_Shwer.plist");
    waterSpray->setPosition(outOfSight);
    addChild(waterSpray, 10, "waterSpray");
    steamPuff = engine::ParticleSystem::create("Smoke.plist");
    steamPuff->setPosition(outOfSight);
    addChild(steamPuff, 10, "steamPuff");
}

void SPA_View::buildCanvas() {
    // A view without area gives no canvas (logged by the engine): the masks then stay unseen.
    maskCanvas = engine::RenderTexture::create(int(visibleSize.width), int(visibleSize.height));
    if (maskCanvas) {
        maskCanvas->setPosition(designPoint(512.0f, 384.0f));
        maskCanvas->setBlendFunc(engine::BlendFunc::alphaStraight());
        addChild(maskCanvas, 3, "maskCanvas");
        // The reset of clearTexture, one part a frame over the fade that brings the spa in (the
        // canvas cannot show before the exchange), so that the tap's frame does not carry it: the
        // target made (the driver's allocation), cleared, the room, the face.
        std::vector<std::function<void()>> parts{[this] { maskCanvas->prepareTarget(); },
                                                 [this] { maskCanvas->clear(0.0f, 0.0f, 0.0f, 1.0f); }};
        for (engine::Node* copied : canvasCopies()) {
            parts.push_back([this, copied] {
                maskCanvas->begin();
                maskCanvas->visitInto(copied);
                maskCanvas->end();
            });
        }
        maskCanvas->paintInParts(std::move(parts));
    }

    // Drawn in the scene it lies under the background; it is only ever seen as the canvas stamp.
    eraserBrush = engine::Sprite::create("use_pimple.png");
    eraserBrush->setPosition(100000.0f, 100000.0f);
    eraserBrush->setScale(2.0f * sx, 2.0f * sy);
    eraserBrush->setBlendFunc(engine::BlendFunc::zeroZero());
    addChild(eraserBrush, -1, "eraserBrush");
}

void SPA_View::show(engine::Node* node) const {
    node->setScale(sx, sy);
}

void SPA_View::hide(engine::Node* node) const {
    node->setScale(0.0f);
}

void SPA_View::park(engine::Node* node) const {
    node->setPosition(designPoint(10000.0f, 10000.0f));
}

void SPA_View::showAllPimples() const {
    if (pimplesCleared) return;
    for (int i = 1; i <= kPimpleCount; ++i) show(pimples[i]);
}

bool SPA_View::overlap(const engine::Node* a, const engine::Node* b) {
    return a->boundingBox().intersectsRect(b->boundingBox());
}
