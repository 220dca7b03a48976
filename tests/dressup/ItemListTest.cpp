// Item lists on their own: the builder's layout, the reachable-items mend (applied only where some
// item could not be scrolled fully into the on-screen part of the window), and the picker's lookup
// of the tapped button by reference count.

#include <array>
#include <vector>

#include "src/shell/ItemList.h"
#include "tests/dressup/ScreenTest.h"

namespace dressup_test {
namespace {

class ItemListTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        bootGame();
        parent = engine::Node::create();
        engine::Director::instance().runningScene()->addChild(parent);
    }
    // A bare list of `viewHeight`, inner container twice as tall, with items of `itemHeight` whose
    // centres lie at half the inner height plus `offsets`.
    engine::ui::ScrollView* bareList(float viewHeight, std::vector<float> offsets, float itemHeight) {
        engine::ui::ScrollView* list = engine::ui::ScrollView::create();
        list->setContentSize({150.0f, viewHeight});
        list->setInnerContainerSize({300.0f, 2.0f * viewHeight});
        for (float offset : offsets) {
            engine::Node* item = engine::Node::create();
            item->setContentSize({80.0f, itemHeight});
            item->setPosition(100.0f, viewHeight + offset);
            list->addChild(item, 20, "item");
        }
        parent->addChild(list);
        return list;
    }
    static std::vector<float> centres(const engine::ui::ScrollView* list) {
        std::vector<float> ys;
        for (const engine::Node* item : list->innerContainer()->children()) ys.push_back(item->position().y);
        return ys;
    }
    engine::Node* parent = nullptr;
};

const std::vector<float> kTenOffsets = {980.0f, 850.0f, 720.0f, 600.0f, 480.0f,
                                        350.0f, 240.0f, 130.0f, 0.0f,   -120.0f};

TEST_F(ItemListTest, BuildsTheViewParkedWithButtonsFromHalfTheInnerHeight) {
    const std::array<float, 3> offsets = {980.0f, 0.0f, -120.0f};
    std::array<engine::ui::Button*, 3> buttons{};
    shell::ItemListLayout layout;
    layout.name = "bagScroll";
    layout.buttonName = "bagButtons";
    layout.picture = "Side_Panal1_Bag_%d.png";
    layout.offsets = offsets;
    layout.viewSize = {150.0f, 691.2f};
    layout.parkedCorner = {120.0f, 200000.0f};
    engine::Size innerSize;
    engine::ui::ScrollView* list = shell::buildItemList(parent, layout, buttons, {}, innerSize);
    EXPECT_EQ(list->name(), "bagScroll");
    EXPECT_EQ(list->localZOrder(), 25);
    EXPECT_EQ(list->position(), engine::Vec2(120.0f, 200000.0f));
    EXPECT_FLOAT_EQ(list->contentSize().height, 691.2f);
    EXPECT_FLOAT_EQ(innerSize.width, 300.0f);
    EXPECT_FLOAT_EQ(innerSize.height, 1382.4f);
    EXPECT_EQ(list->innerContainerSize(), innerSize);
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_TRUE(list->isTouchEnabled());
    EXPECT_EQ(buttons[0]->name(), "bagButtons[1]");
    EXPECT_EQ(buttons[2]->name(), "bagButtons[3]");
    EXPECT_EQ(buttons[0]->parent(), list->innerContainer());
    EXPECT_EQ(buttons[0]->localZOrder(), 20);
    EXPECT_FLOAT_EQ(buttons[0]->position().x, 100.0f);
    EXPECT_FLOAT_EQ(buttons[0]->position().y, 1671.2f);
    EXPECT_FLOAT_EQ(buttons[2]->position().y, 571.2f);
}

struct MendCase {
    const char* what;
    float viewHeight;
    float screenHeight;
    float shownBottom;
    std::vector<float> offsets;
    bool reachable;    // before the mend
    float mendedView;  // after it
    float mendedInner;
    float lift;  // by which every item rises
};

TEST_F(ItemListTest, TheMendGrowsOnlyWhatKeepsItemsOutOfReach) {
    const float h = 100.0f;  // item height
    const MendCase cases[] = {
        // A ten-item list on a 768 screen: items 1 to 3 lie above the inner container's top.
        {"ten items, 768", 691.2f, 768.0f, 30.0f, kTenOffsets, false, 691.2f, 691.2f + 980.0f + h / 2.0f,
         0.0f},
        // The same list on 1536: everything can be reached, nothing changes.
        {"ten items, 1536", 1382.4f, 1536.0f, 60.0f, kTenOffsets, true, 1382.4f, 2764.8f, 0.0f},
        // A window twice the screen tall keeps its top items above the screen: it ends at the top,
        // its container (twice the window) and items follow, and the container grows to hold them.
        {"tall window, 768", 1536.0f, 768.0f, 30.0f, {800.0f, -1150.0f}, false, 738.0f, 2050.0f, -336.0f},
        // Items below the inner container's bottom are all lifted by the same amount.
        {"low items", 400.0f, 768.0f, 30.0f, {0.0f, -420.0f, -450.0f}, false, 400.0f, 800.0f, 100.0f},
    };
    for (const MendCase& c : cases) {
        engine::ui::ScrollView* list = bareList(c.viewHeight, c.offsets, h);
        std::vector<float> before = centres(list);
        EXPECT_EQ(shell::allItemsReachable(list, c.shownBottom, c.screenHeight), c.reachable) << c.what;
        engine::Size inner = shell::makeItemsReachable(list, c.shownBottom, c.screenHeight);
        EXPECT_FLOAT_EQ(list->contentSize().height, c.mendedView) << c.what;
        EXPECT_FLOAT_EQ(inner.height, c.mendedInner) << c.what;
        EXPECT_EQ(list->innerContainerSize(), inner) << c.what;
        std::vector<float> after = centres(list);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) EXPECT_FLOAT_EQ(after[i], before[i] + c.lift) << c.what;
        EXPECT_TRUE(shell::allItemsReachable(list, c.shownBottom, c.screenHeight)) << c.what;
    }
}

TEST_F(ItemListTest, TheLookupFindsEveryButtonCountingAsTheSenderInListOrder) {
    std::array<engine::ui::Button*, 5> buttons{};
    for (engine::ui::Button*& button : buttons) {
        button = engine::ui::Button::create("Side_Panal1_Bag_1.png");
        parent->addChild(button);
    }
    auto found = [&](const engine::Ref* sender) {
        std::vector<int> numbers;
        shell::forEachTappedItem(sender, buttons, [&](int n) { numbers.push_back(n); });
        return numbers;
    };
    // Held once more, as the engine holds a button during its callback.
    buttons[2]->retain();
    EXPECT_EQ(found(buttons[2]), std::vector<int>{3});
    EXPECT_EQ(shell::firstTappedItem(buttons[2], buttons), 3);
    // Two buttons counting alike are both applied, in list order; the bar's lookup takes the first.
    buttons[4]->retain();
    EXPECT_EQ(found(buttons[4]), (std::vector<int>{3, 5}));
    EXPECT_EQ(shell::firstTappedItem(buttons[4], buttons), 3);
    buttons[2]->release();
    buttons[4]->release();
    // A sender that is none of them and counts differently matches nothing.
    engine::Node* stranger = engine::Node::create();
    parent->addChild(stranger);
    stranger->retain();
    EXPECT_TRUE(found(stranger).empty());
    EXPECT_EQ(shell::firstTappedItem(stranger, buttons), 0);
    stranger->release();
}

}  // namespace
}  // namespace dressup_test
