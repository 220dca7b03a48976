// The fade drawn without its black: the screen's colours scaled by what the black lets through.
// Its frames are the black-over frames within 8-bit rounding, render targets drawn meanwhile keep
// their pixels, a scale of 1 and the frames after a fade change no byte (drawn by programs without
// the scale, untinted pictures by one without the tint too), and a blend that the scale would
// change keeps the black over. The driver's warm-up writes no pixel.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/director/Director.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace render_test {
namespace {

using engine::BlendFunc;
using engine::Color4B;
using engine::RenderCommand;
using engine::Renderer;
using engine::Texture;
namespace blend = engine::blend;

constexpr Color4B kOpaque{255, 255, 255, 255};

// A quad over (x, y, w, h) points showing all of its texture, upright.
RenderCommand quadOver(Texture* texture, BlendFunc blend, float x, float y, float w, float h,
                       Color4B colour = kOpaque) {
    RenderCommand command;
    command.texture = texture;
    command.blend = blend;
    command.quad[0] = {x, y, 0.0f, 1.0f, colour};
    command.quad[1] = {x + w, y, 1.0f, 1.0f, colour};
    command.quad[2] = {x, y + h, 0.0f, 0.0f, colour};
    command.quad[3] = {x + w, y + h, 1.0f, 0.0f, colour};
    return command;
}

// Texels that vary in every channel: `alpha` < 0 gives an alpha that varies too.
std::vector<std::uint8_t> gradient(int wide, int high, int alpha) {
    std::vector<std::uint8_t> rgba(std::size_t(wide) * std::size_t(high) * 4);
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            std::uint8_t* texel = &rgba[(std::size_t(y) * std::size_t(wide) + std::size_t(x)) * 4];
            texel[0] = std::uint8_t(x * 255 / std::max(wide - 1, 1));
            texel[1] = std::uint8_t((y * 7 + x * 3) % 256);
            texel[2] = std::uint8_t(255 - y * 255 / std::max(high - 1, 1));
            texel[3] = alpha >= 0 ? std::uint8_t(alpha) : std::uint8_t(40 + (x * 5 + y * 3) % 200);
        }
    }
    return rgba;
}

// The largest difference of any channel, and the pixels that differ at all.
struct Difference {
    int largest = 0;
    std::size_t pixels = 0;
};

Difference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    Difference difference;
    for (std::size_t p = 0; p + 3 < a.size() && p + 3 < b.size(); p += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a[p + c]) - int(b[p + c])));
        difference.largest = std::max(difference.largest, worst);
        difference.pixels += worst > 0;
    }
    return difference;
}

class FadeScaleTest : public HeadlessGlTest {
  protected:
    enum class Way { Plain, BlackOver, Scaled };

    void SetUp() override {
        HeadlessGlTest::SetUp();
        const int w = kScreenWide, h = kScreenHigh;
        backdrop_ = Texture::createPixels("backdrop", w, h, gradient(w, h, 255));  // opaque: drawn unblended
        veil_ = Texture::createPixels("veil", w, h, gradient(w, h, -1));
        std::vector<std::uint8_t> oneColour;  // translucent: drawn untextured
        for (int i = 0; i < 8 * 8; ++i) oneColour.insert(oneColour.end(), {30, 160, 220, 140});
        patch_ = Texture::createPixels("patch", 8, 8, oneColour);
        canvas_ = Texture::createTarget(60, 40);
    }

    // What a screen draws, in every way the game draws on it: an opaque background, a translucent
    // full-screen picture, a picture of one colour, untextured and tinted quads, a canvas.
    std::vector<RenderCommand> screenCommands() {
        const float w = float(kScreenWide), h = float(kScreenHigh);
        return {quadOver(backdrop_, BlendFunc::alphaStraight(), 0, 0, w, h),
                quadOver(veil_, BlendFunc::alphaStraight(), 0, 0, w, h),
                quadOver(patch_, BlendFunc::alphaStraight(), 20, 30, 50, 40),
                quadOver(nullptr, BlendFunc::alphaStraight(), 60, 10, 70, 50, Color4B{250, 40, 90, 100}),
                quadOver(backdrop_, BlendFunc::alphaStraight(), 90, 60, 60, 50, Color4B{255, 200, 120, 180}),
                quadOver(canvas_, BlendFunc::alphaStraight(), 10, 70, 60, 40)};
    }

