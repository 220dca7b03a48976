// What of a picture shows, and the quad arithmetic that draws only that: the visible area found in
// the texels, a sprite's quad cut down to it, the solid quad's colour, and which blends may skip
// transparent texels. Plain arithmetic; the pixels it must keep are checked in the render tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/FillSaving.h"
#include "engine/render/VisibleArea.h"

using namespace engine;

namespace {

// A `wide` x `high` picture of transparent texels carrying colour (as drawn pictures' margins do),
// with alpha set to `alpha` inside the rectangle `x, y, w, h` (from the top left).
std::vector<std::uint8_t> pictureWith(int wide, int high, int x, int y, int w, int h,
                                      std::uint8_t alpha = 255) {
    std::vector<std::uint8_t> rgba(std::size_t(wide) * std::size_t(high) * 4);
    for (int row = 0; row < high; ++row) {
        for (int col = 0; col < wide; ++col) {
            std::uint8_t* p = &rgba[(std::size_t(row) * std::size_t(wide) + std::size_t(col)) * 4];
            p[0] = 200, p[1] = 40, p[2] = 90;
            p[3] = (col >= x && col < x + w && row >= y && row < y + h) ? alpha : 0;
        }
    }
    return rgba;
}

// A sprite's quad: the picture on (x, y, w, h) points, flipped as asked, tinted white.
struct SpriteQuad {
    Vertex quad[4];
    SpriteQuad(float x, float y, float w, float h, bool flipX = false, bool flipY = false) {
        float left = flipX ? 1.0f : 0.0f, bottom = flipY ? 0.0f : 1.0f;
        quad[0] = {x, y, left, bottom, {}};
        quad[1] = {x + w, y, 1.0f - left, bottom, {}};
        quad[2] = {x, y + h, left, 1.0f - bottom, {}};
        quad[3] = {x + w, y + h, 1.0f - left, 1.0f - bottom, {}};
    }
};

}  // namespace

TEST(VisibleAreaTest, FindsTheRectangleOfShownTexelsAndSolidPictures) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> rgba;
        int wide, high;
        int x, y, w, h;
        bool opaque, solid;
    };
    std::vector<std::uint8_t> opaqueBlack(8 * 4 * 4, 0);
    for (std::size_t i = 3; i < opaqueBlack.size(); i += 4) opaqueBlack[i] = 255;
    std::vector<std::uint8_t> blackButOne = opaqueBlack;
    blackButOne[(3 * 8 + 7) * 4] = 1;  // the last texel's red
    std::vector<std::uint8_t> almostOpaque = pictureWith(5, 4, 0, 0, 5, 4);
    almostOpaque[(2 * 5 + 2) * 4 + 3] = 254;
    std::vector<std::uint8_t> allClear(6 * 5 * 4, 0);
    std::vector<std::uint8_t> corners = pictureWith(10, 6, 0, 0, 1, 1);
    corners[(5 * 10 + 9) * 4 + 3] = 1;  // the bottom right texel, barely there
    const Case cases[] = {
        {"middle", pictureWith(20, 10, 5, 3, 4, 2), 20, 10, 5, 3, 4, 2, false, false},
        {"opaque but for one texel", almostOpaque, 5, 4, 0, 0, 5, 4, false, false},
        {"opaque, one colour", pictureWith(5, 4, 0, 0, 5, 4), 5, 4, 0, 0, 5, 4, true, true},
        {"one texel", pictureWith(7, 7, 6, 0, 1, 1), 7, 7, 6, 0, 1, 1, false, false},
        {"opposite corners", corners, 10, 6, 0, 0, 10, 6, false, false},
        {"translucent", pictureWith(4, 4, 1, 1, 2, 3, 1), 4, 4, 1, 1, 2, 3, false, false},
        {"fully transparent, one colour", allClear, 6, 5, 0, 0, 0, 0, false, true},
        {"opaque black", opaqueBlack, 8, 4, 0, 0, 8, 4, true, true},
        {"black but one texel", blackButOne, 8, 4, 0, 0, 8, 4, true, false},
    };
    for (const Case& c : cases) {
        VisibleArea area = findVisibleArea(c.rgba.data(), c.wide, c.high);
        EXPECT_EQ(area.x, c.x) << c.name;
        EXPECT_EQ(area.y, c.y) << c.name;
        EXPECT_EQ(area.width, c.w) << c.name;
        EXPECT_EQ(area.height, c.h) << c.name;
        EXPECT_EQ(area.isEmpty(), c.w == 0) << c.name;
        EXPECT_EQ(area.opaque, c.opaque) << c.name;
        EXPECT_EQ(area.solid, c.solid) << c.name;
        if (c.solid) {
            EXPECT_EQ(std::vector<std::uint8_t>(area.colour, area.colour + 4),
                      std::vector<std::uint8_t>(c.rgba.begin(), c.rgba.begin() + 4))
                << c.name;
        }
    }
}

