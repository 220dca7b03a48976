/*
 * Draws the wearable items of a figure with cairo: dress, bag, bracelet, necklace and shoes at
 * fixed places in the figure's coordinates, earrings at a point and size given by the caller. The
 * item number n picks colour, cut and trimmings through remainders, so the same n gives the same
 * item. y grows upward here: soles lie near 55, hems near 230 and necklines near 556. Parts are
 * painted back to front, so the order of the calls decides what covers what. The functions share
 * no state but the cairo context, whose current path is often built in one step and painted in a
 * later one.
 */
#include <cmath>
#include <numbers>

#include "Figures.h"

namespace assets {

namespace {

const Rgb kWhite = hex(0xffffff);
const Rgb kGold = hex(0xf6c344);

// Pattern over the current clip: 0 plain, 1 dots, 2 stripes, 3 little stars.
void pattern(cairo_t* cr, int kind, Rgb base, double x0, double y0, double x1, double y1, double step) {
    // Expects the caller to have set a clip, because marks at the edges reach beyond the box. step
    // must be above zero or the loops would not end. Kind 0 passes through all branches and draws
    // nothing.
    Rgb mark = kind == 3 ? kGold : lighter(base, 0.6);
    if (kind == 1) {
        // Every other row starts half a step further right: with step 22 and x0 380, the rows
        // begin at 380 and 391 in turn.
        for (double y = y0; y < y1; y += step)
            for (double x = x0 + (int((y - y0) / step) % 2) * step / 2.0; x < x1; x += step) {
                circle(cr, x, y, step * 0.18);
                fill(cr, mark);
            }
    } else if (kind == 2) {
        for (double y = y0; y < y1; y += step) {
            cairo_rectangle(cr, x0, y, x1 - x0, step * 0.35);
            fill(cr, mark, 0.8);
        }
    } else if (kind == 3) {
        // Stars stand 1.2 steps apart, 26.4 for a step of 22, and the row shift of 0.6 steps is
        // again half of that.
        for (double y = y0; y < y1; y += step * 1.2)
            for (double x = x0 + (int((y - y0) / (step * 1.2)) % 2) * step * 0.6; x < x1; x += step * 1.2) {
                star(cr, x, y, step * 0.28, step * 0.12);
                fill(cr, mark);
            }
    }
}

// Each loop is one curve that leaves the knot and returns to it, mirrored by side. The control
// points lie at 1.0 and 1.1 times size, but the curve itself reaches only about 0.79 of it, some
// 9.5 for size 12. The knot comes last to cover the place where the loops meet.
void bow(cairo_t* cr, double x, double y, double size, Rgb colour) {
    Rgb ink = inkFor(colour);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + side * size, y + size * 0.9, x + side * size * 1.1, y - size * 0.9, x, y);
        cairo_close_path(cr);
        fillOutlined(cr, colour, ink, size * 0.12);
    }
    circle(cr, x, y, size * 0.25);
    fillOutlined(cr, lighter(colour, 0.2), ink, size * 0.1);
}

}  // namespace

