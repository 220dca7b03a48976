// The make-up room's category bar and its eight item pickers. Each acts on the ended touch event
// only and finds the tapped button by its reference count, one above its siblings' while the
// engine runs its callback. Hair, lenses and earrings are worn at once; a cosmetic colour only
// arms its tool, which the next touch on the face takes up.

#include <span>
#include <string>

#include "src/screens/MakeUp_View.h"
#include "src/shell/GameState.h"
#include "src/shell/ItemList.h"

using engine::ui::TouchEventType;

namespace {

constexpr float kListShownX = 140.0f;  // design point of a shown list's lower left corner
// keepItemsReachable measures every list for a lower edge at design y 30 (kShownBottomDesignY in
// MakeUp_View.cpp), so the two values must change together or the end buttons may no longer scroll
// into reach.
constexpr float kListShownY = 30.0f;
constexpr float kListAwayY = 200000.0f;        // far above the screen
constexpr float kBlushListAwayY = 2000000.0f;  // the blush list waits even further up

// Drops the unused index 0, which stays null, so the span holds the ten real buttons and the
// numbers handed back match the 1-based item and picture numbers.
std::span<engine::ui::Button* const> items(const MakeUp_View::ItemButtons& buttons) {
    return std::span<engine::ui::Button* const>(buttons).subspan(1);
}

}  // namespace

void MakeUp_View::Mainscrollviewmethod(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    // The result is 1-based like the category arrays; 0 means no button matched, and the handler
    // then leaves before any sound or change of state.
    int k = shell::firstTappedItem(sender, std::span<engine::ui::Button* const>(categoryButtons).subspan(1));
    if (k == 0) return;

    shell::playEffect("Bottoms.mp3");
    for (int m = 1; m <= kCategoryCount; ++m) categoryMarks[m]->setVisible(m == k);
    // The panel is created far above the screen at design y 2000000. The first category tap brings
    // it in, and later taps set the same point again.
    itemPanel->setPosition(designPoint(173.0f, 383.0f));
    showList(k);
    // Changing category takes every tool out of the finger. The chosen flags are not touched here,
    // so a colour picked earlier stays armed.
    blushToolActive = eyebrowToolActive = eyeshadowToolActive = lipsToolActive = mascaraToolActive = false;
    for (engine::Node* icon :
         {blushToolIcon, eyebrowToolIcon, eyeshadowToolIcon, lipsToolIcon, mascaraToolIcon}) {
        icon->setVisible(true);
    }
    // Comes last because it depends on the shown list and the tool state, both of which have just
    // changed above.
    keepWhatOneTapReaches();
}

// Expects k from 1 to 8. The array must keep the bar's category order, since list m - 1 belongs to
// category m; any other k would park all eight lists.
void MakeUp_View::showList(int k) {
    engine::ui::ScrollView* lists[kCategoryCount] = {blushScroll,   eyeballScroll, eyeshadowScroll,
                                                     eyebrowScroll, mascaraScroll, lipsScroll,
                                                     hairScroll,    earringScroll};
    for (int m = 1; m <= kCategoryCount; ++m) {
        // With k = 3 the eye shadow list goes to y 30, the blush list to 2000000 and the other six
        // to 200000.
        float awayY = lists[m - 1] == blushScroll ? kBlushListAwayY : kListAwayY;
        lists[m - 1]->setPosition(designPoint(kListShownX, m == k ? kListShownY : awayY));
    }
    shownCategory_ = k;
}

// The choice is stored in SELECTED_HAIR at once, while the sprite changes only inside the callback
// given to showPicked. The callback holds its own copy of the file name, so it does not rely on
// the local variable.
void MakeUp_View::Hairscrollviewmethod(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    shell::forEachTappedItem(sender, items(hairButtons), [this](int n) {
        shell::playEffect("Hair.mp3");
        SELECTED_HAIR = n;
        std::string worn = shell::picture("MakeUp_Use_Hair_%d.png", n);
        showPicked({worn}, [this, worn] {
            hairSprite->setVisible(true);
            hairSprite->setPicture(worn);
        });
    });
}

// The lenses lie at z 5, above the canvas at z 3, so a new pair shows without rebuilding the
// cover.
void MakeUp_View::Eyeballscrollviewmethod(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    shell::forEachTappedItem(sender, items(eyeballButtons), [this](int n) {
        shell::playEffect("iball1.mp3");
        SELECTED_EYEBALL = n;
        std::string worn = shell::picture("MakeUp_Use_Eyeball_%d.png", n);
        showPicked({worn}, [this, worn] {
            eyeBallSprite->setVisible(true);
            eyeBallSprite->setPicture(worn);
        });
    });
}

void MakeUp_View::Earringscrollviewmethod(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    shell::forEachTappedItem(sender, items(earringButtons), [this](int n) {
        shell::playEffect("Purse.mp3");
        SELECTED_EARRING = n;
        std::string worn = shell::picture("MakeUp_Use_Earring_%d.png", n);
        showPicked({worn}, [this, worn] {
            // The earring sprite is hidden at creation, so the first pick has to reveal it as well
            // as change its picture.
            earringSprite->setVisible(true);
            earringSprite->setPicture(worn);
        });
    });
}

// No layer is shown here: the pick only records the colour, arms the tool and hides its icon in
// the bar, which the next category tap shows again.
void MakeUp_View::Blushscrollviewmethod(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    shell::forEachTappedItem(sender, items(blushButtons), [this](int n) {
        shell::playEffect("Blush.mp3");
        SELECTED_BLUSH = n;
        blushChosen = true;
        blushToolIcon->setVisible(false);
    });
}

void MakeUp_View::EyeShadowscrollviewmethod(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    shell::forEachTappedItem(sender, items(eyeshadowButtons), [this](int n) {
        shell::playEffect("Eyeshadow.mp3");
        SELECTED_EYESHADOW = n;
        eyeshadowChosen = true;
        eyeshadowToolIcon->setVisible(false);
    });
}

void MakeUp_View::Eyebroscrollviewmethod(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    shell::forEachTappedItem(sender, items(eyebrowButtons), [this](int n) {
        shell::playEffect("eyebrow.mp3");
        SELECTED_EYEBRO = n;
        // A second pick before the tool is taken up only replaces the number: tapping 3 and then 7
        // leaves 7 armed.
        eyebrowChosen = true;
        eyebrowToolIcon->setVisible(false);
    });
}

void MakeUp_View::Lipsscrollviewmethod(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    shell::forEachTappedItem(sender, items(lipsButtons), [this](int n) {
        shell::playEffect("Lips.mp3");
        SELECTED_LIPS = n;
        lipsChosen = true;
        lipsToolIcon->setVisible(false);
    });
}

void MakeUp_View::Maskarascrollviewmethod(engine::Ref* sender, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    shell::forEachTappedItem(sender, items(mascaraButtons), [this](int n) {
        shell::playEffect("iliner.mp3");
        SELECTED_MASKARA = n;
        // The other cosmetics' flags stay as they are, so several tools can be armed together;
        // paintTools() lists them in priority order.
        mascaraChosen = true;
        mascaraToolIcon->setVisible(false);
    });
}
