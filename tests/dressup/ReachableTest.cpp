// Every item of every list of the dress-up room can be scrolled fully into view and picked by a
// drag and a tap, on a short, a wide and a large screen; where the game's layout already allows
// that (2048 x 1536) it is left exactly as it is.

#include <cstdint>
#include <string>

#include "src/screens/DressUp_View.h"
#include "src/shell/GameState.h"
#include "tests/dressup/ScreenTest.h"

namespace dressup_test {
namespace {

// The parameter is the visible size the room is booted at.
class ReachableTest : public ScreenTest, public ::testing::WithParamInterface<engine::Size> {};

// One list of the room, described by pointers to members so that the table does not depend on a
// particular view; `chosen` points at the shared choice that a pick writes.
struct Category {
    engine::Sprite* DressUp_View::*tab;
    engine::ui::ScrollView* DressUp_View::*list;
    int count;
    const char* worn;  // printf pattern of the worn picture
    std::int32_t* chosen;
    engine::Sprite* DressUp_View::*wornSprite;
};

// The numbers follow the order of the rows in the test's table, with shoes as the default, so a
// row added or moved there has to be matched here. Items count from 1.
engine::ui::Button* buttonOf(DressUp_View* view, int category, int n) {
    switch (category) {
        case 0:
            return view->bagButtons[n];
        case 1:
            return view->braceletButtons[n];
        case 2:
            return view->dressButtons[n];
        case 3:
            return view->necklaceButtons[n];
        default:
            return view->shoesButtons[n];
    }
}

TEST_P(ReachableTest, EveryItemCanBeScrolledIntoViewAndPicked) {
    DressUp_View* view = boot<DressUp_View>(GetParam());
    ASSERT_NE(view, nullptr);
    const Category categories[] = {
        {&DressUp_View::bagTab, &DressUp_View::bagScroll, 10, "Use_Bag_%d.png", &SELECTED_BAG,
         &DressUp_View::bagSprite},
        {&DressUp_View::braceletTab, &DressUp_View::braceletScroll, 10, "Use_Breslat_%d.png",
         &SELECTED_BRESLATE, &DressUp_View::braceletSprite},
        {&DressUp_View::dressTab, &DressUp_View::dressScroll, 12, "Use_Dress_%d.png", &SELECTED_DRESS,
         &DressUp_View::dressSprite},
        {&DressUp_View::necklaceTab, &DressUp_View::necklaceScroll, 10, "Use_Nack_%d.png", &SELECTED_NECK,
         &DressUp_View::necklaceSprite},
        {&DressUp_View::shoesTab, &DressUp_View::shoesScroll, 10, "Use_Shoes_%d.png", &SELECTED_SHOES,
         &DressUp_View::shoesSprite},
    };
    for (int c = 0; c < 5; ++c) {
        const Category& category = categories[c];
        // The tab comes first, since it brings up the list that is then dragged.
        tapNode(view->*category.tab);
        // Every other item first, then back up for the rest, so that both directions are dragged.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < category.count; ++i) {
                // The first pass counts up and the second down. With 10 items the first takes 1,
                // 3, 5, 7, 9 and the second 10, 8, 6, 4, 2.
                int n = pass == 0 ? 1 + i : category.count - i;
                // Keeps odd numbers in the first pass and even ones in the second, so each item is
                // picked exactly once.
                if ((n % 2 == 1) != (pass == 0)) continue;
                engine::ui::Button* button = buttonOf(view, c, n);
                // Ends the test at the first item that cannot be reached, because a tap on it
                // would land outside the list's window.
                ASSERT_TRUE(scrollIntoView(view->*category.list, button))
                    << (view->*category.list)->name() << " item " << n;
                tapNode(button);
                // Checks the shared choice and then the picture on the girl, as either could
                // change without the other.
                EXPECT_EQ(*category.chosen, n) << (view->*category.list)->name() << " item " << n;
                EXPECT_EQ((view->*category.wornSprite)->pictureName(), shell::picture(category.worn, n));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ReachableTest,
                         ::testing::Values(engine::Size{1024.0f, 768.0f}, engine::Size{1280.0f, 720.0f},
                                           engine::Size{2048.0f, 1536.0f}),
                         [](const ::testing::TestParamInfo<engine::Size>& size) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, which is why the sizes are cast to whole numbers: 1024x768.
                             return std::to_string(int(size.param.width)) + "x" +
                                    std::to_string(int(size.param.height));
                         });

// These tests each fix their own screen size, so the fixture takes no parameter.
class ListLayoutTest : public ScreenTest {};

TEST_F(ListLayoutTest, OnALargeScreenTheListsKeepTheGameLayoutExactly) {
    DressUp_View* view = boot<DressUp_View>({2048.0f, 1536.0f});
    // Exactly: 0.9 of the visible height is 1382.4, not the float product 0.9f * 1536 = 1382.3999.
    for (engine::ui::ScrollView* list :
         {view->bagScroll, view->braceletScroll, view->necklaceScroll, view->shoesScroll}) {
        EXPECT_EQ(list->contentSize().width, 150.0f);
        EXPECT_EQ(list->contentSize().height, 1382.4f);
        EXPECT_EQ(list->innerContainerSize().width, 300.0f);
        // Twice the window's height: 2 x 1382.4 = 2764.8.
        EXPECT_EQ(list->innerContainerSize().height, 2764.8f);
    }
    // The dress list is twice the screen's height, 2 x 1536 = 3072, and its container twice that
    // again.
    EXPECT_FLOAT_EQ(view->dressScroll->contentSize().height, 3072.0f);
    EXPECT_FLOAT_EQ(view->dressScroll->innerContainerSize().height, 6144.0f);
    // Places are counted from the window's height: bag 1 lies 980 above it, dress 1 lies 800 above
    // and dress 12 lies 1150 below, at 3072 - 1150 = 1922.
    EXPECT_FLOAT_EQ(view->bagButtons[1]->position().y, 1382.4f + 980.0f);
    EXPECT_FLOAT_EQ(view->dressButtons[1]->position().y, 3072.0f + 800.0f);
    EXPECT_FLOAT_EQ(view->dressButtons[12]->position().y, 3072.0f - 1150.0f);
    EXPECT_EQ(view->innerSize.height, 2764.8f);
}

TEST_F(ListLayoutTest, OnAShortScreenTheTallListEndsAtTheTopAndTheOthersGrowToHoldTheirItems) {
    DressUp_View* view = boot<DressUp_View>({1024.0f, 768.0f});
    float buttonHeight = view->bagButtons[1]->contentSize().height;
    // Again 0.9 of the visible height: 0.9 x 768 = 691.2.
    EXPECT_EQ(view->bagScroll->contentSize().height, 691.2f);
    // Bag 1 stays at 691.2 + 980 = 1671.2, above the 1382.4 that twice the window would give. The
    // container therefore grows to that place plus half a button, which is the top edge of the
    // first item.
    EXPECT_FLOAT_EQ(view->bagScroll->innerContainerSize().height, 1671.2f + buttonHeight / 2.0f);
    EXPECT_FLOAT_EQ(view->bagButtons[1]->position().y, 1671.2f);  // positions and steps kept
    EXPECT_FLOAT_EQ(view->bagButtons[10]->position().y, 571.2f);
    // The dress list ends at the screen's top; its container holds the twelve dresses exactly.
    float dressHeight = view->dressButtons[1]->contentSize().height;
    // A list of 738 points that ends at 768 begins 30 points up.
    EXPECT_FLOAT_EQ(view->dressScroll->contentSize().height, 768.0f - 30.0f);
    // The lower edge of the last dress lies on the container's bottom, and the next check puts the
    // upper edge of the first on its top, so no space is left over at either end.
    EXPECT_FLOAT_EQ(view->dressButtons[12]->position().y - dressHeight / 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(view->dressScroll->innerContainerSize().height,
                    view->dressButtons[1]->position().y + dressHeight / 2.0f);
    // The dresses move as one block: the span of 1950 is the same as on the large screen, 3872 -
    // 1922.
    EXPECT_FLOAT_EQ(view->dressButtons[1]->position().y - view->dressButtons[12]->position().y,
                    800.0f + 1150.0f);
    EXPECT_FLOAT_EQ(view->dressButtons[4]->position().y - view->dressButtons[5]->position().y, 170.0f);
    EXPECT_EQ(view->innerSize, view->shoesScroll->innerContainerSize());
}

}  // namespace
}  // namespace dressup_test
