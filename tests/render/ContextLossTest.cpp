// A lost GL context: the headless view destroys its context and makes a new one, as a phone or a
// browser tab would. A render texture's content must come back, pictures must draw again, and
// drawing into the texture must go on. Both ways of keeping the content are covered: read back
// when the loss is announced (desktop, headless) and copied after every end of drawing (web).

#include <ostream>

#include "RenderTestSupport.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace render_test {
namespace {

using engine::Color4B;

struct LossCase {
    const char* name;
    bool copyTargetsAtEnd;
};

// Test names in listings show the case, not its bytes.
void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.name;
}

class ContextLossTest : public HeadlessGlTest, public ::testing::WithParamInterface<LossCase> {
  protected:
    ContextLossTest() { deviceSettings.copyTargetsAtEnd = GetParam().copyTargetsAtEnd; }
};

TEST_P(ContextLossTest, RenderTextureAndPicturesSurvive) {
    writePicture("quadrants.png", 20, 20, quadrantPixels(20));
    engine::Node* root = engine::Node::create();
    engine::RenderTexture* canvas = engine::RenderTexture::create(40, 40);
    canvas->setPosition(100.0f, 60.0f);
    engine::Sprite* onScreen = engine::Sprite::create("quadrants.png");
    onScreen->setPosition(30.0f, 30.0f);
    root->addChild(canvas);
    root->addChild(onScreen);
    engine::Node* holder = engine::Node::create();
    engine::Sprite* painted = engine::Sprite::create("quadrants.png");
    painted->setPosition(20.0f, 20.0f);
    holder->addChild(painted);

    canvas->clear(0.0f, 0.0f, 0.0f, 1.0f);
    canvas->begin();
    canvas->visitInto(painted);
    canvas->end();
    drawFrame(root);  // the picture is on the device before the loss
    std::vector<std::uint8_t> before, after;
    ASSERT_TRUE(device().readTarget(*canvas->texture(), before));
    unsigned int generationBefore = device().generation();

    ASSERT_TRUE(view().simulateContextLoss());
    EXPECT_NE(device().generation(), generationBefore);
    EXPECT_EQ(device().liveTargets(), 1);

    ASSERT_TRUE(device().readTarget(*canvas->texture(), after));
    EXPECT_TRUE(before == after) << "the render texture's texels changed across the loss";

    drawFrame(root);
    EXPECT_EQ(pixel(95, 65), kRed) << "render texture shown after the loss";
    EXPECT_EQ(pixel(105, 55), kWhite);
    EXPECT_EQ(pixel(25, 35), kRed) << "picture decoded again after the loss";
    EXPECT_EQ(pixel(35, 25), kWhite);

    canvas->clear(0.0f, 1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(device().readTarget(*canvas->texture(), after));
    EXPECT_EQ((Color4B{after[0], after[1], after[2], after[3]}), kGreen) << "drawing into it goes on";
    EXPECT_TRUE(logLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Keeping, ContextLossTest,
                         ::testing::Values(LossCase{"ReadBackAtLoss", false},
                                           LossCase{"CopiedAtEveryEnd", true}),
                         [](const ::testing::TestParamInfo<LossCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

}  // namespace
}  // namespace render_test
