/*
 * Builds a vertical scrolling list of numbered buttons and refits it when part of it lies beyond
 * the screen's top or the container's bottom. buildItemList attaches the list to its parent and
 * fills the caller's buttons and inner size. makeItemsReachable changes that same list in place,
 * but only if allItemsReachable finds an item out of reach. Item numbers are 1-based throughout:
 * button n sits at index n - 1 of the caller's span.
 */
#include "src/shell/ItemList.h"

#include <algorithm>

#include "src/shell/Screen.h"

namespace shell {

namespace {

// Rounding slack when comparing edges computed from scaled sizes, in points.
constexpr float kEdgeSlack = 0.01f;

struct ChildSpan {
    float bottom = 0.0f;  // lowest child edge, inner-container y
    float top = 0.0f;     // highest child edge
};

// The first child sets both edges, so the zero defaults never mix into the result. An empty
// container gives 0 and 0, which leads to no lift in makeItemsReachable.
ChildSpan childSpan(const engine::Node* container) {
    ChildSpan span;
    bool first = true;
    for (const engine::Node* child : container->children()) {
        engine::Rect box = child->boundingBox();
        span.bottom = first ? box.minY() : std::min(span.bottom, box.minY());
        span.top = first ? box.maxY() : std::max(span.top, box.maxY());
        first = false;
    }
    return span;
}

}  // namespace

engine::ui::ScrollView* buildItemList(engine::Node* parent, const ItemListLayout& layout,
                                      std::span<engine::ui::Button*> buttons,
                                      const engine::ui::Button::Callback& picker, engine::Size& innerSize) {
    engine::ui::ScrollView* list = engine::ui::ScrollView::create();
    list->setName(layout.name);
    list->setContentSize(layout.viewSize);
    list->setPosition(layout.parkedCorner);
    list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    list->setBounceEnabled(true);
    list->setTouchEnabled(true);
    innerSize = engine::Size(layout.viewSize.width * 2.0f, layout.viewSize.height * 2.0f);
    list->setInnerContainerSize(innerSize);
    parent->addChild(list, layout.z, layout.name);

    // The shorter of the two spans sets the number of buttons; entries of `buttons` past it are
    // left as the caller had them.
    size_t count = std::min(buttons.size(), layout.offsets.size());
    for (size_t i = 0; i < count; ++i) {
        int n = static_cast<int>(i) + 1;
        engine::ui::Button* button = engine::ui::Button::create(picture(layout.picture, n), "", "");
        button->setTouchEnabled(true);
        list->addChild(button, layout.buttonZ, layout.buttonName + "[" + std::to_string(n) + "]");
        button->addTouchEventListener(picker);
        buttons[i] = button;
    }
    for (size_t i = 0; i < count; ++i) {
        // Offsets count from the container's half height: with a view 400 high the container is
        // 800, so an offset of 100 puts the button at y 500.
        buttons[i]->setPosition(layout.buttonX, innerSize.height / 2.0f + layout.offsets[i]);
    }
    return list;
}

bool allItemsReachable(const engine::ui::ScrollView* list, float shownBottom, float screenHeight) {
    float viewHeight = list->contentSize().height;
    float innerHeight = list->innerContainerSize().height;
    // The part of the window on screen, from the window's bottom edge.
    float onScreen = std::min(viewHeight, screenHeight - shownBottom);
    // Scrolling shows inner heights [o, o + onScreen] on screen for o from 0 to inner - view height.
    float highestShown = innerHeight - viewHeight + onScreen;
    // For example, with a view of 400, an inner height of 800, shownBottom 300 and a screen of
    // 640, onScreen is 340 and highestShown is 740, so an item whose top is at 760 fails. An item
    // taller than onScreen fails too, as no scroll position shows it whole.
    for (const engine::Node* child : list->innerContainer()->children()) {
        engine::Rect box = child->boundingBox();
        if (box.minY() < -kEdgeSlack || box.maxY() > highestShown + kEdgeSlack) return false;
        if (box.size.height > onScreen + kEdgeSlack) return false;
    }
    return true;
}

// Returns the inner size now in force, which may differ from the one buildItemList gave. A list
// that already passes the check is left untouched.
engine::Size makeItemsReachable(engine::ui::ScrollView* list, float shownBottom, float screenHeight) {
    if (allItemsReachable(list, shownBottom, screenHeight)) return list->innerContainerSize();

    engine::Node* container = list->innerContainer();
    engine::Size view = list->contentSize();
    engine::Size inner = list->innerContainerSize();
    float roomBelowTop = screenHeight - shownBottom;
    if (view.height > roomBelowTop && view.height > 0.0f) {
        // The window ends at the screen's top; the container keeps its proportion to the window (as
        // built, twice as tall) and the items their offsets from its half height.
        float shortenedInner = inner.height * roomBelowTop / view.height;
        // Half the change in height keeps each offset from the half height. With a view of 400, an
        // inner height of 800 and room for 340, the container becomes 680 and the shift is -60: an
        // item at 500, 100 above the old middle, moves to 440, 100 above the new one.
        float shift = (shortenedInner - inner.height) / 2.0f;
        for (engine::Node* child : container->children()) {
            child->setPosition(child->position().x, child->position().y + shift);
        }
        view.height = roomBelowTop;
        inner.height = shortenedInner;
        list->setContentSize(view);
    }

    // Measured after the shift above, which can itself push the lowest item below 0. All children
    // rise by the same lift, so their spacing stays: a bottom edge at -20 lifts every one by 20.
    ChildSpan span = childSpan(container);
    float lift = std::max(0.0f, -span.bottom);
    if (lift > 0.0f) {
        for (engine::Node* child : container->children()) {
            child->setPosition(child->position().x, child->position().y + lift);
        }
    }
    // The span was taken before the lift, so the lift is added to its top. With an inner height of
    // 680, a top of 690 and a lift of 20, the container grows to 710; it never ends up shorter
    // than the window.
    inner.height = std::max({inner.height, span.top + lift, view.height});
    list->setInnerContainerSize(inner);
    return inner;
}

void forEachTappedItem(const engine::Ref* sender, std::span<engine::ui::Button* const> buttons,
                       const std::function<void(int n)>& apply) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Null entries are skipped, so a span that was only partly filled can be passed.
        if (buttons[i] && buttons[i]->referenceCount() == sender->referenceCount()) {
            apply(static_cast<int>(i) + 1);
        }
    }
}

int firstTappedItem(const engine::Ref* sender, std::span<engine::ui::Button* const> buttons) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] && buttons[i]->referenceCount() == sender->referenceCount()) {
            return static_cast<int>(i) + 1;
        }
    }
    // Item numbers start at 1, which leaves 0 free to mean that no button matched.
    return 0;
}

}  // namespace shell