    // The canvas's drawing: cleared to a colour, a translucent picture into it.
    std::vector<RenderCommand> canvasCommands() {
        RenderCommand begin, clear, end;
        begin.type = RenderCommand::Type::BeginTarget;
        begin.texture = canvas_;
        clear.type = RenderCommand::Type::Clear;
        clear.clearColor = engine::Color4F{0.2f, 0.4f, 0.6f, 1.0f};
        end.type = RenderCommand::Type::EndTarget;
        return {begin, clear, quadOver(veil_, BlendFunc::alphaStraight(), 5, 5, 50, 30), end};
    }

    // One frame of the screen with the fade's black at `black` (0..254) drawn `way`; its pixels.
    std::vector<std::uint8_t> frame(Way way, int black) {
        Renderer& renderer = engine::Director::instance().renderer();
        device().beginFrame(engine::Size(kScreenWide, kScreenHigh), kScreenWide, kScreenHigh);
        for (const RenderCommand& command : screenCommands())
            renderer.addQuad(command.texture, command.blend, command.quad);
        if (way == Way::Scaled) {
            EXPECT_TRUE(renderer.scaleScreenColour(float(255 - black) / 255.0f));
        }
        if (way == Way::BlackOver) {
            RenderCommand over = quadOver(nullptr, BlendFunc::alphaStraight(), 0, 0, float(kScreenWide),
                                          float(kScreenHigh), Color4B{0, 0, 0, std::uint8_t(black)});
            renderer.addQuad(nullptr, over.blend, over.quad);
        }
        renderer.flush();
        device().endFrame();
        return screen();
    }

    std::vector<std::uint8_t> screen() {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(view().readScreen(rgba));
        return rgba;
    }
    std::vector<std::uint8_t> canvas() {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(device().readTarget(*canvas_, rgba));
        return rgba;
    }
    void paintCanvas() { device().execute(canvasCommands()); }

    Texture* backdrop_ = nullptr;
    Texture* veil_ = nullptr;
    Texture* patch_ = nullptr;
    Texture* canvas_ = nullptr;
};

TEST_F(FadeScaleTest, FadeFramesAreTheBlackOverFramesWithinRounding) {
    paintCanvas();
    for (int black : {1, 40, 128, 200, 254}) {
        std::vector<std::uint8_t> over = frame(Way::BlackOver, black);
        std::vector<std::uint8_t> scaled = frame(Way::Scaled, black);
        ASSERT_EQ(over.size(), scaled.size());
        Difference difference = compare(over, scaled);
        EXPECT_LE(difference.largest, 2)
            << "black " << black << ": " << difference.pixels << " pixels differ";
        int brightest = 0;
        for (std::size_t p = 0; p < scaled.size(); p += 4) {
            EXPECT_EQ(scaled[p + 3], 255) << "the screen stays opaque, black " << black;
            brightest = std::max({brightest, int(scaled[p]), int(scaled[p + 1]), int(scaled[p + 2])});
        }
        EXPECT_GT(brightest, (255 - black) * 3 / 4) << "the scene shows through, black " << black;
    }
}

TEST_F(FadeScaleTest, ACanvasPaintedInAFadedFrameKeepsItsPixels) {
    paintCanvas();
    std::vector<std::uint8_t> painted = canvas();
    // The same painting inside a frame whose screen is scaled, and a screen clear that is scaled.
    std::vector<RenderCommand> commands;
    RenderCommand scale;
    scale.type = RenderCommand::Type::ColourScale;
    scale.scale = 0.25f;
    commands.push_back(scale);
    RenderCommand screenClear;
    screenClear.type = RenderCommand::Type::Clear;
    screenClear.clearColor = engine::Color4F{1.0f, 1.0f, 1.0f, 1.0f};
    commands.push_back(screenClear);
    std::vector<RenderCommand> canvasWork = canvasCommands();
    commands.insert(commands.end(), canvasWork.begin(), canvasWork.end());
    device().beginFrame(engine::Size(kScreenWide, kScreenHigh), kScreenWide, kScreenHigh);
    device().execute(commands);
    device().endFrame();
    EXPECT_EQ(compare(canvas(), painted).largest, 0) << "the canvas is not darkened by the fade";
    EXPECT_EQ(pixel(150, 110), (Color4B{64, 64, 64, 255})) << "the screen's clear is";
}