void drawDress(cairo_t* cr, int n) {
    Rgb colour = itemColour(n), ink = inkFor(colour);
    // The remainders combine into a cycle of 12 cuts. Dress 5 has dots (5 % 4 = 1), slanted
    // sleeves (5 % 3 = 2) and the wide skirt. As wide means odd, wide skirts get dots or stars,
    // and narrow ones are plain or striped.
    int kind = n % 4, sleeves = n % 3;
    bool wide = n % 2 == 1;
    double hemLeft = wide ? 388.0 : 414.0, hemRight = wide ? 634.0 : 608.0, hemY = wide ? 222.0 : 236.0;
    // Sleeves first, so the bodice overlaps them.
    if (sleeves == 1) {
        ellipse(cr, 503.0, 544.0, 15.0, 11.0);
        fillOutlined(cr, lighter(colour, 0.15), ink, 1.5);
        ellipse(cr, 596.0, 544.0, 15.0, 11.0);
        fillOutlined(cr, lighter(colour, 0.15), ink, 1.5);
    } else if (sleeves == 2) {
        for (double side : {-1.0, 1.0}) {
            double x = side < 0 ? 503.0 : 595.0;
            cairo_move_to(cr, x - 8.0 * side, 558.0);
            cairo_line_to(cr, x + 14.0 * side, 545.0);
            cairo_line_to(cr, x + 6.0 * side, 528.0);
            cairo_line_to(cr, x - 10.0 * side, 536.0);
            cairo_close_path(cr);
            fillOutlined(cr, colour, ink, 1.5);
        }
    }
    // Bodice and skirt as one outline.
    cairo_new_path(cr);
    // The outline runs from the left shoulder along the neckline, down the right side through the
    // waist at y 455, leftward along the hem and back up the left side.
    cairo_move_to(cr, 506.0, 556.0);
    cairo_curve_to(cr, 525.0, 546.0, 571.0, 546.0, 592.0, 556.0);
    cairo_curve_to(cr, 588.0, 520.0, 574.0, 490.0, 569.0, 455.0);
    cairo_curve_to(cr, 600.0, 380.0, hemRight, 300.0, hemRight, hemY);
    int scallops = 7;
    double width = hemRight - hemLeft;
    // Scallops go from right to left, and the last must end on hemLeft, where the closing curve
    // starts: 634 - 246 * 7 / 7 = 388. With control points 16 below the hem each dips 12, so the
    // wide skirt reaches down to 210, still inside the pattern's box, which starts at 200.
    for (int i = 0; i < scallops; ++i) {
        double xa = hemRight - width * (i + 0.5) / scallops, xb = hemRight - width * (i + 1) / scallops;
        cairo_curve_to(cr, xa + 6.0, hemY - 16.0, xa - 6.0, hemY - 16.0, xb, hemY);
    }
    cairo_curve_to(cr, hemLeft, 300.0, 470.0, 380.0, 515.0, 455.0);
    cairo_curve_to(cr, 512.0, 490.0, 508.0, 520.0, 506.0, 556.0);
    cairo_close_path(cr);
    // cairo_clip uses up the current path, so a copy is kept for the outline stroke. The copy
    // belongs to this function and is destroyed once appended again.
    cairo_path_t* outline = cairo_copy_path(cr);
    fillKeep(cr, colour);
    // The save and restore pair confines the clip and the gradient source to the dress; without it
    // the straps, sash and everything drawn later would be cut to the outline.
    cairo_save(cr);
    cairo_clip(cr);
    pattern(cr, kind, colour, 380.0, 200.0, 645.0, 570.0, 22.0);
    // A soft shade down one side gives the skirt some roundness.
    cairo_pattern_t* shade = cairo_pattern_create_linear(380.0, 0.0, 645.0, 0.0);
    // White at a quarter opacity on the left fades to nothing at the middle, x 512.5, and from
    // there black grows to 0.15 on the right.
    cairo_pattern_add_color_stop_rgba(shade, 0.0, 1.0, 1.0, 1.0, 0.25);
    cairo_pattern_add_color_stop_rgba(shade, 0.5, 1.0, 1.0, 1.0, 0.0);
    cairo_pattern_add_color_stop_rgba(shade, 1.0, 0.0, 0.0, 0.0, 0.15);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    cairo_path_destroy(outline);
    // Stroked after the clip is gone, so the line keeps its full width and lies over the pattern's
    // edges.
    stroke(cr, ink, 2.0);
    // A dress without sleeves gets two straps leaning outward, from 513 to 509 and from 585 to
    // 589.
    if (sleeves == 0) {
        for (double x : {513.0, 585.0}) {
            cairo_move_to(cr, x, 552.0);
            cairo_line_to(cr, x + (x < 540.0 ? -4.0 : 4.0), 566.0);
            stroke(cr, ink, 3.5);
        }
    }
    // Sash and bow at the waist.
    cairo_move_to(cr, 513.0, 462.0);
    cairo_curve_to(cr, 530.0, 456.0, 555.0, 456.0, 571.0, 462.0);
    cairo_line_to(cr, 571.0, 448.0);
    cairo_curve_to(cr, 555.0, 442.0, 530.0, 442.0, 513.0, 448.0);
    cairo_close_path(cr);
    Rgb sash = n % 2 ? kWhite : lighter(colour, 0.55);
    fillOutlined(cr, sash, ink, 1.2);
    bow(cr, 542.0, 454.0, 12.0, n % 2 ? itemColour(n + 4) : darker(colour, 0.15));
}

