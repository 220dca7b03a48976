// The pictures: layers cut from one composition line up, composites from the pack put every layer
// where it belongs, tools work at their tips, and sizes suit the screens' layouts.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Composite.h"
#include "Paint.h"
#include "Recipes.h"
#include "TestFiles.h"

namespace assets {
namespace {

using testing::largestDifference;
using testing::packDir;

// Cairo's ARGB32 pixel is a 32-bit word in the machine's byte order with alpha in the top 8 bits,
// so reading the whole word works on any byte order. Rows are stepped by the stride, in bytes,
// which may exceed width * 4. The caller keeps x and y inside the surface.
unsigned alphaAt(cairo_surface_t* s, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[x] >> 24;
}

// Draws each cut recipe twice, once over the whole frame and once as its own picture. The frame
// must be empty outside the cut, and inside it the two must agree, which shows both that the cut
// is large enough and that it is taken at the right place.
TEST(Layers, EveryCutLayerHoldsAllOfItsDrawingAndMatchesTheComposition) {
    int layers = 0;
    for (const auto& [name, recipe] : Registry::get().all()) {
        // Recipes that are not cut have no fixed place in the frame, so there is no composition to
        // compare them with.
        if (!recipe.cut) continue;
        ++layers;
        // Even sizes put the picture's corner on a whole design point when it is centred.
        ASSERT_EQ(recipe.width % 2, 0) << name;
        ASSERT_EQ(recipe.height % 2, 0) << name;
        // The design position is the picture's centre with y pointing up, while surface rows count
        // down from the top. A 100 x 60 cut centred at (400, 200) starts at x0 = 350 and y0 =
        // kFrameHeight - 230.
        int x0 = int(recipe.designX) - recipe.width / 2,
            y0 = kFrameHeight - int(recipe.designY) - recipe.height / 2;
        cairo_surface_t* frame = renderFrame(recipe);
        cairo_surface_t* picture = renderPicture(recipe);
        int outside = 0, worst = 0;
        for (int y = 0; y < kFrameHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x) {
                bool inCut = x >= x0 && x < x0 + recipe.width && y >= y0 && y < y0 + recipe.height;
                if (!inCut) {
                    // Even the faintest alpha counts here, because whatever is drawn outside the
                    // cut would be lost from the layer's file.
                    outside += alphaAt(frame, x, y) > 0;
                    continue;
                }
                // Frame pixel (x, y) and picture pixel (x - x0, y - y0) show the same design
                // point; each surface is stepped with its own stride.
                const unsigned char* a =
                    cairo_image_surface_get_data(frame) + y * cairo_image_surface_get_stride(frame) + x * 4;
                const unsigned char* b = cairo_image_surface_get_data(picture) +
                                         (y - y0) * cairo_image_surface_get_stride(picture) + (x - x0) * 4;
                for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a[c]) - int(b[c])));
            }
        EXPECT_EQ(outside, 0) << name << ": drawing outside its " << recipe.width << "x" << recipe.height
                              << " cut";
        // One level in a colour or alpha byte is allowed for rounding; a cut shifted by a pixel
        // would show far more along the drawing's edges.
        EXPECT_LE(worst, 1) << name << ": the cut differs from the composition";
        cairo_surface_destroy(frame);
        cairo_surface_destroy(picture);
    }
    // Without a lower bound the test would also pass if the recipes lost their cut flag and the
    // loop skipped them.
    EXPECT_GE(layers, 240);
}

// The composite the tool writes from the pack's files, against the same layers drawn whole.
TEST(Layers, CompositesFromThePackPutEveryLayerWhereItBelongs) {
    testing::ScratchDir dir("composite");
    struct Case {
        const char* what;
        int girl, item;
    };
    const Case cases[] = {{"doll", 1, 3},   {"doll", 4, 10}, {"makeup", 2, 5},
                          {"makeup", 3, 1}, {"spa", 3, 2},   {"spa", 1, 5}};
    for (const Case& c : cases) {
        std::string out = dir.path() + "/composite.png", error;
        ASSERT_TRUE(writeComposite(packDir(), c.what, c.girl, c.item, out, error)) << error;
        cairo_surface_t* written = cairo_image_surface_create_from_png(out.c_str());
        cairo_surface_t* expected =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameWidth, kFrameHeight);
        cairo_t* cr = cairo_create(expected);
        // The layers are painted in list order with cairo's default operator, so a later one
        // covers those before it and the order is part of what is compared.
        for (const Placement& layer : compositeLayers(c.what, c.girl, c.item)) {
            const Recipe* recipe = Registry::get().find(layer.name);
            ASSERT_NE(recipe, nullptr) << layer.name;
            // A cut layer is drawn as a whole frame at the origin, so the expected picture does
            // not rely on the placement under test. Other pictures are placed by their centre,
            // with y turned over: a 100 x 60 one at (400, 200) gets its corner at (350,
            // kFrameHeight - 230).
            cairo_surface_t* drawn = recipe->cut ? renderFrame(*recipe) : renderPicture(*recipe);
            double x = recipe->cut ? 0.0 : layer.x - recipe->width / 2.0;
            double y = recipe->cut ? 0.0 : kFrameHeight - layer.y - recipe->height / 2.0;
            cairo_set_source_surface(cr, drawn, x, y);
            cairo_paint(cr);
            // The context holds its own reference to the source surface, so this one can be
            // dropped before the next layer replaces it.
            cairo_surface_destroy(drawn);
        }
        cairo_destroy(cr);
        EXPECT_LE(largestDifference(written, expected), 2) << c.what << " " << c.girl << " " << c.item;
        cairo_surface_destroy(written);
        cairo_surface_destroy(expected);
    }
    std::string error;
    // An unknown kind of composite must fail and be named in the error, not give an empty picture.
    EXPECT_FALSE(writeComposite(packDir(), "garden", 1, 1, dir.path() + "/x.png", error));
    EXPECT_NE(error.find("garden"), std::string::npos);
}