TEST_F(FadeScaleTest, AScaleOfOneAndTheFramesAfterAFadeChangeNoByte) {
    paintCanvas();
    std::vector<std::uint8_t> plain = frame(Way::Plain, 0);
    EXPECT_EQ(compare(frame(Way::Scaled, 0), plain).pixels, 0u) << "a scale of exactly 1";
    frame(Way::Scaled, 180);
    EXPECT_EQ(compare(frame(Way::Plain, 0), plain).pixels, 0u) << "the frame after a faded one";
    frame(Way::Scaled, 90);
    paintCanvas();  // a list of its own after the faded frame, as a touch handler paints
    EXPECT_EQ(compare(frame(Way::Plain, 0), plain).pixels, 0u) << "after canvas work that followed it";
}

// Frames outside fades, and drawing into render targets, use plain twins of the programs, without
// the multiply, and pictures drawn untinted the texture alone: every byte is what the scaled sprite
// program drew at a scale of one. A faded frame's untinted pictures skip the tint's multiply only.
TEST_F(FadeScaleTest, ThePlainAndUntintedProgramsDrawWhatTheScaledSpriteOneDrew) {
    std::vector<std::uint8_t> frames[2], canvases[2], faded[2];
    for (bool always : {true, false}) {
        device().setScaledProgramsAlways(always);
        paintCanvas();
        canvases[always] = canvas();
        frames[always] = frame(Way::Plain, 0);
        faded[always] = frame(Way::Scaled, 120);
        EXPECT_EQ(compare(frame(Way::Plain, 0), frames[always]).pixels, 0u) << "the frame after a faded one";
    }
    device().setScaledProgramsAlways(false);
    EXPECT_EQ(compare(frames[false], frames[true]).pixels, 0u) << "the screen";
    EXPECT_EQ(compare(canvases[false], canvases[true]).pixels, 0u) << "a canvas painted";
    EXPECT_EQ(compare(faded[false], faded[true]).pixels, 0u) << "a faded frame";
    EXPECT_GT(compare(faded[false], frames[false]).largest, 40) << "a faded frame is scaled still";
}

