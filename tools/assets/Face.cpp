/*
 * Draws the close-up face for make-up and spa, with y growing upwards. Most positions come from
 * the FaceFrame passed in, so the parts line up as long as they are all given the same frame. Each
 * function paints one part and leaves the stacking to its caller: the whites go under a skin drawn
 * with eye holes, or on top of one without, and make-up and spa marks go over the skin. Scattered
 * marks come from fixed seeds, so repeated runs draw the same picture.
 */
#include "Face.h"

#include <cmath>
#include <numbers>

namespace assets {

namespace {

const Rgb kWhite = hex(0xffffff);

// A tiny deterministic random sequence for scattered marks.
struct Scatter {
    std::uint32_t state;
    // The product is meant to wrap at 32 bits, which unsigned arithmetic allows. Dropping the low
    // 8 bits leaves 24, and dividing by 2 to the 24th gives a value from 0 up to but not including
    // 1. Each call moves the state on, so adding or removing one shifts all later marks of that
    // sequence.
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1u << 24);
    }
};

// Only lays the path, from the left corner to the right, and leaves it open so that the caller can
// stroke it or carry on from its end. The curve rises three quarters of the way to its control
// points, and 0.75 x 1.33 is about 1, so with no lift the lid peaks at the top of the eye; a lift
// of 6 raises the peak by 4.5.
void upperLidPath(cairo_t* cr, const FaceFrame& f, double x, double lift) {
    cairo_move_to(cr, x - f.eyeRx - 2.0, f.eyeY + 2.0);
    cairo_curve_to(cr, x - f.eyeRx * 0.6, f.eyeY + f.eyeRy * 1.33 + lift, x + f.eyeRx * 0.6,
                   f.eyeY + f.eyeRy * 1.33 + lift, x + f.eyeRx + 2.0, f.eyeY + 2.0);
}

}  // namespace

// Paints hair, neck and clothes straight onto the context and then the head as a group over them.
// ownHair also chooses the clothes: a white top with a collar line when set, a pink one otherwise.
void drawFaceSkin(cairo_t* cr, const FaceFrame& f, const Girl& who, bool eyeHoles, bool ownHair) {
    Head h = f.head();
    Rgb skin = who.skin, shade = darker(skin, 0.18);
    if (ownHair) {
        // Her own hair falls behind her shoulders; its top stays under the spa towel.
        Rgb hair = who.hair;
        cairo_move_to(cr, h.cx - h.rx * 0.9, 600.0);
        cairo_curve_to(cr, h.cx - h.rx * 1.5, 520.0, h.cx - h.rx * 1.5, 160.0, h.cx - h.rx * 1.4, -10.0);
        cairo_line_to(cr, h.cx + h.rx * 1.4, -10.0);
        cairo_curve_to(cr, h.cx + h.rx * 1.5, 160.0, h.cx + h.rx * 1.5, 520.0, h.cx + h.rx * 0.9, 600.0);
        cairo_close_path(cr);
        fillOutlined(cr, hair, darker(hair, 0.4), 7.0);
        // Here and below, side is -1 for the left and 1 for the right; multiplying the horizontal
        // offsets by it mirrors a shape about the centre.
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, h.cx + side * h.rx * 1.3, 420.0);
            cairo_curve_to(cr, h.cx + side * h.rx * 1.38, 300.0, h.cx + side * h.rx * 1.36, 150.0,
                           h.cx + side * h.rx * 1.3, 40.0);
            stroke(cr, lighter(hair, 0.3), 8.0, 0.7);
        }
    }
    // Neck and shoulders.
    cairo_rectangle(cr, h.cx - 70.0, -10.0, 140.0, 120.0);
    fillOutlined(cr, shade, darker(shade, 0.1), 0.0);
    cairo_move_to(cr, h.cx - 330.0, -10.0);
    cairo_curve_to(cr, h.cx - 300.0, 30.0, h.cx - 150.0, 40.0, h.cx - 70.0, 30.0);
    cairo_line_to(cr, h.cx + 70.0, 30.0);
    cairo_curve_to(cr, h.cx + 150.0, 40.0, h.cx + 300.0, 30.0, h.cx + 330.0, -10.0);
    cairo_close_path(cr);
    if (ownHair) {
        fillOutlined(cr, kWhite, hex(0xd7c9d3), 4.0);
        cairo_move_to(cr, h.cx - 70.0, 30.0);
        cairo_line_to(cr, h.cx, -10.0);
        cairo_line_to(cr, h.cx + 70.0, 30.0);
        stroke(cr, hex(0xd7c9d3), 6.0);
    } else {
        fillOutlined(cr, hex(0xff9ccd), hex(0xd0609a), 4.0);
    }
    // The group limits the later CLEAR to the ears and the head. Anything painted before it, here
    // or by the caller, stays whole and shows through the eye holes. The ears come first so that
    // the head covers their inner part.
    cairo_push_group(cr);
    // Ears.
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, h.cx + side * f.earDx, f.earY, 30.0, 50.0);
        fillOutlined(cr, skin, shade, 5.0);
        ellipse(cr, h.cx + side * (f.earDx - 4.0), f.earY + 4.0, 14.0, 28.0);
        fill(cr, shade, 0.6);
    }
    // Head.
    ellipse(cr, h.cx, h.cy, h.rx, h.ry);
    fillOutlined(cr, skin, shade, 6.0);
    // Nose.
    cairo_move_to(cr, h.cx - 10.0, f.noseY - 2.0);
    cairo_curve_to(cr, h.cx - 5.0, f.noseY - 9.0, h.cx + 5.0, f.noseY - 9.0, h.cx + 10.0, f.noseY - 2.0);
    stroke(cr, shade, 4.0);
    ellipse(cr, h.cx - 5.0, f.noseY + 10.0, 9.0, 7.0);
    fill(cr, kWhite, 0.25);
    if (eyeHoles) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        for (double side : {-1.0, 1.0})
            ellipse(cr, h.cx + side * f.eyeDx, f.eyeY, f.eyeRx - 2.0, f.eyeRy - 2.0);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void drawFaceEyeWhites(cairo_t* cr, const FaceFrame& f) {
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, f.cx + side * f.eyeDx, f.eyeY, f.eyeRx, f.eyeRy);
        fillOutlined(cr, kWhite, hex(0xd9cde0), 3.0);
    }
}

