#pragma once
// Vertical item lists: a scroll view of item buttons bound to one picker, as the dress-up and
// make-up rooms show them beside their tab column; the mend that keeps every item of a list
// reachable on short screens; and the picker's lookup of the tapped button.
//
// Units: view sizes and button positions are unscaled screen points; button n's centre lies at
// (buttonX, half the inner height + offsets[n - 1]) in inner-container coordinates. Buttons take
// the size of their picture and are not scaled. Everything built here is owned by the scene graph.

#include <functional>
#include <span>
#include <string>

#include "engine/Engine.h"

namespace shell {

// What one list is made of.
struct ItemListLayout {
    std::string name;                // the scroll view's node name, e.g. "dressScroll"
    std::string buttonName;          // the buttons' node name stem: "dressButtons" -> "dressButtons[n]"
    const char* picture = nullptr;   // printf pattern of button n's picture, e.g. "Side_Panal1_Dress_%d.png"
    std::span<const float> offsets;  // one per button, from half the inner height; button n uses [n - 1]
    engine::Size viewSize;           // the window, screen points
    engine::Vec2 parkedCorner;       // the view's lower left corner at creation, screen points
    int z = 25;                      // of the view, in its parent
    int buttonZ = 20;                // of each button, in the inner container
    float buttonX = 100.0f;          // button centres, inner-container x
};

// Builds a list and adds it to `parent`: a vertical scroll view of layout.viewSize, bounce and touch
// on, parked at layout.parkedCorner, with an inner container twice the view size (stored in
// `innerSize`); then button n = 1..offsets.size() from the picture pattern (touch on, empty pressed
// and disabled pictures) with `picker` as its callback, into buttons[n - 1]; then the buttons placed.
// `buttons` must hold offsets.size() pointers. Returns the view (owned by `parent`).
engine::ui::ScrollView* buildItemList(engine::Node* parent, const ItemListLayout& layout,
                                      std::span<engine::ui::Button*> buttons,
                                      const engine::ui::Button::Callback& picker, engine::Size& innerSize);

// Whether every child of the list's inner container can be scrolled fully into the part of the
// window that lies on screen, when the view's lower left corner is at height `shownBottom` (screen
// points) on a screen `screenHeight` points tall.
bool allItemsReachable(const engine::ui::ScrollView* list, float shownBottom, float screenHeight);

// The reachable-items mend, applied only when allItemsReachable() is false (otherwise nothing
// changes): a window that would reach past the screen's top ends there, its inner container keeping
// its proportion to the window and the children their offsets from the container's half height;
// then, where children lie outside the container, it grows just enough to hold them all (children
// below its bottom are all lifted by the same amount), keeping the distances between them. Returns
// the inner-container size now set (store it in `innerSize`).
engine::Size makeItemsReachable(engine::ui::ScrollView* list, float shownBottom, float screenHeight);

// The picker's lookup: calls `apply(n)` for every button n (1-based, in list order, without
// stopping at the first) whose reference count equals the sender's. While the engine runs a
// button's callback it holds one extra reference on the tapped button, so only it matches.
void forEachTappedItem(const engine::Ref* sender, std::span<engine::ui::Button* const> buttons,
                       const std::function<void(int n)>& apply);

// The first button n (1-based) whose reference count equals the sender's, or 0 if none does
// (for a bar where only one entry is handled, such as the make-up room's category bar).
int firstTappedItem(const engine::Ref* sender, std::span<engine::ui::Button* const> buttons);

}  // namespace shell