// A blend keeps the scale when its factors depend on alpha alone and cannot add up past 1: the
// scaled frame is then the black-over frame. Additive sums saturate at 1 unscaled but not scaled,
// and colour factors multiply the scale in twice: those frames keep the black drawn over.
TEST(FadeScaleBlendTest, OnlyBlendsThatCommuteWithTheScaleKeepIt) {
    struct Case {
        BlendFunc blend;
        bool keeps;
    };
    // clang-format off
    const Case cases[] = {
        {BlendFunc::alphaStraight(),                         true},
        {{blend::kOne, blend::kZero},                        true},   // drawn unblended
        {BlendFunc::zeroZero(),                              true},
        {{blend::kZero, blend::kOne},                        true},
        {{blend::kDstAlpha, blend::kOneMinusDstAlpha},       true},
        {{blend::kOneMinusSrcAlpha, blend::kSrcAlpha},       true},
        {BlendFunc::additive(),                              false},
        {{blend::kOne, blend::kOne},                         false},
        {{blend::kOne, blend::kOneMinusSrcAlpha},            false},  // premultiplied: saturates on straight texels
        {{blend::kDstColor, blend::kZero},                   false},
        {{blend::kZero, blend::kSrcColor},                   false},
        {{blend::kOneMinusDstColor, blend::kOne},            false},
        {{blend::kSrcAlpha, blend::kOneMinusSrcColor},       false},
        {{0x0308, blend::kZero},                             false},  // source alpha saturate: not known here
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(engine::keepsColourScale(c.blend), c.keeps)
            << std::hex << c.blend.src << "/" << c.blend.dst;
}

TEST(FadeScaleBlendTest, TheRendererScalesAListOnlyWhenEveryScreenBlendKeepsIt) {
    Renderer renderer;  // no device: commands stay to be read
    RenderCommand straight = quadOver(nullptr, BlendFunc::alphaStraight(), 0, 0, 10, 10);
    RenderCommand additive = quadOver(nullptr, BlendFunc::additive(), 0, 0, 10, 10);

    renderer.addQuad(nullptr, straight.blend, straight.quad);
    renderer.beginTarget(nullptr);  // an additive stamp into a target is not on the screen
    renderer.addQuad(nullptr, additive.blend, additive.quad);
    // (endTarget would carry the list out at once; the list stays open here)
    ASSERT_TRUE(renderer.scaleScreenColour(1.5f));
    ASSERT_EQ(renderer.commands().size(), 4u);
    EXPECT_EQ(renderer.commands().front().type, RenderCommand::Type::ColourScale)
        << "first: it applies to all";
    EXPECT_EQ(renderer.commands().front().scale, 1.0f) << "at most 1";
    renderer.discard();

    renderer.addQuad(nullptr, straight.blend, straight.quad);
    renderer.addQuad(nullptr, additive.blend, additive.quad);
    EXPECT_FALSE(renderer.scaleScreenColour(0.5f));
    EXPECT_EQ(renderer.commands().size(), 2u) << "nothing added";
    renderer.discard();
}

TEST_F(FadeScaleTest, TheDriversWarmUpWritesNoPixelAndLeavesDrawingAsItWas) {
    paintCanvas();
    std::vector<std::uint8_t> plain = frame(Way::Plain, 0);
    std::vector<std::uint8_t> painted = canvas();
    int drawCalls = device().drawCallsThisFrame();
    const int states = device().warmUpsLeft();
    ASSERT_GT(states, 1);
    // A colour mask left by earlier drawing, as a stamp leaves it, must be the one after too.
    RenderCommand alphaOnly;
    alphaOnly.type = RenderCommand::Type::ColorMask;
    alphaOnly.mask[0] = alphaOnly.mask[1] = alphaOnly.mask[2] = false;
    device().execute({alphaOnly});
    int warmed = 0;
    while (device().warmUp()) ++warmed;
    EXPECT_EQ(warmed + 1, states) << "every state once";
    EXPECT_EQ(device().warmUpsLeft(), 0);
    EXPECT_FALSE(device().warmUp()) << "nothing left";
    EXPECT_EQ(device().drawCallsThisFrame(), drawCalls) << "counted as no draw";
    EXPECT_EQ(compare(screen(), plain).pixels, 0u) << "the shown frame";
    EXPECT_EQ(compare(canvas(), painted).pixels, 0u) << "a live render target";
    // The mask still holds: an opaque red clear of the canvas now writes only its alpha, already 1.
    std::vector<RenderCommand> redClear = canvasCommands();
    redClear[1].clearColor = engine::Color4F{1.0f, 0.0f, 0.0f, 1.0f};
    redClear.erase(redClear.begin() + 2);
    device().execute(redClear);
    EXPECT_EQ(compare(canvas(), painted).pixels, 0u) << "alpha-only drawing, as before the warm-up";
    RenderCommand allOpen;
    allOpen.type = RenderCommand::Type::ColorMask;
    device().execute({allOpen});
    paintCanvas();
    EXPECT_EQ(compare(canvas(), painted).pixels, 0u);
    EXPECT_EQ(compare(frame(Way::Plain, 0), plain).pixels, 0u) << "the next frame";

    ASSERT_TRUE(view().simulateContextLoss());
    EXPECT_EQ(device().warmUpsLeft(), states) << "a new context compiles anew";
}

}  // namespace
}  // namespace render_test
