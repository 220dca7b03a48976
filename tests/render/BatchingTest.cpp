// Batching: consecutive quads that share texture and blend function are one draw call; anything
// that changes texture, blend, colour mask or clip starts a new one. Checked on the device's own
// count and on the pixels (every quad of a batch lands). Untextured quads, drawn by their own
// program, give the same pixels as quads of a white picture.

#include <cstdint>
#include <ostream>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace render_test {
namespace {

using engine::BlendFunc;
using engine::RenderCommand;
using engine::Texture;

// What each step of a case adds to the command list.
enum class Step { QuadA, QuadB, Solid, OneColour, QuadAAdditive, Mask, Clip, Unclip };

struct BatchCase {
    const char* name;
    std::vector<Step> steps;
    int drawCalls;
};

// Test names in listings show the case, not its bytes.
void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<Step> repeated(std::vector<Step> pattern, int times) {
    std::vector<Step> steps;
    for (int i = 0; i < times; ++i) steps.insert(steps.end(), pattern.begin(), pattern.end());
    return steps;
}

std::vector<Step> joined(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class BatchingTest : public HeadlessGlTest, public ::testing::WithParamInterface<BatchCase> {
  protected:
    // A 2 x 2 point quad in the next free cell of a 4-point grid over the screen.
    RenderCommand quadCommand(Texture* texture, BlendFunc blend, int cell) {
        RenderCommand command;
        command.texture = texture;
        command.blend = blend;
        float x = float(cell % 40) * 4.0f, y = float(cell / 40) * 4.0f;
        command.quad[0] = {x, y, 0.0f, 1.0f, {}};
        command.quad[1] = {x + 2.0f, y, 1.0f, 1.0f, {}};
        command.quad[2] = {x, y + 2.0f, 0.0f, 0.0f, {}};
        command.quad[3] = {x + 2.0f, y + 2.0f, 1.0f, 0.0f, {}};
        return command;
    }
};

TEST_P(BatchingTest, OneDrawCallPerRunOfSharedState) {
    const BatchCase& c = GetParam();
    // White where the checks look, but not of one colour: a picture of one colour is drawn
    // untextured, which batches with every other untextured quad.
    std::vector<std::uint8_t> almostWhite(2 * 2 * 4, 255);
    almostWhite[1 * 4 + 0] = 254;  // the top right texel
    Texture* a = Texture::createPixels("a", 2, 2, almostWhite);
    Texture* b = Texture::createPixels("b", 2, 2, almostWhite);
    Texture* white = Texture::createPixels("white", 2, 2, std::vector<std::uint8_t>(2 * 2 * 4, 255));
    std::vector<RenderCommand> commands;
    int cell = 0;
    for (Step step : c.steps) {
        RenderCommand command;
        switch (step) {
            case Step::QuadA:
                command = quadCommand(a, BlendFunc::alphaStraight(), cell++);
                break;
            case Step::QuadB:
                command = quadCommand(b, BlendFunc::alphaStraight(), cell++);
                break;
            case Step::Solid:
                command = quadCommand(nullptr, BlendFunc::alphaStraight(), cell++);
                break;
            case Step::OneColour:
                command = quadCommand(white, BlendFunc::alphaStraight(), cell++);
                break;
            case Step::QuadAAdditive:
                command = quadCommand(a, BlendFunc::additive(), cell++);
                break;
            case Step::Mask:
                command.type = RenderCommand::Type::ColorMask;
                break;
            case Step::Clip:
                command.type = RenderCommand::Type::PushScissor;
                command.rect = engine::Rect(0.0f, 0.0f, float(kScreenWide), float(kScreenHigh));
                break;
            case Step::Unclip:
                command.type = RenderCommand::Type::PopScissor;
                break;
        }
        commands.push_back(command);
    }
    device().beginFrame(engine::Size(kScreenWide, kScreenHigh), kScreenWide, kScreenHigh);
    device().execute(commands);
    device().endFrame();

    EXPECT_EQ(device().drawCallsThisFrame(), c.drawCalls);
    for (int i = 0; i < cell; ++i) {
        ASSERT_EQ(pixel((i % 40) * 4, (i / 40) * 4), kWhite) << "quad " << i << " missing";
        ASSERT_EQ(pixel((i % 40) * 4 + 2, (i / 40) * 4), kBlack) << "quad " << i << " too wide";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BatchingTest,
    ::testing::Values(
        BatchCase{"SameTexture", repeated({Step::QuadA}, 300), 1},
        BatchCase{"SolidQuads", repeated({Step::Solid}, 50), 1},
        BatchCase{"OneColourPicturesWithSolidQuads", repeated({Step::Solid, Step::OneColour}, 10), 1},
        BatchCase{"OneColourPicturesBetweenTextures", repeated({Step::QuadA, Step::OneColour}, 5), 10},
        BatchCase{"AlternatingTextures", repeated({Step::QuadA, Step::QuadB}, 10), 20},
        BatchCase{"RunsOfTwoTextures", joined(repeated({Step::QuadA}, 7), repeated({Step::QuadB}, 5)), 2},
        BatchCase{"BlendChange", joined(repeated({Step::QuadA}, 5), repeated({Step::QuadAAdditive}, 5)), 2},
        BatchCase{"MaskBetween",
                  joined(joined(repeated({Step::QuadA}, 4), {Step::Mask}), repeated({Step::QuadA}, 4)), 2},
        BatchCase{"ClipBetween",
                  joined(joined(repeated({Step::QuadA}, 3), {Step::Clip, Step::QuadA, Step::QuadA}),
                         {Step::Unclip, Step::QuadA}),
                  3}),
    [](const ::testing::TestParamInfo<BatchCase>& caseInfo) { return std::string(caseInfo.param.name); });

class LongBatchTest : public HeadlessGlTest {};

TEST_F(LongBatchTest, MoreQuadsThanSixteenBitIndicesReachStillAllDraw) {
    // 20000 quads of one texture: the index range holds 16384 quads, so two draw calls.
    std::vector<RenderCommand> commands(20000);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        float x = float(i % 160), y = float(i / 160 % 120);
        commands[i].quad[0] = {x, y, 0.0f, 1.0f, {}};
        commands[i].quad[1] = {x + 1.0f, y, 1.0f, 1.0f, {}};
        commands[i].quad[2] = {x, y + 1.0f, 0.0f, 0.0f, {}};
        commands[i].quad[3] = {x + 1.0f, y + 1.0f, 1.0f, 0.0f, {}};
    }
    commands.back().quad[0].color = commands.back().quad[1].color = engine::Color4B{255, 0, 0, 255};
    commands.back().quad[2].color = commands.back().quad[3].color = engine::Color4B{255, 0, 0, 255};
    device().beginFrame(engine::Size(kScreenWide, kScreenHigh), kScreenWide, kScreenHigh);
    device().execute(commands);
    EXPECT_EQ(device().drawCallsThisFrame(), 2);
    // Quad 19999 sits at (159, 4) and was drawn last, in red.
    EXPECT_EQ(pixel(159, 4), kRed);
    EXPECT_EQ(pixel(100, 100), kWhite);
}

// Untextured quads of one colour (the fade's black, pictures of one colour) are drawn by the
// solid program; it must give exactly what the sprite program gives with a white texture, over a
// picture, blended both ways the game blends. A quad whose colour varies stays with the sprite
// program (the solid one interpolates it differently).
class SolidQuadTest : public HeadlessGlTest {
  protected:
    SolidQuadTest() { deviceSettings.savingFill = false; }  // the white picture stays textured
    std::vector<std::uint8_t> screenWith(Texture* overlay, BlendFunc blend,
                                         const engine::Color4B (&corners)[4]) {
        std::vector<std::uint8_t> backdrop(kScreenWide * kScreenHigh * 4);
        for (std::size_t i = 0; i < backdrop.size(); ++i) backdrop[i] = std::uint8_t((i * 37) % 251);
        Texture* under = Texture::createPixels("under", kScreenWide, kScreenHigh, backdrop);
        const float w = float(kScreenWide), h = float(kScreenHigh);
        const engine::Color4B opaque{255, 255, 255, 255};
        std::vector<RenderCommand> commands(2);
        commands[0].texture = under;
        commands[0].blend = BlendFunc::alphaStraight();
        commands[0].quad[0] = {0, 0, 0, 1, opaque};
        commands[0].quad[1] = {w, 0, 1, 1, opaque};
        commands[0].quad[2] = {0, h, 0, 0, opaque};
        commands[0].quad[3] = {w, h, 1, 0, opaque};
        commands[1].texture = overlay;
        commands[1].blend = blend;
        commands[1].quad[0] = {3, 2, 0, 1, corners[0]};
        commands[1].quad[1] = {w - 5, 1, 1, 1, corners[1]};
        commands[1].quad[2] = {1, h - 3, 0, 0, corners[2]};
        commands[1].quad[3] = {w - 2, h - 1, 1, 0, corners[3]};
        device().beginFrame(engine::Size(w, h), kScreenWide, kScreenHigh);
        device().execute(commands);
        device().endFrame();
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(view().readScreen(rgba));
        return rgba;
    }
};

TEST_F(SolidQuadTest, AnUntexturedQuadGivesTheSamePixelsAsOneOfAWhitePicture) {
    Texture* white = Texture::createPixels("white", 4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255));
    struct Case {
        const char* name;
        engine::Color4B corners[4];
    };
    // clang-format off
    const Case cases[] = {
        {"the fade's black", {{0, 0, 0, 137}, {0, 0, 0, 137}, {0, 0, 0, 137}, {0, 0, 0, 137}}},
        {"a light translucent colour", {{250, 40, 90, 37}, {250, 40, 90, 37}, {250, 40, 90, 37}, {250, 40, 90, 37}}},
        {"an opaque colour", {{17, 230, 120, 255}, {17, 230, 120, 255}, {17, 230, 120, 255}, {17, 230, 120, 255}}},
        {"a colour that varies", {{0, 0, 0, 200}, {250, 40, 90, 37}, {17, 230, 120, 128}, {90, 90, 255, 255}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (BlendFunc blend : {BlendFunc::alphaStraight(), BlendFunc::additive()}) {
            std::vector<std::uint8_t> solid = screenWith(nullptr, blend, c.corners);
            std::vector<std::uint8_t> textured = screenWith(white, blend, c.corners);
            ASSERT_EQ(solid.size(), textured.size());
            std::size_t differing = 0;
            for (std::size_t i = 0; i < solid.size(); ++i) differing += solid[i] != textured[i];
            EXPECT_EQ(differing, 0u) << c.name << ", blend " << blend.src << "/" << blend.dst;
        }
    }
}

}  // namespace
}  // namespace render_test