void drawFaceIrises(cairo_t* cr, const FaceFrame& f, Rgb iris) {
    for (double side : {-1.0, 1.0}) {
        double x = f.cx + side * f.eyeDx, y = f.eyeY - 2.0;
        // The light inner circle sits 10 below the centre, so the iris is brightest low down and
        // darkens towards the rim. It must stay within the outer circle: 10 + 4 is well under 32.
        cairo_pattern_t* glow = cairo_pattern_create_radial(x, y - 10.0, 4.0, x, y, 32.0);
        Rgb deep = darker(iris, 0.35), light = lighter(iris, 0.35);
        cairo_pattern_add_color_stop_rgb(glow, 0.0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(glow, 1.0, deep.r, deep.g, deep.b);
        circle(cr, x, y, 32.0);
        cairo_set_source(cr, glow);
        // Keeps the circle's path so that the next stroke can draw the rim along it.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(glow);
        stroke(cr, darker(iris, 0.6), 3.0);
        circle(cr, x, y, 14.0);
        fill(cr, hex(0x1b1020));
        circle(cr, x + 11.0, y + 12.0, 8.0);
        fill(cr, kWhite);
        circle(cr, x - 10.0, y - 11.0, 4.0);
        fill(cr, kWhite, 0.8);
    }
}

void drawFaceLashes(cairo_t* cr, const FaceFrame& f, Rgb colour, bool thick) {
    double width = thick ? 11.0 : 7.0;
    for (double side : {-1.0, 1.0}) {
        double x = f.cx + side * f.eyeDx;
        upperLidPath(cr, f, x, 0.0);
        stroke(cr, colour, width);
        for (int i = 0; i < 3; ++i) {
            // The lashes start near the outer corner and go inwards and up, getting shorter: the
            // first reaches 18 out and 14 up, the third 12 out and 10 up.
            double bx = x + side * (f.eyeRx - 4.0 - i * 14.0);
            double by = f.eyeY + 14.0 + i * 11.0;
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + side * (18.0 - i * 3.0), by + 14.0 - i * 2.0);
            stroke(cr, colour, width * 0.75);
        }
        if (thick) {
            for (int i = 0; i < 3; ++i) {
                // Lower lashes, drawn for thick mascara only. Their roots move outwards by 14 and
                // up by 4 each time, following the lower edge of the eye as it rises to the
                // corner.
                double bx = x + side * (f.eyeRx * 0.2 + i * 14.0), by = f.eyeY - f.eyeRy * 0.85 + i * 4.0;
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + side * 5.0, by - 9.0);
                stroke(cr, colour, 4.0);
            }
        }
    }
}