void drawBag(cairo_t* cr, int n) {
    Rgb colour = itemColour(n), ink = inkFor(colour);
    // Counts from n = 1. Shapes repeat after five, and the clasp below changes from a disc to a
    // star above 5, so bags 2 and 7 are both rounded boxes but differ in the clasp.
    int shape = (n - 1) % 5;
    double cx = 393.0, cy = 462.0;
    // Handle up to the hand.
    cairo_move_to(cr, cx - 16.0, cy + 14.0);
    cairo_curve_to(cr, cx - 14.0, cy + 56.0, cx + 14.0, cy + 56.0, cx + 16.0, cy + 14.0);
    // The same curve is stroked twice, 4 wide in ink and then 2 wide in colour, which leaves a rim
    // of 1 on each side. The path is built again for the second stroke.
    stroke(cr, ink, 4.0);
    cairo_move_to(cr, cx - 16.0, cy + 14.0);
    cairo_curve_to(cr, cx - 14.0, cy + 56.0, cx + 14.0, cy + 56.0, cx + 16.0, cy + 14.0);
    stroke(cr, darker(colour, 0.1), 2.0);
    switch (shape) {
        case 0:
            ellipse(cr, cx, cy, 28.0, 20.0);
            break;
        case 1:
            roundedRect(cr, cx - 26.0, cy - 22.0, 52.0, 40.0, 6.0);
            break;
        case 2:
            // The heart is laid out in a space flipped in y. cairo keeps path points already
            // transformed and does not save the path with the state, so the shape survives the
            // restore and is painted below at the normal scale.
            cairo_save(cr);
            cairo_translate(cr, cx, cy - 2.0);
            cairo_scale(cr, 1.0, -1.0);
            heart(cr, 0.0, 0.0, 46.0);
            cairo_restore(cr);
            break;
        case 3:
            roundedRect(cr, cx - 30.0, cy - 14.0, 60.0, 30.0, 14.0);
            break;
        default:
            cairo_move_to(cr, cx - 22.0, cy + 18.0);
            cairo_line_to(cr, cx + 22.0, cy + 18.0);
            cairo_line_to(cr, cx + 27.0, cy - 20.0);
            cairo_line_to(cr, cx - 27.0, cy - 20.0);
            cairo_close_path(cr);
            break;
    }
    fillOutlined(cr, colour, ink, 2.0);
    // Flap and clasp.
    cairo_move_to(cr, cx - 22.0, cy + 10.0);
    // The flap's lowest point is at cy - 0.5 (a quarter of 10 less three quarters of 4), so the
    // clasp centred at cy - 2 sits on its tip.
    cairo_curve_to(cr, cx - 10.0, cy - 4.0, cx + 10.0, cy - 4.0, cx + 22.0, cy + 10.0);
    stroke(cr, darker(colour, 0.25), 2.0);
    if (n > 5) {
        star(cr, cx, cy - 2.0, 8.0, 3.5);
        fillOutlined(cr, kGold, ink, 1.0);
    } else {
        circle(cr, cx, cy - 2.0, 4.5);
        fillOutlined(cr, kGold, ink, 1.0);
    }
}

void drawBracelet(cairo_t* cr, int n) {
    Rgb colour = itemColour(n + 2), ink = inkFor(colour);
    double cx = 636.0, cy = 419.0;
    ellipse(cr, cx, cy, 9.5, 4.0);
    stroke(cr, ink, 4.5);
    ellipse(cr, cx, cy, 9.5, 4.0);
    stroke(cr, colour, 3.0);
    int charms = n % 3;
    for (int i = 0; i < 5; ++i) {
        // The angles run from 1.1 to 1.9 pi, where the sine is negative, so the beads follow the
        // lower edge of the ring. The middle one, at 1.5 pi, lies at (636, 415).
        double angle = std::numbers::pi * (1.1 + 0.2 * i);
        double x = cx + 9.5 * std::cos(angle), y = cy + 4.0 * std::sin(angle);
        circle(cr, x, y, 2.2);
        fillOutlined(cr, i % 2 ? kWhite : lighter(colour, 0.3), ink, 0.8);
    }
    if (charms == 1) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy - 9.0);
        cairo_scale(cr, 1.0, -1.0);
        heart(cr, 0.0, 0.0, 8.0);
        cairo_restore(cr);
        fillOutlined(cr, itemColour(n), ink, 0.8);
    } else if (charms == 2) {
        star(cr, cx, cy - 8.5, 5.0, 2.2);
        fillOutlined(cr, kGold, ink, 0.8);
    } else {
        circle(cr, cx, cy - 7.5, 3.2);
        fillOutlined(cr, lighter(colour, 0.5), ink, 0.8);
    }
}

