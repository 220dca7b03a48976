// The pack's PNG encoding: transparent pixels around a drawing carry its colour, so stretched
// pictures show no dark rim.
#include <gtest/gtest.h>

#include <vector>

#include "Paint.h"

namespace {

struct Picture {
    int w, h;
    std::vector<unsigned char> rgba;
    unsigned char* at(int x, int y) { return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
};

// A 7 x 1 strip: one opaque red pixel at x = 0, the rest fully transparent black.
Picture redDotStrip() {
    Picture p{7, 1, std::vector<unsigned char>(7 * 4, 0)};
    unsigned char* red = p.at(0, 0);
    red[0] = 220;
    red[3] = 255;
    return p;
}

TEST(PaintTest, TransparentPixelsNextToTheDrawingTakeItsColourTwoPixelsOut) {
    Picture p = redDotStrip();
    assets::bleedEdgeColours(p.rgba, p.w, p.h);
    for (int x = 0; x < p.w; ++x) {
        const unsigned char* px = p.at(x, 0);
        EXPECT_EQ(px[3], x == 0 ? 255 : 0) << "alpha is left as it was, x = " << x;
        EXPECT_EQ(px[0], x <= 2 ? 220 : 0) << "red reaches two pixels out and no further, x = " << x;
        EXPECT_EQ(px[1] + px[2], 0) << "x = " << x;
    }
}

TEST(PaintTest, ATransparentPixelBetweenTwoColoursTakesTheirMean) {
    Picture p{3, 1, std::vector<unsigned char>(3 * 4, 0)};
    p.at(0, 0)[0] = 200;
    p.at(0, 0)[3] = 255;
    p.at(2, 0)[2] = 100;
    p.at(2, 0)[3] = 40;  // half transparent counts as drawn
    assets::bleedEdgeColours(p.rgba, p.w, p.h);
    EXPECT_EQ(p.at(1, 0)[0], 100);
    EXPECT_EQ(p.at(1, 0)[2], 50);
    EXPECT_EQ(p.at(1, 0)[3], 0);
}

}  // namespace