TEST(Layers, ToolsAreSolidAtTheirWorkingTips) {
    struct Tool {
        const char* name;
        double dx, dy;  // from the picture's centre, y up (design units; screen points for the spa's two)
    };
    const Tool tools[] = {
        {"use_blusher.png", 40, 30},          {"use_eye_brow_pinchi.png", 30, 90},
        {"use_pinchi_eyeshadow.png", 10, 40}, {"use_lips.png", 10, 60},
        {"use_tools_maskara.png", 30, 80},    {"use_pinchi_orange.png", 60, 40},
        {"use_pinchi_pink.png", 60, 40},      {"use_pinchi_purple.png", 60, 40},
        {"use_remover_pimpal.png", -65, 85},  {"use_puker1.png", -100, 10},
        {"use_puker2.png", -100, 10},
    };
    for (const Tool& tool : tools) {
        const Recipe* recipe = Registry::get().find(tool.name);
        ASSERT_NE(recipe, nullptr) << tool.name;
        cairo_surface_t* picture = renderPicture(*recipe);
        // Turns the offset from the centre into a pixel, flipping y because rows run downwards: in
        // a 200 x 200 picture the offset (30, 90) is pixel (130, 10).
        int tx = int(recipe->width / 2.0 + tool.dx), ty = int(recipe->height / 2.0 - tool.dy);
        unsigned best = 0;
        // Takes the strongest alpha in a 13 x 13 square around the tip, clipped to the picture, so
        // the drawing may miss the stated point by up to six pixels but must be nearly solid
        // there.
        for (int y = ty - 6; y <= ty + 6; ++y)
            for (int x = tx - 6; x <= tx + 6; ++x)
                if (x >= 0 && y >= 0 && x < recipe->width && y < recipe->height)
                    best = std::max(best, alphaAt(picture, x, y));
        EXPECT_GE(best, 200u) << tool.name << ": nothing drawn at its tip (" << tx << ", " << ty << ")";
        cairo_surface_destroy(picture);
    }
}

TEST(Layers, SizesSuitTheLayouts) {
    struct Limit {
        const char* pattern;  // a name, or a series with %d from 1 to `last`
        int last, maxW, maxH;
    };
    const Limit limits[] = {
        {"Side_Panal1_Bag_%d.png", 10, 140, 110},  // dress-up lists: 150 wide, items 110 or more apart
        {"Side_Panal1_Breslat_%d.png", 10, 140, 110},
        {"Side_Panal1_Nack_%d.png", 10, 140, 110},
        {"Side_Panal1_Shoes_%d.png", 10, 140, 110},
        {"Side_Panal1_Dress_%d.png", 12, 140, 130},
        {"MakeUp_Side_Blush_%d.png", 10, 140, 100},  // make-up lists: items 100 apart
        {"MakeUp_Side_Hair_%d.png", 10, 140, 100},
        {"MakeUp_Side_Eyering_%d.png", 10, 140, 100},
        {"Select_btn_1.png", 0, 150, 150},  // category bar: 150 apart
        {"Select_btn_2.png", 0, 150, 150},
        {"SIdePanel_drees.png", 0, 115, 115},
        {"Setting_setting.png", 0, 100, 100},  // the drop-down: 100 apart
        {"Setting_sound.png", 0, 100, 100},
        {"Setting_menu.png", 0, 100, 100},
        {"Setting_ref.png", 0, 100, 100},
        {"Setting_share.png", 0, 100, 100},  // spots at 2x
        {"use_pimple.png", 0, 32, 32},       // a brush small enough to paint with
        {"CloseNormal.png", 0, 80, 80},
        {"drop1.png", 0, 40, 50},
    };
    for (const Limit& limit : limits) {
        // A `last` of 0 marks a single file: the loop runs once with n = 0 and the pattern is used
        // as the name. With 10 it runs from 1 to 10.
        for (int n = limit.last ? 1 : 0; n <= limit.last; ++n) {
            std::string name = limit.last ? numbered(limit.pattern, n) : limit.pattern;
            const Recipe* recipe = Registry::get().find(name);
            ASSERT_NE(recipe, nullptr) << name;
            EXPECT_LE(recipe->width, limit.maxW) << name;
            EXPECT_LE(recipe->height, limit.maxH) << name;
            // Asks for about a quarter of the allowed width at least: with a limit of 140 the
            // picture must be 35 or wider, since 35 * 2 equals 140 / 2.
            EXPECT_GE(recipe->width * 2, limit.maxW / 2) << name << " is too small to see";
        }
    }
}

