// Scissor clipping as scroll views use it: drawing inside a pushed rectangle only, nested clips
// intersect, a pop restores the outer clip, and a render target begun inside a clip starts unclipped.

#include "RenderTestSupport.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace render_test {
namespace {

using engine::Color4B;
using engine::RenderCommand;

// A quad in one colour with no texture set, spanning two opposite corners. The vertices go along
// the y0 edge first, then along y1.
RenderCommand solid(float x0, float y0, float x1, float y1, Color4B color) {
    RenderCommand command;
    command.quad[0] = {x0, y0, 0.0f, 1.0f, color};
    command.quad[1] = {x1, y0, 1.0f, 1.0f, color};
    command.quad[2] = {x0, y1, 0.0f, 0.0f, color};
    command.quad[3] = {x1, y1, 1.0f, 0.0f, color};
    return command;
}

// Takes a width and height, unlike solid(), which takes a second corner: clip(20, 10, 40, 30)
// covers x 20..60 and y 10..40.
RenderCommand clip(float x, float y, float w, float h) {
    RenderCommand command;
    command.type = RenderCommand::Type::PushScissor;
    command.rect = engine::Rect(x, y, w, h);
    return command;
}

RenderCommand unclip() {
    RenderCommand command;
    command.type = RenderCommand::Type::PopScissor;
    return command;
}

class ClippingTest : public HeadlessGlTest {
  protected:
    void run(const std::vector<RenderCommand>& commands) {
        // Points and pixels have the same size here, so command coordinates can be passed to
        // pixel() unchanged.
        device().beginFrame(engine::Size(kScreenWide, kScreenHigh), kScreenWide, kScreenHigh);
        device().execute(commands);
        device().endFrame();
    }
};

TEST_F(ClippingTest, DrawingStaysInsideTheClipAndNestedClipsIntersect) {
    float w = float(kScreenWide), h = float(kScreenHigh);
    // Both large quads cover the whole screen, so only the clips shape what is seen. The green one
    // lies outside both rectangles and shows only if both pops took effect.
    run({clip(20.0f, 10.0f, 40.0f, 30.0f), solid(0.0f, 0.0f, w, h, kWhite), clip(50.0f, 0.0f, 100.0f, 100.0f),
         solid(0.0f, 0.0f, w, h, kRed), unclip(), unclip(), solid(100.0f, 100.0f, 110.0f, 110.0f, kGreen)});
    EXPECT_EQ(pixel(20, 10), kWhite);
    // The last column before the inner clip and the last row of the outer one; the far edges are
    // exclusive.
    EXPECT_EQ(pixel(49, 39), kWhite);
    EXPECT_EQ(pixel(19, 20), kBlack);
    EXPECT_EQ(pixel(30, 40), kBlack);
    EXPECT_EQ(pixel(50, 10), kRed) << "inner clip: x 50..60 of the outer";
    EXPECT_EQ(pixel(59, 39), kRed);
    // Inside the second rectangle but outside the first: red here would mean the inner clip had
    // replaced the outer one.
    EXPECT_EQ(pixel(60, 20), kBlack);
    EXPECT_EQ(pixel(105, 105), kGreen) << "after the pops nothing clips";
}

TEST_F(ClippingTest, ARenderTargetInsideAClipIsNotClipped) {
    engine::Texture* target = engine::Texture::createTarget(16, 16);
    RenderCommand begin, clear, end;
    begin.type = RenderCommand::Type::BeginTarget;
    begin.texture = target;
    clear.type = RenderCommand::Type::Clear;
    // In OpenGL the scissor limits clears too, so a 4 x 4 clip still in force would leave most of
    // the target without blue.
    clear.clearColor = engine::Color4F{0.0f, 0.0f, 1.0f, 1.0f};
    end.type = RenderCommand::Type::EndTarget;
    run({clip(0.0f, 0.0f, 4.0f, 4.0f), begin, clear, end, solid(0.0f, 0.0f, 10.0f, 10.0f, kWhite), unclip()});
    std::vector<std::uint8_t> rgba;
    // Asserted, so that a failed read ends the test before rgba is indexed.
    ASSERT_TRUE(device().readTarget(*target, rgba));
    EXPECT_EQ((Color4B{rgba[0], rgba[1], rgba[2], rgba[3]}), kBlue) << "the target's far corner";
    EXPECT_EQ(pixel(3, 3), kWhite) << "the outer clip is back after the target";
    // The white quad reaches to 10, so black here comes from the clip, which ends at 4.
    EXPECT_EQ(pixel(4, 4), kBlack);
}

}  // namespace
}  // namespace render_test
