// The make-up room's own touches: the lenses glance towards each new touch, the settings overlay
// runs, a touch down takes up the tool of a cosmetic whose colour was just picked (rebuilding the
// cover for it), moves make the tool follow the finger and uncover the colour under its tip, and
// the lift puts the tool away. Every handler tests the tools in one fixed priority order.
//
// Painting leaves no gaps however fast the finger goes: each move stamps along the segment from
// the painting finger's previous position (strokeStart) to where it is now (strokeEnd), at most
// half the brush's shorter side apart, all in one draw into the canvas.

#include "src/screens/MakeUp_View.h"

#include <algorithm>
#include <cmath>

#include "src/shell/GameState.h"
#include "src/shell/PaintStroke.h"

using engine::Vec2;

namespace {

constexpr Vec2 kPickUpPoint{168.0f, 546.0f};  // design point where a taken-up tool first shows
constexpr Vec2 kLensHome{700.0f, 288.0f};     // design point of the lenses at rest
constexpr float kGlanceFactor = 0.005f;       // of the touch's screen position
constexpr float kGlanceSplitX = 512.0f;       // screen points: right of it the lenses glance up-right

}  // namespace

std::array<MakeUp_View::PaintTool, MakeUp_View::kToolCount> MakeUp_View::paintTools() {
    return {{
        {&blushChosen,
         &blushToolActive,
         blushTool,
         &MakeUp_View::clearTexture_Blush,
         &SELECTED_BLUSH,
         &blushLayers,
         {40.0f, 30.0f},
         {11000.0f, 1000.0f},
         blushToolIcon,
         1},
        {&eyebrowChosen,
         &eyebrowToolActive,
         eyebrowTool,
         &MakeUp_View::clearTexture_Eyebro,
         &SELECTED_EYEBRO,
         &eyebrowLayers,
         {30.0f, 90.0f},
         {100000.0f, 10000.0f},
         eyebrowToolIcon,
         4},
        {&eyeshadowChosen,
         &eyeshadowToolActive,
         eyeshadowTool,
         &MakeUp_View::clearTexture_Eyeshadow,
         &SELECTED_EYESHADOW,
         &eyeshadowLayers,
         {10.0f, 40.0f},
         {10000.0f, 10000.0f},
         eyeshadowToolIcon,
         3},
        {&lipsChosen,
         &lipsToolActive,
         lipsTool,
         &MakeUp_View::clearTexture_Lips,
         &SELECTED_LIPS,
         &lipsLayers,
         {10.0f, 60.0f},
         {10000.0f, 10000.0f},
         lipsToolIcon,
         6},
        {&mascaraChosen,
         &mascaraToolActive,
         mascaraTool,
         &MakeUp_View::clearTexture_Maskara,
         &SELECTED_MASKARA,
         &mascaraLayers,
         {30.0f, 80.0f},
         {100000.0f, 100000.0f},
         mascaraToolIcon,
         5},
    }};
}

bool MakeUp_View::onTouchBegan(engine::Touch* touch) {
    Vec2 at = touch->location;
    Vec2 glance = at * kGlanceFactor;
    eyeBallSprite->setPosition(at.x >= kGlanceSplitX ? eyeBallSprite->position() + glance
                                                     : eyeBallSprite->position() - glance);

    settingsTouchBegan(at);

    for (PaintTool& t : paintTools()) {
        if (!*t.chosen) continue;
        *t.chosen = false;
        t.tool->setPosition(designPoint(kPickUpPoint.x, kPickUpPoint.y));
        (this->*t.rebuild)();
        *t.active = true;
        keepWhatOneTapReaches();
        break;
    }

    // A finger's first move paints from where it went down.
    stroke.begin(*touch);
    return true;
}

void MakeUp_View::onTouchMoved(engine::Touch* touch) {
    for (PaintTool& t : paintTools()) {
        if (!*t.active) continue;
        Vec2 at = touch->location;
        t.tool->setPosition(at);

        int colour = *t.colour;
        if (colour >= 1 && colour <= kColourCount) {
            for (int n = 1; n <= kColourCount; ++n) (*t.layers)[n]->setVisible(n == colour);
        }

        // Each finger paints from its own last position, so no stripe is drawn between two.
        Vec2 tip(t.tipOffset.x * sx, t.tipOffset.y * sy);
        engine::Size brushSize = brush->boundingBox().size;
        engine::Rect reach = shell::paintReach(
            visibleSize, std::max(brushSize.width, brushSize.height) + std::fabs(tip.x) + std::fabs(tip.y));
        brushStamps.clear();
        for (Vec2 centre : stroke.moveTo(*touch, shell::stampSpacing(brushSize), reach))
            brushStamps.push_back(centre + tip);
        drawTexture();
        break;
    }
    logTouchMove(touch);
}

void MakeUp_View::onTouchEnded(engine::Touch* touch) {
    eyeBallSprite->setPosition(designPoint(kLensHome.x, kLensHome.y));
    for (PaintTool& t : paintTools()) {
        if (!*t.active) continue;
        *t.active = false;
        t.tool->setPosition(designPoint(t.parking.x, t.parking.y));
        t.icon->setVisible(true);
        keepWhatOneTapReaches();
        break;
    }
}

// A cancelled touch leaves everything as it is: the lenses where they glanced, a tool in the finger.
