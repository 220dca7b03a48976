// Every screen looks exactly the same whether the renderer saves fill or not: each is walked to
// (with a pick, a stroke or a sparkle on it), then drawn from cold textures with the saving off
// and on, at a size that scales every picture unevenly. The saving must also have happened.

#include "engine/platform/headless/HeadlessView.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/gles2/Gles2Device.h"
#include "tests/game/GameTest.h"

namespace gametest {
namespace {

struct ScreenWalk {
    const char* screen;
    std::vector<const char*> taps;  // nodes tapped in turn, each followed by its fade
    const char* pick = nullptr;     // then tapped, and drawn a moment later (a sparkle flying)
};

void PrintTo(const ScreenWalk& walk, std::ostream* out) {
    *out << walk.screen;
}

const ScreenWalk kScreens[] = {
    {"HelloWorld", {}},
    {"Level_Screen", {"playButton"}},
    {"Map_View", {"playButton", "nameSprites[2]"}},
    {"DressUp_View", {"playButton", "nameSprites[2]", "dressUpSpot", "dressTab"}, "dressButtons[3]"},
    {"MakeUp_View",
     {"playButton", "nameSprites[3]", "makeUpSpot", "categoryButtons[2]", "eyeballButtons[2]"}},
    {"SPA_View", {"playButton", "nameSprites[1]", "spaSpot"}},
    {"Photo_View", {"playButton", "nameSprites[4]", "photoSpot", "backdropButton", "nextButton"}},
};

class SameScreensTest : public GameTest, public ::testing::WithParamInterface<ScreenWalk> {
  protected:
    // The shown scene drawn now, from textures decoded afresh (a lost context drops them all).
    std::vector<std::uint8_t> drawnCold(bool saving) {
        auto* device = dynamic_cast<engine::render::gles2::Gles2Device*>(engine::RenderDevice::current());
        auto* view =
            dynamic_cast<engine::platform::headless::HeadlessView*>(engine::Director::instance().glView());
        std::vector<std::uint8_t> rgba;
        if (!device || !view) return rgba;
        device->setSavingFill(saving);
        EXPECT_TRUE(stage().loseContext());
        view->drawFrame();
        EXPECT_TRUE(view->readScreen(rgba));
        counts = device->counts();
        return rgba;
    }
    engine::render::gles2::Gles2Counts counts;
};

TEST_P(SameScreensTest, EveryPixelIsTheSameWithTheFillSaved) {
    const ScreenWalk& walk = GetParam();
    runner::GameStageOptions options;
    options.visibleSize = {1280.0f, 720.0f};
    options.graphics = true;
    game = std::make_unique<runner::GameStage>(options);
    stage().step(2);
    for (const char* name : walk.taps) goVia(name);
    if (walk.pick) tapNode(walk.pick);
    stage().advance(0.3);
    ASSERT_EQ(game->screenName(), walk.screen);

    std::vector<std::uint8_t> plain = drawnCold(false);
    engine::render::gles2::Gles2Counts plainCounts = counts;
    std::vector<std::uint8_t> saved = drawnCold(true);
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(plain.size(), saved.size());
    int differing = 0;
    for (std::size_t i = 0; i < plain.size(); i += 4) {
        differing += !std::equal(plain.begin() + std::ptrdiff_t(i), plain.begin() + std::ptrdiff_t(i + 4),
                                 saved.begin() + std::ptrdiff_t(i));
    }
    EXPECT_EQ(differing, 0) << "pixels that differ on " << walk.screen;
    EXPECT_LT(counts.quadPixels, plainCounts.quadPixels) << "nothing saved on " << walk.screen;
    EXPECT_LE(counts.textureBytes - plainCounts.textureBytes, plainCounts.textureBytes)
        << "more uploaded with the saving";
}

INSTANTIATE_TEST_SUITE_P(Screens, SameScreensTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenWalk>& walkInfo) {
                             return std::string(walkInfo.param.screen);
                         });

}  // namespace
}  // namespace gametest
