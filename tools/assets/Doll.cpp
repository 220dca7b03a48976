/*
 * Draws the full-length doll part by part at fixed design points, with y growing upwards from the
 * feet near 64 to the eyes at 625. Each part has its own function, and drawDoll calls them from
 * back to front, turning the numbers of a look into colours and items. The eyes are painted first
 * and seen through holes that drawDollBody cuts into the head, so the body has to come after them
 * and the make-up after the body.
 */
#include <cmath>
#include <numbers>

#include "Figures.h"

namespace assets {

namespace {

const Rgb kWhite = hex(0xffffff);
const Rgb kPlainIris = hex(0x6a4a3a);

// Doll landmarks (design points).
constexpr double kEyeLeftX = 530.0, kEyeRightX = 566.0, kEyeY = 625.0;
// Size of the whites. The holes in the head are 0.6 smaller each way, 11.4 by 9.9, so the skin
// overlaps the whites and no gap shows around them.
constexpr double kEyeRx = 12.0, kEyeRy = 10.5;
constexpr double kEarY = 621.0;

// A limb as a thick stroked polyline.
void limb(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, Rgb colour, double width) {
    bool first = true;
    for (auto [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_save(cr);
    stroke(cr, darker(colour, 0.25), width + 2.5);
    cairo_restore(cr);
    first = true;
    for (auto [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    stroke(cr, colour, width);
}

// Draws `draw` into a group and composites it, so its CLEAR cut-outs stay inside the layer.
template <typename Draw>
void asLayer(cairo_t* cr, Draw draw) {
    // Pushing a group also saves the cairo state and popping it restores that state, so an
    // operator or colour changed inside draw does not reach the next layer.
    cairo_push_group(cr);
    draw();
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

}  // namespace

// Works from back to front and hides the joints by overlap. The legs reach up to 330, behind a
// torso that ends at 322; the neck is filled without an outline, so it wipes out the torso's line
// where they meet; the vest covers the hips and the head covers the top of the neck. Nothing but
// the head reaches eye height, so its holes also go through the finished body.
void drawDollBody(cairo_t* cr, const Girl& who) {
    Rgb skin = who.skin, shade = darker(who.skin, 0.2);
    // Legs and feet.
    limb(cr, {{490.0, 330.0}, {485.0, 200.0}, {481.0, 75.0}}, skin, 25.0);
    limb(cr, {{530.0, 330.0}, {532.0, 200.0}, {535.0, 75.0}}, skin, 25.0);
    ellipse(cr, 476.0, 64.0, 17.0, 9.0);
    fillOutlined(cr, skin, shade, 1.5);
    ellipse(cr, 540.0, 64.0, 17.0, 9.0);
    fillOutlined(cr, skin, shade, 1.5);
    // Arms: the left hand holds out towards the bag, the right hangs by the side.
    limb(cr, {{504.0, 546.0}, {458.0, 524.0}, {406.0, 514.0}}, skin, 16.0);
    limb(cr, {{594.0, 546.0}, {624.0, 484.0}, {636.0, 418.0}}, skin, 15.0);
    circle(cr, 401.0, 514.0, 9.5);
    fillOutlined(cr, skin, shade, 1.5);
    circle(cr, 638.0, 404.0, 9.5);
    fillOutlined(cr, skin, shade, 1.5);
    // Torso and neck.
    cairo_move_to(cr, 500.0, 556.0);
    cairo_curve_to(cr, 530.0, 566.0, 570.0, 566.0, 598.0, 556.0);
    cairo_curve_to(cr, 588.0, 500.0, 570.0, 470.0, 566.0, 450.0);
    cairo_curve_to(cr, 560.0, 400.0, 556.0, 360.0, 548.0, 322.0);
    cairo_line_to(cr, 474.0, 322.0);
    cairo_curve_to(cr, 490.0, 380.0, 516.0, 420.0, 516.0, 452.0);
    cairo_curve_to(cr, 510.0, 480.0, 500.0, 520.0, 500.0, 556.0);
    cairo_close_path(cr);
    fillOutlined(cr, skin, shade, 1.5);
    cairo_rectangle(cr, 536.0, 560.0, 24.0, 26.0);
    fill(cr, skin);
    // White vest and shorts underneath the clothes.
    cairo_move_to(cr, 512.0, 540.0);
    cairo_curve_to(cr, 535.0, 546.0, 565.0, 546.0, 585.0, 540.0);
    cairo_curve_to(cr, 575.0, 490.0, 566.0, 470.0, 564.0, 450.0);
    cairo_curve_to(cr, 556.0, 400.0, 552.0, 360.0, 549.0, 300.0);
    cairo_line_to(cr, 470.0, 300.0);
    cairo_curve_to(cr, 490.0, 380.0, 518.0, 420.0, 518.0, 452.0);
    cairo_curve_to(cr, 514.0, 480.0, 512.0, 510.0, 512.0, 540.0);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xfdf7fb), hex(0xd9c6d3), 1.5);
    // Head with ears; the eyes are cut out so the eye layers below show through.
    asLayer(cr, [&] {
        ellipse(cr, kDollHead.cx - kDollHead.rx, kEarY, 6.0, 8.0);
        fillOutlined(cr, skin, shade, 1.2);
        ellipse(cr, kDollHead.cx + kDollHead.rx, kEarY, 6.0, 8.0);
        fillOutlined(cr, skin, shade, 1.2);
        ellipse(cr, kDollHead.cx, kDollHead.cy, kDollHead.rx, kDollHead.ry);
        fillOutlined(cr, skin, shade, 1.5);
        // Nose and a sweet smile line under where the lips go.
        cairo_move_to(cr, 546.5, 614.0);
        cairo_curve_to(cr, 547.5, 612.0, 549.5, 612.0, 550.5, 614.0);
        stroke(cr, shade, 1.2);
        // CLEAR removes the skin inside the path whatever colour is set. It must come after the
        // head is filled, or the fill would close the holes again.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        ellipse(cr, kEyeLeftX, kEyeY, kEyeRx - 0.6, kEyeRy - 0.6);
        ellipse(cr, kEyeRightX, kEyeY, kEyeRx - 0.6, kEyeRy - 0.6);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    });
}

void drawDollEyeWhites(cairo_t* cr) {
    for (double x : {kEyeLeftX, kEyeRightX}) {
        ellipse(cr, x, kEyeY, kEyeRx, kEyeRy);
        fill(cr, kWhite);
    }
}

// The highlights sit at the same offsets in both eyes, not mirrored, as if from one light. The
// disc of 7.8, moved by 0.5 each way, reaches about 8.5 from the eye's centre and so stays inside
// the hole, whose smaller radius is 9.9.
void drawDollEyeBalls(cairo_t* cr, Rgb iris) {
    for (double x : {kEyeLeftX, kEyeRightX}) {
        circle(cr, x + 0.5, kEyeY + 0.5, 7.8);
        fillOutlined(cr, iris, darker(iris, 0.5), 1.0);
        circle(cr, x + 0.5, kEyeY + 0.5, 3.6);
        fill(cr, hex(0x1b1020));
        circle(cr, x + 2.8, kEyeY + 3.0, 2.0);
        fill(cr, kWhite);
        circle(cr, x - 2.0, kEyeY - 2.2, 1.0);
        fill(cr, kWhite, 0.8);
    }
}

void drawDollBrows(cairo_t* cr, Rgb colour) {
    for (double x : {kEyeLeftX, kEyeRightX}) {
        cairo_move_to(cr, x - 8.0, 643.0);
        cairo_curve_to(cr, x - 3.0, 648.5, x + 3.0, 648.5, x + 8.0, 644.0);
        stroke(cr, colour, 2.6);
    }
}

void drawDollLips(cairo_t* cr, Rgb colour) {
    cairo_move_to(cr, 541.0, 605.0);
    cairo_curve_to(cr, 544.0, 609.0, 547.0, 607.5, 549.0, 606.5);
    cairo_curve_to(cr, 551.0, 607.5, 554.0, 609.0, 557.0, 605.0);
    cairo_curve_to(cr, 554.0, 599.0, 544.0, 599.0, 541.0, 605.0);
    cairo_close_path(cr);
    fillOutlined(cr, colour, darker(colour, 0.3), 0.8);
    ellipse(cr, 546.0, 602.5, 2.0, 0.9);
    fill(cr, kWhite, 0.55);
}

void drawDollBlush(cairo_t* cr, Rgb colour) {
    for (double x : {518.0, 578.0}) {
        // The glow has faded to nothing at 7.5, before the ellipse's half-width of 8, so the sides
        // show no edge; above and below, the ellipse cuts it off at 5. The context keeps its own
        // reference to the pattern until another source is set.
        cairo_pattern_t* glow = cairo_pattern_create_radial(x, 609.0, 0.0, x, 609.0, 7.5);
        cairo_pattern_add_color_stop_rgba(glow, 0.0, colour.r, colour.g, colour.b, 0.85);
        cairo_pattern_add_color_stop_rgba(glow, 1.0, colour.r, colour.g, colour.b, 0.0);
        cairo_set_source(cr, glow);
        ellipse(cr, x, 609.0, 8.0, 5.0);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
}

void drawDollLashes(cairo_t* cr, Rgb colour, bool thick) {
    double width = thick ? 2.6 : 1.8;
    for (int side = 0; side < 2; ++side) {
        double x = side == 0 ? kEyeLeftX : kEyeRightX;
        double out = side == 0 ? -1.0 : 1.0;
        cairo_move_to(cr, x - kEyeRx - 0.5, kEyeY + 1.0);
        cairo_curve_to(cr, x - 6.0, kEyeY + 14.0, x + 6.0, kEyeY + 14.0, x + kEyeRx + 0.5, kEyeY + 1.0);
        stroke(cr, colour, width);
        for (int i = 0; i < 3; ++i) {
            // out points away from the nose, which mirrors the lashes. Each step goes inwards and
            // up the lid, and the lash gets shorter: on the left eye the first runs from 519, 631
            // to 514.5, 635, and the third starts at 525, 635.4.
            double bx = x + out * (kEyeRx - 1.0 - i * 3.0), by = kEyeY + 6.0 + i * 2.2;
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + out * (4.5 - i), by + 4.0 - i * 0.5);
            stroke(cr, colour, width * 0.8);
        }
    }
}

// A band between two curves that share their corners. A curve of this kind rises three quarters of
// the way to its control points, so the middle of the band runs from about 638 to 641, above the
// lash line at about 636 and below the brows.
void drawDollEyeshadow(cairo_t* cr, Rgb colour) {
    for (double x : {kEyeLeftX, kEyeRightX}) {
        cairo_move_to(cr, x - kEyeRx - 0.5, kEyeY + 4.0);
        cairo_curve_to(cr, x - 6.0, kEyeY + 16.0, x + 6.0, kEyeY + 16.0, x + kEyeRx + 0.5, kEyeY + 4.0);
        cairo_curve_to(cr, x + 7.0, kEyeY + 20.0, x - 7.0, kEyeY + 20.0, x - kEyeRx - 0.5, kEyeY + 4.0);
        cairo_close_path(cr);
        fill(cr, colour, 0.8);
    }
}

void drawDollEarrings(cairo_t* cr, int n) {
    drawEarring(cr, n, kDollHead.cx - kDollHead.rx + 0.5, kEarY - 7.0, 16.0);
    drawEarring(cr, n, kDollHead.cx + kDollHead.rx - 0.5, kEarY - 7.0, 16.0);
}

// Zero means something different for each part. Lens, brow, lips and mascara fall back to a plain
// look, hair and dress to a default style, and the remaining items are left out. ownColours
// replaces the colours of the iris and the hair, even when a lens is chosen. Later layers cover
// earlier ones, so the dress lies over the bag and the bracelet, and the necklace over the dress.
void drawDoll(cairo_t* cr, const DollLook& look) {
    const Girl& who = girl(look.girl);
    auto layer = [&](auto draw) { asLayer(cr, draw); };
    layer([&] { drawDollEyeWhites(cr); });
    layer([&] {
        Rgb iris = look.lens > 0 ? cosmeticColour(Cosmetic::Lens, look.lens) : kPlainIris;
        drawDollEyeBalls(cr, look.ownColours ? who.eyes : iris);
    });
    layer([&] { drawDollBody(cr, who); });
    layer([&] {
        drawDollBrows(cr, look.brow ? cosmeticColour(Cosmetic::Eyebrow, look.brow) : darker(who.hair, 0.3));
    });
    layer([&] { drawDollLips(cr, look.lips ? cosmeticColour(Cosmetic::Lips, look.lips) : hex(0xf08a9a)); });
    if (look.blush > 0) layer([&] { drawDollBlush(cr, cosmeticColour(Cosmetic::Blush, look.blush)); });
    if (look.earring > 0) layer([&] { drawDollEarrings(cr, look.earring); });
    layer([&] {
        drawDollLashes(cr, look.mascara ? cosmeticColour(Cosmetic::Mascara, look.mascara) : hex(0x2a1a22),
                       look.mascara > 0);
    });
    if (look.eyeshadow > 0)
        layer([&] { drawDollEyeshadow(cr, cosmeticColour(Cosmetic::Eyeshadow, look.eyeshadow)); });
    int style = look.hair < 1 ? 3 : look.hair;
    layer([&] { drawHair(cr, style, look.ownColours ? who.hair : hairColour(style), kDollHead); });
    if (look.bag > 0) layer([&] { drawBag(cr, look.bag); });
    if (look.bracelet > 0) layer([&] { drawBracelet(cr, look.bracelet); });
    layer([&] { drawDress(cr, look.dress < 1 ? 1 : look.dress); });
    if (look.necklace > 0) layer([&] { drawNecklace(cr, look.necklace); });
    if (look.shoes > 0) layer([&] { drawShoes(cr, look.shoes); });
}

}  // namespace assets