void drawNecklace(cairo_t* cr, int n) {
    Rgb colour = itemColour(n + 5), ink = inkFor(colour);
    // The chain's path stays pending through the test below; both branches stroke it.
    cairo_move_to(cr, 530.0, 568.0);
    cairo_curve_to(cr, 536.0, 552.0, 562.0, 552.0, 568.0, 568.0);
    if (n % 2 == 0) {
        stroke(cr, kGold, 1.8);
        for (int i = 0; i <= 8; ++i) {
            double t = i / 8.0, u = 1.0 - t;
            // Evaluates the chain's own curve at nine even values of t, so these numbers must
            // match the control points above or the pearls leave the chain. At t = 0.5 the pearl
            // is at (549, 556), right above the pendant.
            double x = u * u * u * 530.0 + 3 * u * u * t * 536.0 + 3 * u * t * t * 562.0 + t * t * t * 568.0;
            double y = u * u * u * 568.0 + 3 * u * u * t * 552.0 + 3 * u * t * t * 552.0 + t * t * t * 568.0;
            circle(cr, x, y, 2.0);
            fillOutlined(cr, kWhite, hex(0xb9a9b5), 0.6);
        }
    } else {
        stroke(cr, kGold, 1.8);
    }
    double px = 549.0, py = 550.0;
    // Each case only lays down a path; the single fillOutlined after the switch paints it. Five
    // pendants and the odd or even chain give ten different necklaces.
    switch ((n - 1) % 5) {
        case 0:
            cairo_save(cr);
            cairo_translate(cr, px, py - 4.0);
            cairo_scale(cr, 1.0, -1.0);
            heart(cr, 0.0, 0.0, 12.0);
            cairo_restore(cr);
            break;
        case 1:
            star(cr, px, py - 5.0, 8.0, 3.5);
            break;
        case 2:
            circle(cr, px, py - 4.0, 5.5);
            break;
        case 3:
            cairo_move_to(cr, px, py + 1.0);
            cairo_line_to(cr, px + 6.0, py - 5.0);
            cairo_line_to(cr, px, py - 12.0);
            cairo_line_to(cr, px - 6.0, py - 5.0);
            cairo_close_path(cr);
            break;
        default:
            for (int i = 0; i < 5; ++i) {
                double a = 2.0 * std::numbers::pi * i / 5.0;
                circle(cr, px + 4.0 * std::sin(a), py - 5.0 + 4.0 * std::cos(a), 3.0);
            }
            break;
    }
    fillOutlined(cr, colour, ink, 1.0);
}

void drawShoes(cairo_t* cr, int n) {
    // Colours stride through the palette so shoes of the same cut never share a hue family.
    Rgb colour = itemColour(n * 5 % 12 + 1), ink = inkFor(colour);
    // The colour index above steps by 5 modulo 12, so twelve consecutive n use twelve different
    // colours: shoes 1 and 4 share a cut but take colours 6 and 9.
    int kind = (n - 1) % 3;
    for (double x : {477.0, 539.0}) {
        // side mirrors every x offset, so the toes point outward: the left shoe reaches 456 and
        // the right one 560.
        double side = x < 506.0 ? -1.0 : 1.0;
        if (kind == 1) {
            roundedRect(cr, x - 10.0, 66.0, 20.0, 30.0, 5.0);
            fillOutlined(cr, colour, ink, 1.5);
        }
        cairo_move_to(cr, x - side * 12.0, 70.0);
        cairo_curve_to(cr, x + side * 4.0, 74.0, x + side * 20.0, 66.0, x + side * 21.0, 58.0);
        cairo_line_to(cr, x - side * 13.0, 55.0);
        cairo_close_path(cr);
        fillOutlined(cr, colour, ink, 1.5);
        cairo_move_to(cr, x - side * 14.0, 55.0);
        cairo_line_to(cr, x + side * 22.0, 57.0);
        stroke(cr, kind == 2 ? kWhite : darker(colour, 0.4), 3.0);
        if (kind == 0) {
            bow(cr, x + side * 6.0, 68.0, 5.0, lighter(colour, 0.4));
        } else if (kind == 2) {
            for (int i = 0; i < 3; ++i) {
                // The three laces move 4 towards the toe and 1 upward each time.
                cairo_move_to(cr, x + side * (i * 4.0 - 2.0), 61.0 + i);
                cairo_line_to(cr, x + side * (i * 4.0 + 2.0), 66.0 + i);
                stroke(cr, kWhite, 1.4);
            }
        } else {
            star(cr, x, 86.0, 5.0, 2.2);
            fillOutlined(cr, kGold, ink, 0.8);
        }
    }
}

