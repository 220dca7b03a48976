// The dress-up and photo doll, its clothes, and the dress-up room's item and tab buttons.

#include "Figures.h"
#include "Recipes.h"

namespace assets {

namespace {

// Features of the doll without make-up, used by the unnumbered layers below. The brow colour is
// the same as eyebrow colour 1.
const Rgb kPlainIris = hex(0x6a4a3a);
const Rgb kPlainBrow = hex(0x5b3a22);
const Rgb kPlainLips = hex(0xf08a9a);
const Rgb kPlainLashes = hex(0x2a1a22);

// Where each wearable lies in the doll's frame, for drawing it into a button.
struct Box {
    // Opposite corners in design space, where y grows upwards: (x0, y0) is the bottom left and
    // (x1, y1) the top right.
    double x0, y0, x1, y1;
};
// These boxes set the scale of the item in its button and on its tab, so they must follow the
// drawing if an item moves on the doll. The dress box is 268 x 372; in a 100 x 120 button with
// margin 10 it must fit 80 x 100, so height decides and the dress comes out about 72 x 100.
constexpr Box kDressBox{378.0, 200.0, 646.0, 572.0};
constexpr Box kBagBox{358.0, 436.0, 428.0, 506.0};
constexpr Box kBraceletBox{622.0, 404.0, 650.0, 428.0};
constexpr Box kNecklaceBox{526.0, 536.0, 572.0, 572.0};
constexpr Box kShoesBox{452.0, 48.0, 564.0, 100.0};

// A rounded tile with a soft fill and an edge in `accent`.
void tile(cairo_t* cr, int w, int h, Rgb accent) {
    // The inset of 3 leaves room for the edge: half of the 4 pixel stroke lies outside the path,
    // which keeps one pixel free at the border.
    roundedRect(cr, 3.0, 3.0, w - 6.0, h - 6.0, 16.0);
    cairo_pattern_t* wash = cairo_pattern_create_linear(0.0, 0.0, 0.0, h);
    Rgb top = lighter(accent, 0.85), bottom = lighter(accent, 0.65);
    cairo_pattern_add_color_stop_rgb(wash, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(wash, 1.0, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, wash);
    // The path is kept because the stroke below follows the same outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(wash);
    stroke(cr, accent, 4.0);
}

// An item drawn from its place on the doll into a button of w x h, inset by `margin`.
template <typename Draw>
void itemButton(cairo_t* cr, int w, int h, Rgb accent, Box box, double margin, Draw draw) {
    // The tile is measured in pixels, so it is drawn before the context is fitted to the doll's
    // coordinates. The save and restore keep that mapping from reaching the caller.
    tile(cr, w, h, accent);
    cairo_save(cr);
    fitDesignBox(cr, box.x0, box.y0, box.x1, box.y1, margin, margin, w - 2.0 * margin, h - 2.0 * margin);
    draw(cr);
    cairo_restore(cr);
}

}  // namespace

void addDollRecipes(Registry& r) {
    // Centred on (512, 384) at full size, the cut is the whole design frame. Here and below the
    // loop number is captured by value, because the drawing runs long after the loop has ended.
    for (int g = 1; g <= 4; ++g)
        r.layer(numbered("Dressup_Char_%d.png", g), 512, 384, 1024, 768,
                [g](cairo_t* cr) { drawDollBody(cr, girl(g)); });
    // A layer shows only what falls inside its rectangle, so point and size must cover the whole
    // drawing. The lips, 32 x 20 around (549, 604), cover x 533 to 565 and y 594 to 614.
    r.layer("Dressup_open_eye.png", 548, 625, 68, 32, [](cairo_t* cr) { drawDollEyeWhites(cr); });
    r.layer("Dressup_Eyeball.png", 549, 630, 64, 36, [](cairo_t* cr) { drawDollEyeBalls(cr, kPlainIris); });
    r.layer("Dressup_eye_brow.png", 547, 642, 64, 20, [](cairo_t* cr) { drawDollBrows(cr, kPlainBrow); });
    r.layer("Dressup_Lips.png", 549, 604, 32, 20, [](cairo_t* cr) { drawDollLips(cr, kPlainLips); });
    r.layer("Dressup_Maskara.png", 548, 632, 76, 36,
            [](cairo_t* cr) { drawDollLashes(cr, kPlainLashes, false); });
    for (int n = 1; n <= 10; ++n) {
        // Eyeballs, brows, lips and lashes use the same point and size as their plain layers
        // above, so the numbered version lines up exactly with the plain one. Change both
        // together.
        r.layer(numbered("Use_D_MakeUp_Eyeball_%d.png", n), 549, 630, 64, 36,
                [n](cairo_t* cr) { drawDollEyeBalls(cr, cosmeticColour(Cosmetic::Lens, n)); });
        r.layer(numbered("Use_D_MakeUp_Eyebro_%d.png", n), 547, 642, 64, 20,
                [n](cairo_t* cr) { drawDollBrows(cr, cosmeticColour(Cosmetic::Eyebrow, n)); });
        r.layer(numbered("Use_D_MakeUp_Lips_%d.png", n), 549, 604, 32, 20,
                [n](cairo_t* cr) { drawDollLips(cr, cosmeticColour(Cosmetic::Lips, n)); });
        r.layer(numbered("Use_D_MakeUp_Blush_%d.png", n), 546, 612, 84, 24,
                [n](cairo_t* cr) { drawDollBlush(cr, cosmeticColour(Cosmetic::Blush, n)); });
        r.layer(numbered("Use_D_MakeUp_Earring_%d.png", n), 550, 617, 144, 60,
                [n](cairo_t* cr) { drawDollEarrings(cr, n); });
        r.layer(numbered("Use_D_MakeUp_Maskara_%d.png", n), 548, 632, 76, 36,
                [n](cairo_t* cr) { drawDollLashes(cr, cosmeticColour(Cosmetic::Mascara, n), true); });
        r.layer(numbered("Use_D_MakeUp_Eyeshadow_%d.png", n), 549, 636, 68, 28,
                [n](cairo_t* cr) { drawDollEyeshadow(cr, cosmeticColour(Cosmetic::Eyeshadow, n)); });
        // Hair takes the whole frame, so no style is cut off by a smaller layer.
        r.layer(numbered("Use_D_MakeUp_Hair_%d.png", n), 512, 384, 1024, 768,
                [n](cairo_t* cr) { drawHair(cr, n, hairColour(n), kDollHead); });
        r.layer(numbered("Use_Bag_%d.png", n), 393, 475, 80, 110, [n](cairo_t* cr) { drawBag(cr, n); });
        r.layer(numbered("Use_Breslat_%d.png", n), 636, 416, 40, 36,
                [n](cairo_t* cr) { drawBracelet(cr, n); });
        r.layer(numbered("Use_Nack_%d.png", n), 551, 569, 64, 72, [n](cairo_t* cr) { drawNecklace(cr, n); });
        r.layer(numbered("Use_Shoes_%d.png", n), 506, 63, 120, 80, [n](cairo_t* cr) { drawShoes(cr, n); });

        r.picture(numbered("Side_Panal1_Bag_%d.png", n), 100, 100, [n](cairo_t* cr) {
            // The inner callable receives the same context after it has been fitted to the box, so
            // the item is drawn with the code and coordinates used on the doll.
            itemButton(cr, 100, 100, itemColour(n), kBagBox, 12.0, [n](cairo_t* c) { drawBag(c, n); });
        });
        r.picture(numbered("Side_Panal1_Breslat_%d.png", n), 100, 100, [n](cairo_t* cr) {
            // The shift gives bracelets other tile colours than bags of the same number: bracelet
            // 1 takes colour 3 and bracelet 10 takes colour 12, the last one.
            itemButton(cr, 100, 100, itemColour(n + 2), kBraceletBox, 14.0,
                       [n](cairo_t* c) { drawBracelet(c, n); });
        });
        r.picture(numbered("Side_Panal1_Nack_%d.png", n), 100, 100, [n](cairo_t* cr) {
            itemButton(cr, 100, 100, itemColour(n + 5), kNecklaceBox, 12.0,
                       [n](cairo_t* c) { drawNecklace(c, n); });
        });
        r.picture(numbered("Side_Panal1_Shoes_%d.png", n), 100, 100, [n](cairo_t* cr) {
            // Steps through the twelve colours five at a time. Since 5 and 12 share no factor, the
            // ten shoes get ten different colours: 1 gives 6, 2 gives 11, 3 gives 4.
            itemButton(cr, 100, 100, itemColour(n * 5 % 12 + 1), kShoesBox, 10.0,
                       [n](cairo_t* c) { drawShoes(c, n); });
        });
    }
    for (int n = 1; n <= 12; ++n) {
        // The cut spans x 361 to 661 and y 196 to 576, a little more than kDressBox on every side.
        r.layer(numbered("Use_Dress_%d.png", n), 511, 386, 300, 380, [n](cairo_t* cr) { drawDress(cr, n); });
        r.picture(numbered("Side_Panal1_Dress_%d.png", n), 100, 120, [n](cairo_t* cr) {
            itemButton(cr, 100, 120, itemColour(n), kDressBox, 10.0, [n](cairo_t* c) { drawDress(c, n); });
        });
    }
    // The category tabs: the category's first item on a round badge.
    struct Tab {
        const char* name;
        Box box;
        // A plain function pointer, so a drawing function must take exactly a context and an item
        // number to be listed here.
        void (*draw)(cairo_t*, int);
        // The item number passed to `draw`: the bag tab shows bag 3, the dress tab dress 1.
        int item;
    };
    const Tab tabs[] = {
        {"SIdePanel_Bag.png", kBagBox, drawBag, 3},
        {"SIdePanel_baslat.png", kBraceletBox, drawBracelet, 5},
        {"SIdePanel_drees.png", kDressBox, drawDress, 1},
        {"SIdePanel_nacklash.png", kNecklaceBox, drawNecklace, 1},
        {"SIdePanel_shose.png", kShoesBox, drawShoes, 6},
    };
    for (const Tab& t : tabs) {
        // The tab is copied into the callable because the array is local and gone by the time the
        // picture is drawn; a captured reference would dangle.
        r.picture(t.name, 90, 90, [t](cairo_t* cr) {
            circle(cr, 45.0, 45.0, 40.0);
            fillOutlined(cr, hex(0xfff4fa), hex(0xff7eb6), 4.0);
            cairo_save(cr);
            // The 54 x 58 area is centred on the badge, and its corners lie about 39.6 pixels from
            // the centre, just within the circle's radius of 40. An item that fills its box
            // therefore stays on the badge.
            fitDesignBox(cr, t.box.x0, t.box.y0, t.box.x1, t.box.y1, 18.0, 16.0, 54.0, 58.0);
            t.draw(cr, t.item);
            cairo_restore(cr);
        });
    }
}

}  // namespace assets