void drawFaceBrows(cairo_t* cr, const FaceFrame& f, Rgb colour, bool thick) {
    for (double side : {-1.0, 1.0}) {
        double x = f.cx + side * f.eyeDx;
        // Starts at the end near the nose and finishes at the temple on both sides, because side
        // flips the offsets. The arch peaks at about browY + 8, since the curve stays below its
        // control points at 12.
        cairo_move_to(cr, x - side * 55.0, f.browY - 6.0);
        cairo_curve_to(cr, x - side * 25.0, f.browY + 12.0, x + side * 25.0, f.browY + 12.0, x + side * 58.0,
                       f.browY - 2.0);
        stroke(cr, colour, thick ? 14.0 : 11.0);
    }
}

void drawFaceLips(cairo_t* cr, const FaceFrame& f, Rgb colour, bool glossy) {
    double x = f.cx, y = f.mouthY;
    // The upper lip is two curves that meet in the dip at y + 16, and a single curve closes the
    // lower lip. The line between the lips stops 6 short of each corner.
    cairo_move_to(cr, x - 56.0, y + 4.0);
    cairo_curve_to(cr, x - 36.0, y + 26.0, x - 14.0, y + 26.0, x, y + 16.0);
    cairo_curve_to(cr, x + 14.0, y + 26.0, x + 36.0, y + 26.0, x + 56.0, y + 4.0);
    cairo_curve_to(cr, x + 36.0, y - 30.0, x - 36.0, y - 30.0, x - 56.0, y + 4.0);
    cairo_close_path(cr);
    fillOutlined(cr, colour, darker(colour, 0.3), 3.0);
    cairo_move_to(cr, x - 50.0, y + 4.0);
    cairo_curve_to(cr, x - 20.0, y - 2.0, x + 20.0, y - 2.0, x + 50.0, y + 4.0);
    stroke(cr, darker(colour, 0.35), 3.5);
    ellipse(cr, x - 16.0, y - 10.0, glossy ? 14.0 : 9.0, glossy ? 5.0 : 3.0);
    fill(cr, kWhite, glossy ? 0.7 : 0.45);
}

void drawFaceBlush(cairo_t* cr, const FaceFrame& f, Rgb colour) {
    for (double side : {-1.0, 1.0}) {
        double x = f.cx + side * f.cheekDx, y = f.cheekY;
        cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0.0, x, y, 58.0);
        cairo_pattern_add_color_stop_rgba(glow, 0.0, colour.r, colour.g, colour.b, 0.85);
        cairo_pattern_add_color_stop_rgba(glow, 0.7, colour.r, colour.g, colour.b, 0.55);
        cairo_pattern_add_color_stop_rgba(glow, 1.0, colour.r, colour.g, colour.b, 0.0);
        cairo_save(cr);
        // Flattens the drawing about the cheek's centre, so a point 58 above it lands 34 above.
        // The source has to be set while this scale is active, because cairo fixes a pattern to
        // the transform in force at that moment; set outside, the glow would stay round and be cut
        // off at the top and bottom. As it is, it fades to nothing right at the edge.
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.0, 34.0 / 58.0);
        cairo_translate(cr, -x, -y);
        circle(cr, x, y, 58.0);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(glow);
        for (int i = 0; i < 3; ++i) {
            star(cr, x - 20.0 + i * 20.0, y + (i == 1 ? 8.0 : -4.0), 6.0, 2.5);
            fill(cr, kWhite, 0.6);
        }
    }
}

void drawFaceEyeshadow(cairo_t* cr, const FaceFrame& f, Rgb colour) {
    for (double side : {-1.0, 1.0}) {
        double x = f.cx + side * f.eyeDx;
        // The lid path ends at the right corner, and the next curve leads back above it to the
        // start, which closes a band. The control points lie 6 and 34 above the plain lid's, so
        // the band is 0.75 x 28 = 21 thick in the middle.
        upperLidPath(cr, f, x, 6.0);
        cairo_curve_to(cr, x + f.eyeRx * 0.7, f.eyeY + f.eyeRy * 1.33 + 34.0, x - f.eyeRx * 0.7,
                       f.eyeY + f.eyeRy * 1.33 + 34.0, x - f.eyeRx - 2.0, f.eyeY + 2.0);
        cairo_close_path(cr);
        fill(cr, colour, 0.85);
        for (int i = 0; i < 4; ++i) {
            circle(cr, x - 30.0 + i * 20.0, f.eyeY + f.eyeRy + 16.0 + (i % 2) * 5.0, 2.5);
            fill(cr, kWhite, 0.7);
        }
    }
}