// (x, y) is where the earring hangs from, and the shapes extend downward from it. Nearly all
// measures are fractions of size, so one drawing serves different scales. n counts from 1, with
// ten shapes before they repeat.
void drawEarring(cairo_t* cr, int n, double x, double y, double size) {
    Rgb colour = cosmeticColour(Cosmetic::Lens, n), ink = inkFor(colour);
    double s = size;
    // The floor keeps outlines visible on small earrings: at size 8 the width would be 0.56 and
    // becomes 0.6, at size 10 it is 0.7.
    double lw = std::max(0.6, s * 0.07);
    circle(cr, x, y, s * 0.1);
    fill(cr, kGold);
    switch ((n - 1) % 10) {
        case 0:
            circle(cr, x, y - s * 0.45, s * 0.4);
            stroke(cr, kGold, s * 0.12);
            break;
        case 1:
            cairo_save(cr);
            cairo_translate(cr, x, y - s * 0.55);
            cairo_scale(cr, 1.0, -1.0);
            heart(cr, 0.0, 0.0, s * 0.7);
            cairo_restore(cr);
            fillOutlined(cr, colour, ink, lw);
            break;
        case 2:
            star(cr, x, y - s * 0.6, s * 0.45, s * 0.2);
            fillOutlined(cr, colour, ink, lw);
            break;
        case 3:
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y - s * 0.45);
            stroke(cr, kGold, lw);
            ellipse(cr, x, y - s * 0.7, s * 0.22, s * 0.28);
            fillOutlined(cr, kWhite, hex(0xb9a9b5), lw);
            break;
        case 4:
            for (int i = 0; i < 5; ++i) {
                double a = 2.0 * std::numbers::pi * i / 5.0;
                circle(cr, x + s * 0.22 * std::sin(a), y - s * 0.5 + s * 0.22 * std::cos(a), s * 0.17);
            }
            fillOutlined(cr, colour, ink, lw);
            circle(cr, x, y - s * 0.5, s * 0.12);
            fill(cr, kGold);
            break;
        case 5:
            circle(cr, x, y - s * 0.55, s * 0.38);
            fillOutlined(cr, colour, ink, lw);
            circle(cr, x + s * 0.16, y - s * 0.47, s * 0.3);
            // A crescent: the second circle, moved up and right, is erased from the first. CLEAR
            // removes whatever the surface already holds there, not just the earring, and OVER
            // must be set again or later drawing would erase too.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            break;
        case 6:
            cairo_move_to(cr, x, y - s * 0.1);
            cairo_line_to(cr, x + s * 0.3, y - s * 0.5);
            cairo_line_to(cr, x, y - s * 0.95);
            cairo_line_to(cr, x - s * 0.3, y - s * 0.5);
            cairo_close_path(cr);
            fillOutlined(cr, colour, ink, lw);
            break;
        case 7:
            // Both stems are separate pieces of one path and share a stroke; the balls come
            // afterwards and cover the stem ends.
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - s * 0.2, y - s * 0.55);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + s * 0.2, y - s * 0.55);
            stroke(cr, hex(0x3a8c3a), lw);
            circle(cr, x - s * 0.22, y - s * 0.7, s * 0.2);
            circle(cr, x + s * 0.22, y - s * 0.7, s * 0.2);
            fillOutlined(cr, colour, ink, lw);
            break;
        case 8:
            cairo_move_to(cr, x, y - s * 0.1);
            cairo_line_to(cr, x + s * 0.35, y - s * 0.85);
            cairo_line_to(cr, x - s * 0.35, y - s * 0.85);
            cairo_close_path(cr);
            fillOutlined(cr, colour, ink, lw);
            break;
        default:
            circle(cr, x, y - s * 0.3, s * 0.18);
            fillOutlined(cr, colour, ink, lw);
            circle(cr, x, y - s * 0.75, s * 0.22);
            fillOutlined(cr, lighter(colour, 0.4), ink, lw);
            break;
    }
}

}  // namespace assets
