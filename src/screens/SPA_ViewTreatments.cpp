// The spa's mask cycle: brush a mask on through the canvas, wash it off with the shower, dry the
// drops with the towel; the move handler that drives every held tool, and the lift that puts the
// tool away and stops all sound effects.

#include "src/screens/SPA_View.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/RenderTexture.h"
#include "src/screens/SPA_ViewTables.h"
#include "src/shell/CanvasRedraw.h"
#include "src/shell/GameState.h"

using engine::Vec2;

namespace {

constexpr Vec2 kBrushTip{60.0f, 40.0f};  // design units, right of and above the finger
constexpr float kSprayAbove = 100.0f;    // screen points: the water falls from above the finger
constexpr int kWashStep = 3;             // opacity per wash step, for masks and drops
constexpr int kDropNearlyWet = 244;      // above this a drop is set fully opaque
constexpr Vec2 kSprayOutOfSight{50000.0f, 5000.0f};
constexpr Vec2 kSteamOutOfSight{10000.0f, 100000.0f};
constexpr Vec2 kEyeBallsHome{518.0f, 296.0f};  // design point

// Tools 1 to 9 come in threes per mask: brush, shower, towel.
bool isMaskTool(int tool) {
    return tool >= SPA_View::kOrangeBrush && tool <= SPA_View::kPurpleTowel;
}
bool isBrush(int tool) {
    return isMaskTool(tool) && (tool - 1) % 3 == 0;
}
bool isShower(int tool) {
    return isMaskTool(tool) && (tool - 1) % 3 == 1;
}
bool isTowel(int tool) {
    return isMaskTool(tool) && (tool - 1) % 3 == 2;
}

// The treatment sounds loop for one drag, and like every effect only while sound is on.
void startLoop(const char* file) {
    if (MUSIC == 1) engine::Audio::instance().playEffect(file, true, 1.0f, 0.0f, 1.0f);
}

}  // namespace

void SPA_View::onTouchMoved(engine::Touch* touch) {
    Vec2 at = touch->location;
    if (isBrush(activeTool)) {
        moveBrush(activeTool, *touch);
    } else if (isShower(activeTool)) {
        moveShower(activeTool, at);
    } else if (isTowel(activeTool)) {
        moveTowel(activeTool, at);
    } else {
        switch (activeTool) {
            case kSlice:
                moveSlices(at);
                break;
            case kRemover:
                moveRemover(at);
                break;
            case kTweezers:
                moveTweezers(at);
                break;
            case kSteamer:
                moveSteamer(at);
                break;
            case kDarkCircleTool:
                moveDarkCircleTool(at);
                break;
            case kNoseStrip:
                moveNoseStrip(at);
                break;
            default:
                break;
        }
    }
    logTouchMove(touch);
}

void SPA_View::onTouchEnded(engine::Touch* touch) {
    eyeBallsSprite->setPosition(designPoint(kEyeBallsHome.x, kEyeBallsHome.y));
    putToolAway();
}

// A cancelled touch leaves the tool in hand and every picture as it is, so the next drag goes on
// with it; only the treatment loop is silenced (no finger is down any more), and the sound flags
// are reset so that the next drag can start its loop again.
void SPA_View::onTouchCancelled(engine::Touch* touch) {
    engine::Audio::instance().stopAllEffects();
    scrubSoundOn = showerSoundOn = false;
    towelSoundArmed = true;
}

// A finger still dragging when the screen is replaced never lifts here (no touch reaches a screen
// during the fade), so its treatment loop would play on over the next screen. Only a loop that no
// lift or cancel has stopped yet is silenced: leaving after the fingers have lifted stops nothing.
void SPA_View::onExit() {
    shell::ActivityScreen::onExit();
    if (scrubSoundOn || showerSoundOn || !towelSoundArmed) engine::Audio::instance().stopAllEffects();
}

void SPA_View::putToolAway() {
    if (!spa::findTool(activeTool)) return;  // no tool, or a slice: it stays in hand where it was left
    if (isMaskTool(activeTool)) {
        scrubSoundOn = showerSoundOn = false;
        towelSoundArmed = true;
    }
    returnToolToPanel();
    engine::Audio::instance().stopAllEffects();
}

void SPA_View::returnToolToPanel() {
    const spa::ToolEntry* entry = spa::findTool(activeTool);
    if (!entry) return;
    // The nose strip's icon never went; an icon of a page turned away meanwhile waits for its page.
    if (activeTool != kNoseStrip && entry->page == panelPage) show(this->*entry->icon);
    park(this->*entry->held);
    if (isShower(activeTool)) waterSpray->setPosition(kSprayOutOfSight);
    if (activeTool == kSteamer) steamPuff->setPosition(kSteamOutOfSight);
    activeTool = kNoTool;
}

engine::Sprite* SPA_View::maskOf(int tool) const {
    engine::Sprite* const masks[] = {orangeMask, pinkMask, purpleMask};
    return masks[(tool - kOrangeBrush) / 3];
}

engine::Sprite* SPA_View::heldOf(int tool) const {
    return this->*spa::findTool(tool)->held;
}