TEST(Layers, AnimationFramesAndNumberedItemsDifferVisibly) {
    struct Series {
        const char* pattern;
        int count;
    };
    const Series series[] = {
        {"Level_BG_%d.png", 5},
        {"Spa_anim_%d.png", 2},
        {"MakeUp_Anim_%d.png", 4},
        {"Dress_Anim_%d.png", 12},
        {"Dressup_Char_%d.png", 4},
        {"MakeUp_Char_%d.png", 4},
        {"SPA_char_%d.png", 4},
        {"Use_Dress_%d.png", 12},
        {"Use_Bag_%d.png", 10},
        {"Use_Breslat_%d.png", 10},
        {"Use_Nack_%d.png", 10},
        {"Use_Shoes_%d.png", 10},
        {"Use_D_MakeUp_Hair_%d.png", 10},
        {"MakeUp_Use_Hair_%d.png", 10},
        {"MakeUp_Use_Eyeball_%d.png", 10},
        {"MakeUp_Use_Earring_%d.png", 10},
        {"MakeUp_Use_Blush_%d.png", 10},
        {"MakeUp_Use_Eyeshadow_%d.png", 10},
        {"MakeUp_Use_Eyebrow_%d.png", 10},
        {"MakeUp_Use_Maskara_%d.png", 10},
        {"MakeUp_Use_Lips_%d.png", 10},
        {"MakeUp_Side_Eyering_%d.png", 10},
        {"Photo_BG_%d.png", 5},
    };
    for (const Series& s : series) {
        std::vector<cairo_surface_t*> frames;
        for (int n = 1; n <= s.count; ++n)
            frames.push_back(renderPicture(*Registry::get().find(numbered(s.pattern, n))));
        // Starting j after i compares each pair once, so 12 frames give 66 comparisons. One byte
        // differing by more than 40 is enough. largestDifference gives -1 for unequal sizes, so
        // the frames of a series must also share one size.
        for (int i = 0; i < s.count; ++i)
            for (int j = i + 1; j < s.count; ++j)
                EXPECT_GT(largestDifference(frames[i], frames[j]), 40)
                    << s.pattern << " " << i + 1 << " and " << j + 1;
        for (cairo_surface_t* f : frames) cairo_surface_destroy(f);
    }
    cairo_surface_t* open = renderPicture(*Registry::get().find("use_puker1.png"));
    cairo_surface_t* pinched = renderPicture(*Registry::get().find("use_puker2.png"));
    // The two states of this tool are separate files without a number series, so they are compared
    // by hand, with a higher threshold.
    EXPECT_GT(largestDifference(open, pinched), 60);
    cairo_surface_destroy(open);
    cairo_surface_destroy(pinched);
}

TEST(Layers, WebIconsKeepTheirMotifInsideTheMaskableSafeCircle) {
    for (const char* name : {"icon-192.png", "icon-512.png"}) {
        cairo_surface_t* icon = renderPicture(*Registry::get().find(name));
        int size = cairo_image_surface_get_width(icon);
        const std::uint32_t* pixels =
            reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(icon));
        // The stride is in bytes, so dividing by 4 gives the step between rows in 32-bit pixels.
        int stride = cairo_image_surface_get_stride(icon) / 4;
        // The corner pixel stands for the background, so the icon must have one flat colour
        // everywhere outside the circle; a gradient there would count as strays.
        std::uint32_t background = pixels[0];
        int strays = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Measures from the pixel's centre to the icon's centre. For 192 the circle's
                // radius is 76.8, and the corner pixel lies about 135 away, well outside it.
                double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
                if (d > size * 0.4) strays += pixels[y * stride + x] != background;
            }
        EXPECT_EQ(strays, 0) << name;
        cairo_surface_destroy(icon);
    }
}

}  // namespace
}  // namespace assets