TEST(FillSavingTest, ASpriteQuadKeepsTheShownTexelsAndOneAroundThem) {
    // A 100 x 50 picture showing texels 20..29 across and 10..14 down (from the top).
    VisibleArea area{20, 10, 10, 5, false, {}};
    struct Case {
        const char* name;
        SpriteQuad sprite;
        QuadTrim trim;
        float left, bottom, right, top;  // points of the kept quad
        float uLeft, vBottom, uRight, vTop;
    };
    const Case cases[] = {
        // At 1:1 on (0, 0): texels 19..30 across, rows 9..15 (points 50 - 16 = 34 up to 41).
        {"one to one", SpriteQuad(0, 0, 100, 50), QuadTrim::Trimmed, 19, 34, 31, 41, 0.19f, 0.32f, 0.31f,
         0.18f},
        {"twice the size, moved", SpriteQuad(10, 20, 200, 100), QuadTrim::Trimmed, 48, 88, 72, 102, 0.19f,
         0.32f, 0.31f, 0.18f},
        {"flipped across", SpriteQuad(0, 0, 100, 50, true), QuadTrim::Trimmed, 69, 34, 81, 41, 0.31f, 0.32f,
         0.19f, 0.18f},
        {"flipped up", SpriteQuad(0, 0, 100, 50, false, true), QuadTrim::Trimmed, 19, 9, 31, 16, 0.19f, 0.18f,
         0.31f, 0.32f},
    };
    for (const Case& c : cases) {
        SpriteQuad sprite = c.sprite;
        ASSERT_EQ(trimToVisible(sprite.quad, area, 100, 50), c.trim) << c.name;
        const Vertex* q = sprite.quad;
        EXPECT_FLOAT_EQ(q[0].x, c.left) << c.name;
        EXPECT_FLOAT_EQ(q[0].y, c.bottom) << c.name;
        EXPECT_FLOAT_EQ(q[3].x, c.right) << c.name;
        EXPECT_FLOAT_EQ(q[3].y, c.top) << c.name;
        EXPECT_FLOAT_EQ(q[0].u, c.uLeft) << c.name;
        EXPECT_FLOAT_EQ(q[0].v, c.vBottom) << c.name;
        EXPECT_FLOAT_EQ(q[3].u, c.uRight) << c.name;
        EXPECT_FLOAT_EQ(q[3].v, c.vTop) << c.name;
        // Still an upright rectangle with the same mapping along each side.
        EXPECT_EQ(q[1].x, q[3].x) << c.name;
        EXPECT_EQ(q[2].x, q[0].x) << c.name;
        EXPECT_EQ(q[1].y, q[0].y) << c.name;
        EXPECT_EQ(q[2].y, q[3].y) << c.name;
        EXPECT_EQ(q[2].u, q[0].u) << c.name;
        EXPECT_EQ(q[1].v, q[0].v) << c.name;
    }
}

