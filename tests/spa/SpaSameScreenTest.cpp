// The spa looks exactly the same whether the renderer saves fill or not, through a whole round of
// treatments: each mask brushed on through the canvas, washed and dried, the canvas reset by the
// next brush, the pimple remover, the tweezers, the steamer's puffs and the nose strip, checked
// with the tool in hand and after the lift, at the design size and at one that scales every
// picture unevenly. What the saving leaves out (pictures under the opaque canvas or clipped to
// its holes, the canvas drawn unblended, transparent margins) must never change a pixel.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/headless/HeadlessView.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/gles2/Gles2Device.h"
#include "engine/scene/RenderTexture.h"
#include "tests/spa/SpaStage.h"

namespace spa_test {
namespace {

using engine::Vec2;

class SpaSameScreen : public SpaTest, public ::testing::WithParamInterface<engine::Size> {
  protected:
    void SetUp() override {
        SpaTest::SetUp();
        boot(GetParam(), true);
    }
    // The shown scene drawn now with the saving on or off (the renderer's, and the canvas leaving
    // out what it hides), as RGBA.
    std::vector<std::uint8_t> drawn(bool saving) {
        auto* device = dynamic_cast<engine::render::gles2::Gles2Device*>(engine::RenderDevice::current());
        auto* view =
            dynamic_cast<engine::platform::headless::HeadlessView*>(engine::Director::instance().glView());
        std::vector<std::uint8_t> rgba;
        if (!device || !view) return rgba;
        device->setSavingFill(saving);
        spa()->maskCanvas->setHidesWhatLiesBelow(saving);
        view->drawFrame();
        EXPECT_TRUE(view->readScreen(rgba));
        device->setSavingFill(true);
        spa()->maskCanvas->setHidesWhatLiesBelow(true);
        return rgba;
    }
    // Fails with the number of pixels that differ between the two ways of drawing.
    void expectSameScreen(const std::string& moment) {
        std::vector<std::uint8_t> plain = drawn(false);
        std::vector<std::uint8_t> saved = drawn(true);
        ASSERT_FALSE(plain.empty()) << moment;
        ASSERT_EQ(plain.size(), saved.size()) << moment;
        int differing = 0;
        for (std::size_t i = 0; i < plain.size(); i += 4) {
            differing += !std::equal(plain.begin() + std::ptrdiff_t(i), plain.begin() + std::ptrdiff_t(i + 4),
                                     saved.begin() + std::ptrdiff_t(i));
        }
        EXPECT_EQ(differing, 0) << "pixels that differ " << moment;
    }
    // Picks up the tool at the design point `icon`, drags it through the design points `path`,
    // checks the screen with the tool in hand, lifts it and checks again.
    void treat(const char* what, Vec2 icon, std::initializer_list<Vec2> path) {
        down(at(icon.x, icon.y));
        for (Vec2 point : path) move(at(point.x, point.y));
        stage().advance(0.2);  // particles fly, the drawn frame settles
        expectSameScreen(std::string("with the ") + what + " in hand");
        up(at(path.begin()->x, path.begin()->y));
        expectSameScreen(std::string("after the ") + what);
    }
};

TEST_P(SpaSameScreen, EveryTreatmentLooksTheSameWithTheFillSaved) {
    expectSameScreen("on a fresh spa");
    treat("orange brush", {75.0f, 470.0f},
          {{400.0f, 400.0f}, {500.0f, 420.0f}, {450.0f, 300.0f}, {610.0f, 250.0f}});
    treat("orange shower", {58.0f, 362.0f}, {{420.0f, 420.0f}, {520.0f, 300.0f}, {640.0f, 420.0f}});
    treat("orange towel", {75.0f, 151.0f}, {{417.0f, 428.0f}, {520.0f, 424.0f}});
    turnToPage(1);
    treat("pink brush", {73.0f, 474.0f}, {{600.0f, 300.0f}, {380.0f, 200.0f}});
    turnToPage(3);
    treat("pimple remover", {76.0f, 326.0f}, {{403.0f, 422.0f}, {645.0f, 129.0f}});
    treat("tweezers", {71.0f, 152.0f}, {{337.0f, 369.0f}, {602.0f, 383.0f}});
    turnToPage(4);
    treat("steamer", {70.0f, 509.0f}, {{500.0f, 300.0f}, {520.0f, 320.0f}});
    treat("nose strip", {66.0f, 147.0f}, {{518.0f, 202.0f}});
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpaSameScreen,
                         ::testing::Values(engine::Size{1024.0f, 768.0f}, engine::Size{1280.0f, 720.0f}),
                         [](const ::testing::TestParamInfo<engine::Size>& param) {
                             return std::to_string(int(param.param.width)) + "x" +
                                    std::to_string(int(param.param.height));
                         });

}  // namespace
}  // namespace spa_test