void drawFaceEarrings(cairo_t* cr, const FaceFrame& f, int n) {
    // The ear reaches 50 below its centre, so 42 puts the earring's anchor just above the lobe's
    // lower edge.
    for (double side : {-1.0, 1.0}) drawEarring(cr, n, f.cx + side * f.earDx, f.earY - 42.0, 80.0);
}

void drawSpaDirt(cairo_t* cr, const FaceFrame& f) {
    Scatter random{12345u};
    Rgb mud = hex(0x8a6a45);
    for (int i = 0; i < 26; ++i) {
        // The square root spreads the marks evenly over the area. Half the radius encloses a
        // quarter of the disc, and a random 0.25 gives just that radius of 0.5; without the root
        // the marks would crowd in the middle. The disc is then stretched to 180 by 230.
        double a = random.next() * 2.0 * std::numbers::pi, r = std::sqrt(random.next());
        double x = f.cx + std::cos(a) * r * 180.0, y = 330.0 + std::sin(a) * r * 230.0;
        // The inner fabs folds the left half of the face onto the right, so one test covers both
        // eyes. At eye height a mark 70 to the side of an eye's centre is dropped and one 80 away
        // is kept. It is the mark's centre that is measured, not its edge.
        bool nearEyes = std::fabs(y - f.eyeY) < 60.0 && std::fabs(std::fabs(x - f.cx) - f.eyeDx) < 75.0;
        bool nearMouth = std::fabs(y - f.mouthY) < 40.0 && std::fabs(x - f.cx) < 70.0;
        // A dropped mark is not replaced, so fewer than 26 may appear. It has used two random
        // numbers instead of the five of a drawn one, so changing the zones above also moves the
        // marks that follow.
        if (nearEyes || nearMouth) continue;
        double size = 8.0 + random.next() * 16.0;
        ellipse(cr, x, y, size, size * (0.6 + random.next() * 0.4));
        fill(cr, mud, 0.35 + random.next() * 0.2);
    }
}

void drawSpaDarkCircles(cairo_t* cr, const FaceFrame& f) {
    Rgb shadow = hex(0x6b4a7a);
    for (double side : {-1.0, 1.0}) {
        // y is the lower edge of the eye. The two curves share their corners and form a crescent,
        // which in the middle runs from 6.5 to 17 below that edge.
        double x = f.cx + side * f.eyeDx, y = f.eyeY - f.eyeRy;
        cairo_move_to(cr, x - 48.0, y + 10.0);
        cairo_curve_to(cr, x - 20.0, y - 12.0, x + 20.0, y - 12.0, x + 48.0, y + 10.0);
        cairo_curve_to(cr, x + 20.0, y - 26.0, x - 20.0, y - 26.0, x - 48.0, y + 10.0);
        cairo_close_path(cr);
        fill(cr, shadow, 0.75);
    }
}

void drawSpaNoseDirt(cairo_t* cr, const FaceFrame& f) {
    Scatter random{777u};
    for (int i = 0; i < 16; ++i) {
        // Keeps the specks in a box 52 wide around the nose, from 20 below noseY to 16 above it.
        double x = f.cx - 26.0 + random.next() * 52.0, y = f.noseY - 20.0 + random.next() * 36.0;
        circle(cr, x, y, 1.8 + random.next() * 1.6);
        fill(cr, hex(0x3b2a20), 0.85);
    }
}

void drawSpaClosedEyes(cairo_t* cr, const FaceFrame& f) {
    // Almond lids wide enough to hide the open eye's lashes, with the closed lash line below.
    Rgb lid = hex(0xe9b7a3), ink = hex(0x2a1a22);
    for (double side : {-1.0, 1.0}) {
        double x = f.cx + side * f.eyeDx;
        // The lid's curves reach about 50 above and below eyeY, while the lash line drawn on it
        // dips to about 23 below.
        cairo_move_to(cr, x - 86.0, f.eyeY + 4.0);
        cairo_curve_to(cr, x - 60.0, f.eyeY + 66.0, x + 60.0, f.eyeY + 66.0, x + 86.0, f.eyeY + 4.0);
        cairo_curve_to(cr, x + 60.0, f.eyeY - 68.0, x - 60.0, f.eyeY - 68.0, x - 86.0, f.eyeY + 4.0);
        cairo_close_path(cr);
        fillOutlined(cr, lid, darker(lid, 0.15), 3.0);
        cairo_move_to(cr, x - f.eyeRx, f.eyeY - 4.0);
        cairo_curve_to(cr, x - f.eyeRx * 0.5, f.eyeY - 30.0, x + f.eyeRx * 0.5, f.eyeY - 30.0, x + f.eyeRx,
                       f.eyeY - 4.0);
        stroke(cr, ink, 7.0);
        for (int i = 0; i < 4; ++i) {
            // The two middle lashes start 4 lower because the lash line sags there. They lean
            // outwards with their distance from the centre: the outer ones by 36 x 0.15 = 5.4, the
            // inner ones by 1.8.
            double bx = x - 36.0 + i * 24.0, by = f.eyeY - 22.0 - (i == 1 || i == 2 ? 4.0 : 0.0);
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + (bx - x) * 0.15, by - 14.0);
            stroke(cr, ink, 4.0);
        }
    }
}

