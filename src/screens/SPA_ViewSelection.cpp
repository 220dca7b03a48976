// The spa's touch down: the eye balls glance towards the finger, the settings overlay runs, the
// panel pages turn by the arrows, and a tool is picked up from the current page.

#include "src/screens/SPA_View.h"

#include "src/screens/SPA_ViewTables.h"

using engine::Vec2;

namespace {

constexpr int kArrowLive = 255;      // an arrow answers only at exactly this opacity
constexpr int kArrowDisabled = 250;  // dimmed a little, still shown
constexpr float kGlance = 0.005f;    // of the touch location, in screen points
constexpr Vec2 kParkedByPageTurn{10000.0f, 100000.0f};

}  // namespace

bool SPA_View::onTouchBegan(engine::Touch* touch) {
    Vec2 at = touch->location;
    nudgeEyeBalls(at);
    settingsTouchBegan(at);
    turnPages(at);
    pickUpTool(at);
    brushStroke.begin(*touch);
    return true;
}

void SPA_View::nudgeEyeBalls(Vec2 touch) {
    float direction = touch.x >= 512.0f ? 1.0f : -1.0f;
    eyeBallsSprite->setPosition(eyeBallsSprite->position() + touch * (direction * kGlance));
}

bool SPA_View::turnPages(Vec2 touch) {
    int toPage;
    if (hits(nextArrow, touch) && nextArrow->opacity() == kArrowLive) {
        toPage = panelPage + 1;
    } else if (hits(prevArrow, touch) && prevArrow->opacity() == kArrowLive) {
        toPage = panelPage - 1;
    } else {
        return false;
    }
    shell::playEffect("Button.mp3");
    turnPage(toPage);
    return true;
}

void SPA_View::turnPage(int toPage) {
    if (toPage < 0 || toPage >= kPageCount) return;
    const spa::PageEntry& leaving = spa::kPages[panelPage];
    for (spa::SpriteMember picture : leaving.pictures)
        if (picture) hide(this->*picture);
    for (spa::SpriteMember held : leaving.held)
        if (held) (this->*held)->setPosition(designPoint(kParkedByPageTurn.x, kParkedByPageTurn.y));
    if (leaving.hiddenOnLeave) hide(this->*leaving.hiddenOnLeave);

    for (spa::SpriteMember picture : spa::kPages[toPage].pictures)
        if (picture) show(this->*picture);
    nextArrow->setOpacity(toPage == kPageCount - 1 ? kArrowDisabled : kArrowLive);
    prevArrow->setOpacity(toPage == 0 ? kArrowDisabled : kArrowLive);
    panelPage = toPage;
}

void SPA_View::pickUpTool(Vec2 touch) {
    for (const spa::ToolEntry& entry : spa::kTools) {
        engine::Sprite* icon = this->*entry.icon;
        if (!hits(icon, touch)) continue;
        // Laid once, the nose strip is used up; its icon stays shown but gives nothing.
        if (entry.tool == kNoseStrip && noseStripDone) continue;
        // A tool another finger still holds goes back first, or it would be stranded on the face.
        returnToolToPanel();
        if (entry.tool != kNoseStrip) {
            if (entry.isBrush) clearTexture();
            hide(icon);
        }
        (this->*entry.held)->setPosition(touch);
        if (entry.tool == kOrangeBrush) showAllPimples();
        activeTool = entry.tool;
        return;
    }
    // The slices are picked up from their invisible spots, one slice in hand at a time.
    if (hits(sliceSpotLeft, touch) && panelPage == 3 && !sliceRightHeld) {
        returnToolToPanel();
        sliceLeft->stopAllActions();  // a slice still sliding off its eye must not pull out of the hand
        sliceLeft->setPosition(touch);
        hide(sliceIconLeft);
        sliceLeftHeld = true;
        activeTool = kSlice;
    } else if (hits(sliceSpotRight, touch) && panelPage == 3 && !sliceLeftHeld) {
        returnToolToPanel();
        sliceRight->stopAllActions();
        sliceRight->setPosition(touch);
        hide(sliceIconRight);
        sliceRightHeld = true;
        activeTool = kSlice;
    }
}