TEST(FillSavingTest, QuadsThatNeedTheWholePictureOrShowNothingAreToldApart) {
    struct Case {
        const char* name;
        VisibleArea area;
        SpriteQuad sprite;
        QuadTrim trim;
    };
    SpriteQuad turned(0, 0, 100, 50);
    turned.quad[1].y = 1.0f, turned.quad[3].y = 51.0f;  // sheared: not an upright rectangle
    SpriteQuad twoColours(0, 0, 100, 50);
    twoColours.quad[3].color = Color4B{255, 0, 0, 255};
    SpriteQuad leftHalf(0, 0, 100, 50);
    leftHalf.quad[1].u = leftHalf.quad[3].u = 0.5f;  // shows only the picture's left half
    const Case cases[] = {
        {"shown edge to edge", VisibleArea{0, 0, 100, 50, false, {}}, SpriteQuad(0, 0, 100, 50),
         QuadTrim::Unchanged},
        {"one texel in from every edge", VisibleArea{1, 1, 98, 48, false, {}}, SpriteQuad(0, 0, 100, 50),
         QuadTrim::Unchanged},
        {"two texels in", VisibleArea{2, 2, 96, 46, false, {}}, SpriteQuad(0, 0, 100, 50), QuadTrim::Trimmed},
        {"nothing shown", VisibleArea{}, SpriteQuad(0, 0, 100, 50), QuadTrim::NothingShows},
        {"sheared", VisibleArea{20, 10, 10, 5, false, {}}, turned, QuadTrim::Unchanged},
        {"colours differ by corner", VisibleArea{20, 10, 10, 5, false, {}}, twoColours, QuadTrim::Unchanged},
        {"the half shown lies outside the quad's half", VisibleArea{80, 10, 10, 5, false, {}}, leftHalf,
         QuadTrim::NothingShows},
        // Texel 50 lies just past the half (u 0.5 is its left edge); a linear sample reaches half a
        // texel beyond its centre, into the quad. Texel 51 reaches no further than u 0.505.
        {"the texel beside the half reaches into it", VisibleArea{50, 10, 10, 5, false, {}}, leftHalf,
         QuadTrim::Trimmed},
        {"the next one does not", VisibleArea{51, 10, 10, 5, false, {}}, leftHalf, QuadTrim::NothingShows},
    };
    for (const Case& c : cases) {
        SpriteQuad sprite = c.sprite;
        SpriteQuad before = c.sprite;
        EXPECT_EQ(trimToVisible(sprite.quad, c.area, 100, 50), c.trim) << c.name;
        if (c.trim == QuadTrim::Unchanged) {
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(sprite.quad[i].x, before.quad[i].x) << c.name;
                EXPECT_EQ(sprite.quad[i].u, before.quad[i].u) << c.name;
            }
        }
    }
}

TEST(FillSavingTest, SolidColourOnlyWhereEightBitArithmeticAgrees) {
    struct Case {
        std::uint8_t texel[4];
        Color4B tint;
        bool ok;
        Color4B combined;
    };
    const Case cases[] = {
        {{0, 0, 0, 255}, {255, 255, 255, 255}, true, {0, 0, 0, 255}},
        {{0, 0, 0, 255}, {255, 255, 255, 77}, true, {0, 0, 0, 77}},
        {{12, 34, 56, 200}, {255, 255, 255, 255}, true, {12, 34, 56, 200}},
        {{12, 34, 56, 200}, {255, 255, 255, 0}, true, {12, 34, 56, 0}},
        {{12, 34, 56, 200}, {255, 255, 255, 128}, false, {}},
        {{255, 0, 128, 255}, {100, 50, 255, 128}, true, {100, 0, 128, 128}},
        {{255, 3, 0, 255}, {255, 200, 255, 255}, false, {}},
    };
    for (const Case& c : cases) {
        Color4B combined;
        ASSERT_EQ(solidTint(c.texel, c.tint, combined), c.ok) << int(c.texel[0]) << " tint " << int(c.tint.a);
        if (c.ok) {
            EXPECT_EQ(combined, c.combined) << int(c.texel[0]) << " tint " << int(c.tint.a);
        }
    }
}

TEST(FillSavingTest, OnlyBlendsThatIgnoreATransparentSourceMaySkipIt) {
    struct Case {
        BlendFunc blend;
        bool ignores;
    };
    const Case cases[] = {
        {BlendFunc::alphaStraight(), true},
        {BlendFunc::additive(), true},
        {{blend::kZero, blend::kOne}, true},
        {BlendFunc::zeroZero(), false},  // the brush: it clears under its whole rectangle
        {{blend::kOne, blend::kOneMinusSrcAlpha},
         false},  // premultiplied: a transparent texel may add colour
        {{blend::kSrcAlpha, blend::kZero}, false},
        {{blend::kDstColor, blend::kOne}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(blendIgnoresTransparent(c.blend), c.ignores) << c.blend.src << " " << c.blend.dst;
    }
}
