// Every category and every item can be reached and picked as a child would: scroll the bar or the
// list with a finger until the button is wholly on screen, then tap it; on a short, a wide and a
// tall screen.

#include "src/shell/GameState.h"
#include "tests/makeup/MakeUpStage.h"

namespace makeup_test {
namespace {

class EveryItem : public MakeUpTest, public ::testing::WithParamInterface<engine::Size> {};

TEST_P(EveryItem, CanBeReachedAndPicked) {
    boot(GetParam());
    MakeUp_View* r = room();
    std::int32_t* recorded[] = {&SELECTED_BLUSH,   &SELECTED_EYEBALL, &SELECTED_EYESHADOW, &SELECTED_EYEBRO,
                                &SELECTED_MASKARA, &SELECTED_LIPS,    &SELECTED_HAIR,      &SELECTED_EARRING};
    for (int k = kBlush; k <= kEarring; ++k) {
        tapCategory(k);
        ASSERT_TRUE(r->categoryMarks[size_t(k)]->isVisible()) << "category " << k;
        // Bottom to top and back again, so that both ends of each list are reached by scrolling.
        for (int n : {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}) {
            pickItem(k, n);
            EXPECT_EQ(*recorded[k - 1], n) << "category " << k << " item " << n;
        }
        pickItem(k, 10);
        EXPECT_EQ(*recorded[k - 1], 10) << "category " << k;
    }
    EXPECT_EQ(r->hairSprite->pictureName(), "MakeUp_Use_Hair_10.png");
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryItem,
                         ::testing::Values(engine::Size{1024.0f, 768.0f}, engine::Size{1280.0f, 720.0f},
                                           engine::Size{2048.0f, 1536.0f}),
                         sizeName);

}  // namespace
}  // namespace makeup_test
