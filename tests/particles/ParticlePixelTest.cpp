// A particle file with an embedded picture, played in a running scene and drawn by the GLES2
// renderer on the headless backend (Mesa): what the player would see. Exact pixels: llvmpipe
// draws these axis-aligned, texel-aligned squares without blending error.

#include "ParticleTestSupport.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/scene/Scene.h"

namespace particle_test {
namespace {

using engine::Color4B;

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};

// An 8 x 8 picture: left half opaque white, right half fully transparent, so a drawn particle
// shows that the embedded picture (not a plain square) was used.
std::vector<std::uint8_t> halfWhite() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            std::uint8_t v = x < 4 ? 255 : 0;
            rgba.insert(rgba.end(), {v, v, v, v});
        }
    }
    return rgba;
}

class ParticlePixelTest : public ParticleTest {
  protected:
    void SetUp() override {
        ParticleTest::SetUp();
        view = engine::platform::headless::HeadlessView::create("particles", engine::Size(160, 120));
        ASSERT_NE(view, nullptr) << "no headless GLES2 context";
        engine::Director::instance().setGLView(view);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::instance().mainLoop();
    }

    engine::platform::headless::HeadlessView* view = nullptr;
};

TEST_F(ParticlePixelTest, AnEmbeddedTextureEmitsAndShowsWhereTheSystemIs) {
    std::vector<PlistEntry> entries = plainEmitter(5, 5.0);
    for (PlistEntry& e : entries) {
        if (e.first.find("ColorRed") != std::string::npos) e.second = real(0);
        if (e.first.find("ColorGreen") != std::string::npos) e.second = real(1);
    }
    entries.push_back({"startParticleSize", real(16)});
    entries.push_back({"finishParticleSize", real(16)});
    entries.push_back({"blendFuncSource", integer(770)});
    entries.push_back({"blendFuncDestination", integer(771)});
    entries.push_back({"textureFileName", string("star.png")});
    // Exporters wrap the base64 text over lines.
    std::string data = base64(gzipped(pngFromPixels(8, 8, halfWhite())));
    for (std::size_t at = 60; at < data.size(); at += 61) data.insert(at, "\n");
    entries.push_back({"textureImageData", string(data)});
    writeAsset("star_1.plist", plist(entries));

    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    auto* sparkle = engine::ParticleSystem::create("star_1.plist");
    sparkle->setPosition(80.0f, 60.0f);
    scene->addChild(sparkle, 30);
    frames(70);  // one particle a second: the first is out after one second
    ASSERT_EQ(sparkle->particleCount(), 1);

    view->drawFrame();
    EXPECT_EQ(view->pixel(76, 60), kGreen) << "the picture's opaque half, tinted by the start colour";
    EXPECT_EQ(view->pixel(73, 67), kGreen);
    EXPECT_EQ(view->pixel(84, 60), kBlack) << "the picture's transparent half";
    EXPECT_EQ(view->pixel(60, 60), kBlack) << "outside the particle";
    EXPECT_TRUE(logLines.empty()) << logLines.front();

    // Moved far off screen, the system goes dark once the living particles have played out.
    sparkle->setPosition(10000.0f, 10000.0f);
    frames(60);
    view->drawFrame();
    EXPECT_EQ(view->pixel(76, 60), kGreen) << "particles already out stay where they were emitted";
    frames(5 * 60);
    view->drawFrame();
    EXPECT_EQ(view->pixel(76, 60), kBlack);
    EXPECT_GT(sparkle->particleCount(), 0) << "still emitting, off screen";
}

}  // namespace
}  // namespace particle_test