// Only the eraser lowers the canvas's alpha, and the room and the face never move: the canvas is
// whole again once the box its stamps opened since the last reset (the hole the Renderer keeps,
// Texture::cover) is cleared and redrawn, and nothing is drawn when no stamp went in since.
void SPA_View::clearTexture() {
    if (!maskCanvas) return;
    maskCanvas->finishParts();  // the reset painted over the fade, if a part is left
    const engine::TargetCover& cover = maskCanvas->texture()->cover;
    shell::redrawCanvas(*maskCanvas, !cover.opaque, cover.hole, engine::Color4F{0.0f, 0.0f, 0.0f, 1.0f},
                        [this] {
                            for (engine::Node* copied : canvasCopies()) maskCanvas->visitInto(copied);
                        });
}

void SPA_View::drawTexture() {
    if (!maskCanvas) return;
    engine::Renderer& renderer = engine::Director::instance().renderer();
    renderer.flush();
    for (engine::Sprite* mask : {orangeMask, pinkMask, purpleMask}) mask->setLocalZOrder(2);
    maskCanvas->begin();
    // Zero/zero blending with only alpha open: the canvas turns transparent under the whole
    // rectangle of the eraser and keeps its colours.
    renderer.setColorMask(false, false, false, true);
    if (eraserStamps.empty()) {
        maskCanvas->visitInto(eraserBrush);
    } else {
        Vec2 standing = eraserBrush->position();
        for (Vec2 centre : eraserStamps) {
            eraserBrush->setPosition(centre);
            maskCanvas->visitInto(eraserBrush);
        }
        eraserBrush->setPosition(standing);
    }
    renderer.setColorMask(true, true, true, true);
    maskCanvas->end();
}

void SPA_View::moveBrush(int tool, const engine::Touch& moved) {
    Vec2 touch = moved.location;
    engine::Sprite* mask = maskOf(tool);
    heldOf(tool)->setPosition(touch);
    mask->setVisible(true);
    mask->setOpacity(255);

    // The stroke follows each finger on every move, so its next stamps start where it last was.
    Vec2 tip{kBrushTip.x * sx, kBrushTip.y * sy};
    engine::Size eraserSize = eraserBrush->boundingBox().size;
    engine::Rect reach = shell::paintReach(
        visibleSize, std::max(eraserSize.width, eraserSize.height) + std::fabs(tip.x) + std::fabs(tip.y));
    const std::vector<Vec2>& fingerStamps = brushStroke.moveTo(moved, shell::stampSpacing(eraserSize), reach);
    if (!hits(mask, touch)) return;
    if (MUSIC == 1 && !scrubSoundOn) {
        scrubSoundOn = true;
        startLoop("Scrubber.mp3");
    }
    eraserStamps.clear();
    for (Vec2 finger : fingerStamps) eraserStamps.push_back(finger + tip);
    eraserBrush->setPosition(touch + tip);
    drawTexture();
    // Under the mask the pimples vanish wherever the eraser went.
    engine::Size eraser = eraserBrush->boundingBox().size;
    for (Vec2 centre : eraserStamps) {
        engine::Rect stamp(centre.x - eraser.width / 2.0f, centre.y - eraser.height / 2.0f, eraser.width,
                           eraser.height);
        for (int i = 1; i <= kPimpleCount; ++i)
            if (pimples[i]->boundingBox().intersectsRect(stamp)) hide(pimples[i]);
    }
}

void SPA_View::moveShower(int tool, Vec2 touch) {
    heldOf(tool)->setPosition(touch);
    wetSensor->setPosition(touch);
    waterSpray->setPosition({touch.x, touch.y + kSprayAbove});
    if (MUSIC == 1 && !showerSoundOn) {
        showerSoundOn = true;
        startLoop("Shower.mp3");
    }
    Water_Shawer_Method();
}

void SPA_View::Water_Shawer_Method() {
    for (int i = 1; i <= kDropCount; ++i) {
        if (!overlap(drops[i], wetSensor)) continue;
        int opacity = drops[i]->opacity();
        drops[i]->setOpacity(opacity > kDropNearlyWet ? 255 : opacity + kWashStep);
    }
    // One mask at a time, orange first: the next starts once the first is washed away.
    for (engine::Sprite* mask : {orangeMask, pinkMask, purpleMask}) {
        if (!mask->isVisible()) continue;
        if (mask->opacity() > 0) {
            mask->setOpacity(mask->opacity() - kWashStep);
        } else {
            mask->setVisible(false);
            faceDirtSprite->setOpacity(0);
            showAllPimples();
        }
        break;
    }
    if (pimplesCleared) return;
    for (int i = 1; i <= kPimpleCount; ++i)
        if (overlap(pimples[i], wetSensor)) show(pimples[i]);
}

void SPA_View::moveTowel(int tool, Vec2 touch) {
    heldOf(tool)->setPosition(touch);
    wetSensor->setPosition(touch);
    if (MUSIC == 1 && towelSoundArmed) {
        towelSoundArmed = false;
        startLoop("towel rub.mp3");
    }
    for (int i = 1; i <= kDropCount; ++i)
        if (overlap(drops[i], wetSensor)) drops[i]->setOpacity(0);
}