// Widths follow the frame's head, but the heights are fixed numbers, so a frame with a head at
// another height would need new ones. The lower edge arches from 470 at the sides to about 507 in
// the middle, leaving the forehead below it free.
void drawSpaTowel(cairo_t* cr, const FaceFrame& f) {
    Head h = f.head();
    Rgb towel = hex(0xffd6e8), edge = hex(0xe38bb5);
    cairo_move_to(cr, h.cx - h.rx * 1.06, 470.0);
    cairo_curve_to(cr, h.cx - h.rx * 1.2, 700.0, h.cx - h.rx * 0.6, 775.0, h.cx, 770.0);
    cairo_curve_to(cr, h.cx + h.rx * 0.6, 775.0, h.cx + h.rx * 1.2, 700.0, h.cx + h.rx * 1.06, 470.0);
    cairo_curve_to(cr, h.cx + h.rx * 0.6, 520.0, h.cx - h.rx * 0.6, 520.0, h.cx - h.rx * 1.06, 470.0);
    cairo_close_path(cr);
    fillOutlined(cr, towel, edge, 6.0);
    // The wrap's folds and stripes.
    for (int i = 0; i < 3; ++i) {
        double y = 560.0 + i * 60.0;
        cairo_move_to(cr, h.cx - h.rx * (0.95 - i * 0.12), y);
        cairo_curve_to(cr, h.cx - 40.0, y + 40.0, h.cx + 40.0, y + 40.0, h.cx + h.rx * (0.95 - i * 0.12), y);
        stroke(cr, edge, 5.0, 0.7);
    }
    cairo_move_to(cr, h.cx - 60.0, 700.0);
    cairo_curve_to(cr, h.cx - 20.0, 740.0, h.cx + 80.0, 740.0, h.cx + 120.0, 660.0);
    stroke(cr, kWhite, 14.0, 0.8);
}

// The mask has no openings and is nearly opaque, so eyes, brows and lips have to be painted after
// it to be seen.
void drawSpaMask(cairo_t* cr, const FaceFrame& f, Rgb colour, int texture) {
    Head h = f.head();
    ellipse(cr, h.cx, h.cy, h.rx - 10.0, h.ry - 12.0);
    // The outline serves three times, as fill, clip and rim, but filling and clipping use up the
    // current path, so a copy is kept. The copy belongs to this function and is freed after its
    // last use.
    cairo_path_t* outline = cairo_copy_path(cr);
    fill(cr, colour, 0.92);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    cairo_clip(cr);
    Scatter random{std::uint32_t(99u + texture)};
    for (int i = 0; i < 60; ++i) {
        // Points are picked from the head's whole bounding box, so some fall outside the oval; the
        // clip cuts those marks off.
        double x = h.cx - h.rx + random.next() * h.rx * 2.0, y = h.cy - h.ry + random.next() * h.ry * 2.0;
        if (texture == 0) {
            ellipse(cr, x, y, 6.0 + random.next() * 8.0, 3.0 + random.next() * 4.0);
            fill(cr, lighter(colour, 0.45), 0.8);
        } else if (texture == 1) {
            circle(cr, x, y, 4.0 + random.next() * 10.0);
            fill(cr, kWhite, 0.35);
        } else {
            circle(cr, x, y, 2.0 + random.next() * 4.0);
            fill(cr, darker(colour, 0.25), 0.6);
        }
    }
    // Ends the clip before the rim is drawn. Under it, the outer half of the 6 wide line would be
    // missing.
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, outline);
    cairo_path_destroy(outline);
    stroke(cr, darker(colour, 0.2), 6.0, 0.8);
}

}  // namespace assets
