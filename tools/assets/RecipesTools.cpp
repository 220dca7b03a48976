// The make-up room's tools, bar decorations and item buttons, and the spa's panel, icons and tools.
// A tool follows the finger with its picture's centre; its working tip is drawn at the tip offset
// the room uses, so stamps and sensors land under the drawn tip.

#include <cmath>
#include <numbers>

#include "Face.h"
#include "Recipes.h"
#include "Scenery.h"

namespace assets {

namespace {

// Registers the pictures of tools, item buttons, bar decorations and panels for the make-up and
// spa rooms. Helpers draw one object from a few sizes, so the same code can serve a small icon and
// the large picture held by the finger. The long tools take a tip and a tail point, work out the
// direction between them and build the shape along it. Held tools get their tip from an offset
// conversion, while icons name it directly. Loops and a small table in the registration function
// produce the numbered and coloured variants.
constexpr double kPi = std::numbers::pi;
const Rgb kWhite = hex(0xffffff);
const Rgb kHandle = hex(0xff8ac0);
const Rgb kSilver = hex(0xc9d1d9);
const Rgb kGold = hex(0xf6c344);

// The tip in picture space of a w x h picture whose tip offset from the centre is (dx, dy) in
// design units (y up), or in screen points for the spa's remover and tweezers.
struct Tip {
    double x, y;
};
// Turns an offset from the picture's centre into pixels from its top left corner. Y is subtracted
// because offsets count upwards and pictures downwards: 160 by 140 with (40, 30) gives (120, 40).
Tip tipOf(int w, int h, double dx, double dy) {
    return {w / 2.0 + dx, h / 2.0 - dy};
}

// A handle from the tip's end towards `tail`, with a ferrule `ferrule` long next to the tip.
void handle(cairo_t* cr, Tip from, double tailX, double tailY, double width, Rgb colour, double ferrule,
            Rgb band) {
    // The unit vector (ux, uy) points from tip to tail. The two points must differ, otherwise the
    // length is zero and the division gives no usable direction.
    double dx = tailX - from.x, dy = tailY - from.y, len = std::hypot(dx, dy);
    double ux = dx / len, uy = dy / len;
    cairo_move_to(cr, from.x + ux * ferrule, from.y + uy * ferrule);
    cairo_line_to(cr, tailX, tailY);
    // The outline is the same line drawn darker and 3 wider beneath the coloured one, which leaves
    // an edge of 1.5 on each side.
    stroke(cr, darker(colour, 0.35), width + 3.0);
    cairo_move_to(cr, from.x + ux * ferrule, from.y + uy * ferrule);
    cairo_line_to(cr, tailX, tailY);
    stroke(cr, colour, width);
    // A length of zero means no band, as for the eyeshadow applicator and the eye roller; the
    // shaft then starts right at the tip.
    if (ferrule > 0.0) {
        cairo_move_to(cr, from.x, from.y);
        cairo_line_to(cr, from.x + ux * ferrule, from.y + uy * ferrule);
        stroke(cr, darker(band, 0.3), width + 3.0);
        cairo_move_to(cr, from.x, from.y);
        cairo_line_to(cr, from.x + ux * ferrule, from.y + uy * ferrule);
        stroke(cr, band, width);
    }
}

// Draws the handle first, then the brush head over its end. After the move and rotation the tip is
// the origin and positive x runs towards the tail, so at scale 1 the pale ellipse reaches from -22
// to 30 and the pink patch lies on the side away from the handle.
void blushBrush(cairo_t* cr, Tip t, double tailX, double tailY, double scale) {
    handle(cr, t, tailX, tailY, 12.0 * scale, kHandle, 34.0 * scale, kGold);
    cairo_save(cr);
    cairo_translate(cr, t.x, t.y);
    cairo_rotate(cr, std::atan2(tailY - t.y, tailX - t.x));
    ellipse(cr, 4.0 * scale, 0.0, 26.0 * scale, 18.0 * scale);
    fillOutlined(cr, hex(0xf7d6c5), hex(0xc79a85), 2.0 * scale);
    ellipse(cr, -6.0 * scale, 0.0, 12.0 * scale, 10.0 * scale);
    fill(cr, hex(0xff8fa3), 0.8);
    cairo_restore(cr);
}

// Works with directions instead of a rotation: (ux, uy) runs along the pencil and (-uy, ux) across
// it. The wooden cone takes the first 28 units from the tip, times the scale, and the shaft starts
// at (bx, by) where the cone ends.
void pencil(cairo_t* cr, Tip t, double tailX, double tailY, double scale, Rgb lead) {
    double dx = tailX - t.x, dy = tailY - t.y, len = std::hypot(dx, dy), ux = dx / len, uy = dy / len;
    double bx = t.x + ux * 28.0 * scale, by = t.y + uy * 28.0 * scale;
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, tailX, tailY);
    stroke(cr, hex(0x6d4526), 16.0 * scale);
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, tailX, tailY);
    stroke(cr, hex(0xff8ac0), 13.0 * scale);
    cairo_move_to(cr, t.x, t.y);
    cairo_line_to(cr, bx - uy * 7.0 * scale, by + ux * 7.0 * scale);
    cairo_line_to(cr, bx + uy * 7.0 * scale, by - ux * 7.0 * scale);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xf5d6a8), hex(0x9c6b3f), 1.5 * scale);
    cairo_move_to(cr, t.x, t.y);
    // The lead is the cone's own point in miniature: at 10 of 28 units the cone's half width of 7
    // has shrunk to 2.5, so both edges line up. Change one set of numbers and the other has to
    // follow.
    cairo_line_to(cr, t.x + ux * 10.0 * scale - uy * 2.5 * scale, t.y + uy * 10.0 * scale + ux * 2.5 * scale);
    cairo_line_to(cr, t.x + ux * 10.0 * scale + uy * 2.5 * scale, t.y + uy * 10.0 * scale - ux * 2.5 * scale);
    cairo_close_path(cr);
    fill(cr, lead);
}

// With no ferrule the shaft runs right up to the tip, and the sponge, from -4 to 24 along the axis
// at scale 1, is drawn over that end.
void shadowApplicator(cairo_t* cr, Tip t, double tailX, double tailY, double scale) {
    handle(cr, t, tailX, tailY, 7.0 * scale, hex(0xb388ff), 0.0, kGold);
    cairo_save(cr);
    cairo_translate(cr, t.x, t.y);
    cairo_rotate(cr, std::atan2(tailY - t.y, tailX - t.x));
    ellipse(cr, 10.0 * scale, 0.0, 14.0 * scale, 8.0 * scale);
    fillOutlined(cr, hex(0xfff0f7), hex(0xc9a0ff), 2.0 * scale);
    cairo_restore(cr);
}

// Lays the lipstick along the x axis of a rotated frame, starting at the tip. Bullet and collar
// have fixed lengths, 30 and 22 times the scale, and the case takes what is left of the distance
// to the tail. That distance must therefore exceed 52 times the scale: the held one has about 139,
// leaving a case of about 87.
void lipstick(cairo_t* cr, Tip t, double tailX, double tailY, double scale) {
    double angle = std::atan2(tailY - t.y, tailX - t.x);
    double len = std::hypot(tailX - t.x, tailY - t.y);
    cairo_save(cr);
    cairo_translate(cr, t.x, t.y);
    cairo_rotate(cr, angle);
    // Bullet, then the gold collar, then the case.
    cairo_move_to(cr, 0.0, -6.0 * scale);
    cairo_line_to(cr, 30.0 * scale, -13.0 * scale);
    cairo_line_to(cr, 30.0 * scale, 13.0 * scale);
    cairo_line_to(cr, 4.0 * scale, 10.0 * scale);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xe53950), hex(0x9c1f3a), 2.0 * scale);
    roundedRect(cr, 30.0 * scale, -15.0 * scale, 22.0 * scale, 30.0 * scale, 3.0 * scale);
    fillOutlined(cr, kGold, hex(0xb38a1e), 2.0 * scale);
    roundedRect(cr, 52.0 * scale, -17.0 * scale, len - 52.0 * scale, 34.0 * scale, 5.0 * scale);
    fillOutlined(cr, hex(0x4a2c3a), hex(0x2a1a22), 2.0 * scale);
    cairo_restore(cr);
}

// The brush end has a fixed size, while the rest follows the distance from tip to tail: the rod
// ends at 55 percent of it and the grip fills the other 45. In the held picture the distance is
// about 181, so the grip starts near 100. The 55 percent mark has to lie beyond 28 times the
// scale, where the rod begins.
void mascaraWand(cairo_t* cr, Tip t, double tailX, double tailY, double scale) {
    double angle = std::atan2(tailY - t.y, tailX - t.x);
    double len = std::hypot(tailX - t.x, tailY - t.y);
    cairo_save(cr);
    cairo_translate(cr, t.x, t.y);
    cairo_rotate(cr, angle);
    roundedRect(cr, -4.0 * scale, -7.0 * scale, 32.0 * scale, 14.0 * scale, 6.0 * scale);
    fill(cr, hex(0x1e1a1a));
    for (int i = 0; i < 8; ++i) {
        cairo_move_to(cr, i * 4.0 * scale, -10.0 * scale);
        cairo_line_to(cr, i * 4.0 * scale, 10.0 * scale);
        stroke(cr, hex(0x1e1a1a), 1.5 * scale);
    }
    cairo_move_to(cr, 28.0 * scale, 0.0);
    cairo_line_to(cr, len * 0.55, 0.0);
    stroke(cr, kSilver, 4.0 * scale);
    roundedRect(cr, len * 0.55, -11.0 * scale, len * 0.45, 22.0 * scale, 8.0 * scale);
    fillOutlined(cr, hex(0x9c5cff), hex(0x5e2fb0), 2.0 * scale);
    cairo_restore(cr);
}

// The bristles widen away from the handle, from 12 to 16 on each side of the axis, and the cream
// goes on last so it covers their outer end.
void spaBrush(cairo_t* cr, Tip t, double tailX, double tailY, double scale, Rgb cream) {
    handle(cr, t, tailX, tailY, 12.0 * scale, hex(0xffffff), 26.0 * scale, kSilver);
    cairo_save(cr);
    cairo_translate(cr, t.x, t.y);
    cairo_rotate(cr, std::atan2(tailY - t.y, tailX - t.x));
    cairo_move_to(cr, -10.0 * scale, -16.0 * scale);
    cairo_line_to(cr, 10.0 * scale, -12.0 * scale);
    cairo_line_to(cr, 10.0 * scale, 12.0 * scale);
    cairo_line_to(cr, -10.0 * scale, 16.0 * scale);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xf5e6c8), hex(0xb39b70), 2.0 * scale);
    ellipse(cr, -8.0 * scale, 0.0, 7.0 * scale, 15.0 * scale);
    fill(cr, cream);
    cairo_restore(cr);
}

void orangeSlice(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    fillOutlined(cr, hex(0xffa726), hex(0xe07800), r * 0.06);
    circle(cr, cx, cy, r * 0.86);
    fill(cr, hex(0xfff3d6));
    for (int i = 0; i < 8; ++i) {
        // Each of the eight wedges loses 0.06 radians at both ends, so a pale strip of about 7
        // degrees is left between neighbours.
        double a0 = 2.0 * kPi * i / 8.0 + 0.06, a1 = 2.0 * kPi * (i + 1) / 8.0 - 0.06;
        // The wedge's point starts a tenth of the radius out along its middle angle, which leaves
        // a pale core. Cairo joins that point to the arc by a straight line, and closing the path
        // adds the other side.
        cairo_move_to(cr, cx + r * 0.1 * std::cos((a0 + a1) / 2.0), cy + r * 0.1 * std::sin((a0 + a1) / 2.0));
        cairo_arc(cr, cx, cy, r * 0.78, a0, a1);
        cairo_close_path(cr);
        fill(cr, hex(0xffb74d));
    }
}

// The stem goes first, and the dome's flat edge meets its top 40 units below topY. The whole takes
// 160 units times the scale: at 1.1 from a top of 10 it ends at 186 in the 200 high picture.
void shower(cairo_t* cr, double cx, double topY, double scale) {
    roundedRect(cr, cx - 9.0 * scale, topY + 40.0 * scale, 18.0 * scale, 120.0 * scale, 8.0 * scale);
    fillOutlined(cr, kSilver, hex(0x8a96a3), 2.5 * scale);
    cairo_move_to(cr, cx - 40.0 * scale, topY + 40.0 * scale);
    cairo_curve_to(cr, cx - 40.0 * scale, topY, cx + 40.0 * scale, topY, cx + 40.0 * scale,
                   topY + 40.0 * scale);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xe0e6ea), hex(0x8a96a3), 2.5 * scale);
    for (int i = 0; i < 5; ++i) {
        circle(cr, cx - 24.0 * scale + i * 12.0 * scale, topY + 40.0 * scale, 2.5 * scale);
        fill(cr, hex(0x4fc3f7));
    }
}

void towel(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, h * 0.2);
    fillOutlined(cr, hex(0xffd6e8), hex(0xe38bb5), 3.0);
    for (int i = 1; i <= 2; ++i) {
        cairo_move_to(cr, x + 6.0, y + h * i / 3.0);
        cairo_line_to(cr, x + w - 6.0, y + h * i / 3.0);
        stroke(cr, hex(0xffffff), 4.0);
    }
}

// Draws both arms as one curve mirrored by side. At the working end each arm is 9 off the axis
// when open and 1 when pinched, so t marks the middle between the points. The control points suit
// a tool lying flat with its hinge on the right, which is why the icon rotates the whole drawing
// instead of passing tilted points.
void tweezers(cairo_t* cr, Tip t, double hingeX, double hingeY, bool pinched) {
    double spread = pinched ? 0.0 : 20.0;
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, hingeX, hingeY + side * 6.0);
        cairo_curve_to(cr, hingeX - 90.0, hingeY + side * (14.0 + spread), t.x + 60.0,
                       t.y + side * (6.0 + spread), t.x, t.y + side * (spread * 0.4 + 1.0));
        stroke(cr, hex(0x7e8a96), 9.0);
        // The curve is built again because the stroke before it used up the path; both copies must
        // match or the dark edge turns out uneven.
        cairo_move_to(cr, hingeX, hingeY + side * 6.0);
        cairo_curve_to(cr, hingeX - 90.0, hingeY + side * (14.0 + spread), t.x + 60.0,
                       t.y + side * (6.0 + spread), t.x, t.y + side * (spread * 0.4 + 1.0));
        stroke(cr, kSilver, 6.0);
    }
    roundedRect(cr, hingeX - 4.0, hingeY - 10.0, 16.0, 20.0, 5.0);
    fillOutlined(cr, kHandle, darker(kHandle, 0.4), 2.0);
}

// The loop is centred on the tip and drawn over the ferrule, a wide dark ring under a narrower
// silver one, so the working point is its centre and not its rim.
void remover(cairo_t* cr, Tip t, double tailX, double tailY) {
    handle(cr, t, tailX, tailY, 12.0, hex(0x4fc3f7), 30.0, kSilver);
    circle(cr, t.x, t.y, 9.0);
    stroke(cr, hex(0x7e8a96), 6.0);
    circle(cr, t.x, t.y, 9.0);
    stroke(cr, kSilver, 3.5);
}

// The dome meets the tank at cy, which is not the middle: the tank goes 55 units down and the
// steam 72 up, times s. The button's 0.6 takes 33 below and about 43 above.
void steamer(cairo_t* cr, double cx, double cy, double s) {
    roundedRect(cr, cx - 45.0 * s, cy, 90.0 * s, 55.0 * s, 14.0 * s);
    fillOutlined(cr, kWhite, hex(0x6ec6f0), 3.0 * s);
    cairo_move_to(cr, cx - 20.0 * s, cy);
    cairo_curve_to(cr, cx - 20.0 * s, cy - 40.0 * s, cx + 20.0 * s, cy - 40.0 * s, cx + 20.0 * s, cy);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xbfe9ff), hex(0x6ec6f0), 3.0 * s);
    for (int i = 0; i < 3; ++i) {
        double x = cx - 20.0 * s + i * 20.0 * s;
        cairo_move_to(cr, x, cy - 40.0 * s);
        cairo_curve_to(cr, x - 10.0 * s, cy - 52.0 * s, x + 10.0 * s, cy - 60.0 * s, x, cy - 72.0 * s);
        stroke(cr, hex(0x9fdcff), 5.0 * s, 0.9);
    }
    circle(cr, cx + 25.0 * s, cy + 28.0 * s, 7.0 * s);
    fill(cr, hex(0xff8ac0));
}

// The handle hangs straight down and has to be drawn first, as the roller head overlaps its upper
// end.
void eyeRoller(cairo_t* cr, double cx, double cy, double s) {
    handle(cr, {cx, cy - 10.0 * s}, cx, cy + 50.0 * s, 14.0 * s, hex(0xb388ff), 0.0, kGold);
    ellipse(cr, cx, cy - 22.0 * s, 34.0 * s, 18.0 * s);
    fillOutlined(cr, hex(0xd6f5ff), hex(0x6ec6f0), 3.0 * s);
    ellipse(cr, cx - 10.0 * s, cy - 27.0 * s, 10.0 * s, 4.0 * s);
    fill(cr, kWhite, 0.8);
}

void noseStrip(cairo_t* cr, double cx, double cy, double w, double h, Rgb colour) {
    cairo_move_to(cr, cx - w / 2.0, cy - h * 0.3);
    cairo_curve_to(cr, cx - w * 0.2, cy - h * 0.5, cx + w * 0.2, cy - h * 0.5, cx + w / 2.0, cy - h * 0.3);
    cairo_line_to(cr, cx + w / 2.0, cy + h * 0.3);
    cairo_curve_to(cr, cx + w * 0.2, cy + h * 0.1, cx - w * 0.2, cy + h * 0.1, cx - w / 2.0, cy + h * 0.3);
    cairo_close_path(cr);
    fillOutlined(cr, colour, darker(colour, 0.3), 2.5);
    for (int i = 0; i < 3; ++i) {
        circle(cr, cx - w * 0.2 + i * w * 0.2, cy - h * 0.1, 2.5);
        fill(cr, kWhite, 0.8);
    }
}

// Tiles for the make-up item lists and the spa panel icons.
void iconTile(cairo_t* cr, double w, double h, Rgb accent) {
    // The frame is inset by 3 and its outline is 4 wide, so about one pixel stays free at the
    // edge. The fill is a pale tint, which keeps a symbol in the accent colour itself readable.
    roundedRect(cr, 3.0, 3.0, w - 6.0, h - 6.0, 14.0);
    fillOutlined(cr, lighter(accent, 0.82), accent, 4.0);
}

// Paints from the outside in, white, iris, pupil and then the highlight, since each covers part of
// the one before. All sizes are fractions of s.
void eyeIcon(cairo_t* cr, double cx, double cy, double s, Rgb iris) {
    ellipse(cr, cx, cy, s * 0.45, s * 0.3);
    fillOutlined(cr, kWhite, hex(0x4a2c3a), s * 0.05);
    circle(cr, cx, cy, s * 0.22);
    fill(cr, iris);
    circle(cr, cx, cy, s * 0.1);
    fill(cr, hex(0x1b1020));
    circle(cr, cx + s * 0.08, cy - s * 0.08, s * 0.05);
    fill(cr, kWhite);
}

void compact(cairo_t* cr, double cx, double cy, double s, Rgb powder) {
    circle(cr, cx, cy, s * 0.42);
    fillOutlined(cr, kGold, hex(0xb38a1e), s * 0.04);
    circle(cr, cx, cy, s * 0.33);
    fill(cr, powder);
    sparkle(cr, cx - s * 0.1, cy - s * 0.1, s * 0.08, kWhite);
}

void pan(cairo_t* cr, double cx, double cy, double s, Rgb colour) {
    roundedRect(cr, cx - s * 0.38, cy - s * 0.38, s * 0.76, s * 0.76, s * 0.12);
    fillOutlined(cr, hex(0x4a2c3a), hex(0x2a1a22), s * 0.04);
    circle(cr, cx, cy, s * 0.29);
    fill(cr, colour);
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the whole division the row, so the four dots form a
        // two by two grid.
        circle(cr, cx - s * 0.12 + (i % 2) * s * 0.22, cy - s * 0.1 + (i / 2) * s * 0.2, s * 0.03);
        fill(cr, kWhite, 0.8);
    }
}

}  // namespace

// Many tools come as a small icon and a held picture, both drawn by the same helper with other
// points and another scale. For held tools the offset given to the tip conversion has to match the
// room's; the tail point and the scale affect looks alone.
void addToolRecipes(Registry& r) {
    // Make-up tools, tips at the room's tip offsets (design units).
    r.picture("use_blusher.png", 160, 140, [](cairo_t* cr) {
        Tip t = tipOf(160, 140, 40.0, 30.0);
        blushBrush(cr, t, 22.0, 128.0, 1.0);
    });
    r.picture("use_eye_brow_pinchi.png", 100, 220, [](cairo_t* cr) {
        Tip t = tipOf(100, 220, 30.0, 90.0);
        pencil(cr, t, 22.0, 208.0, 1.0, hex(0x5b3a22));
    });
    r.picture("use_pinchi_eyeshadow.png", 60, 140, [](cairo_t* cr) {
        Tip t = tipOf(60, 140, 10.0, 40.0);
        shadowApplicator(cr, t, 16.0, 132.0, 1.0);
    });
    r.picture("use_lips.png", 70, 170, [](cairo_t* cr) {
        Tip t = tipOf(70, 170, 10.0, 60.0);
        lipstick(cr, t, 24.0, 162.0, 1.0);
    });
    r.picture("use_tools_maskara.png", 100, 200, [](cairo_t* cr) {
        Tip t = tipOf(100, 200, 30.0, 80.0);
        mascaraWand(cr, t, 18.0, 190.0, 1.0);
    });
    // The stamp, the pimple and the spa's sensors: a small red dot.
    r.picture("use_pimple.png", 24, 24, [](cairo_t* cr) {
        // The gradient's inner circle is off centre at (10, 10), which lights the dot from the
        // upper left.
        cairo_pattern_t* dot = cairo_pattern_create_radial(10.0, 10.0, 1.0, 12.0, 12.0, 10.0);
        cairo_pattern_add_color_stop_rgb(dot, 0.0, 1.0, 0.55, 0.55);
        cairo_pattern_add_color_stop_rgb(dot, 1.0, 0.85, 0.15, 0.2);
        circle(cr, 12.0, 12.0, 9.0);
        cairo_set_source(cr, dot);
        cairo_fill(cr);
        cairo_pattern_destroy(dot);
        circle(cr, 9.5, 9.5, 2.2);
        fill(cr, kWhite, 0.8);
    });

    // Category bar decorations: the boxes, and the tools lying in the bar.
    r.picture("blusher_box.png", 96, 70, [](cairo_t* cr) {
        roundedRect(cr, 4.0, 8.0, 88.0, 56.0, 12.0);
        fillOutlined(cr, hex(0xffc7e0), hex(0xd96ea3), 3.0);
        compact(cr, 48.0, 36.0, 50.0, hex(0xff8fa3));
    });
    r.picture("panal_blusher.png", 70, 70, [](cairo_t* cr) {
        blushBrush(cr, {52.0, 18.0}, 12.0, 62.0, 0.55);
    });
    r.picture("eye_ball_panel.png", 80, 80,
              [](cairo_t* cr) { eyeIcon(cr, 40.0, 40.0, 76.0, hex(0x3fa9f5)); });
    r.picture("eye_sed_box.png", 96, 70, [](cairo_t* cr) {
        roundedRect(cr, 4.0, 8.0, 88.0, 56.0, 10.0);
        fillOutlined(cr, hex(0x4a2c3a), hex(0x2a1a22), 3.0);
        for (int i = 0; i < 3; ++i) {
            circle(cr, 24.0 + i * 24.0, 36.0, 10.0);
            // Takes shades 1, 4 and 7 as a sample of the range.
            fill(cr, cosmeticColour(Cosmetic::Eyeshadow, i * 3 + 1));
        }
    });
    r.picture("panal_pinchi_eyeshadow.png", 70, 70, [](cairo_t* cr) {
        shadowApplicator(cr, {50.0, 16.0}, 14.0, 62.0, 0.7);
    });
    r.picture("panal_pinchi_eyebro.png", 80, 80, [](cairo_t* cr) {
        pencil(cr, {64.0, 14.0}, 14.0, 70.0, 0.6, hex(0x5b3a22));
    });
    r.picture("panal_maskara_box.png", 90, 70, [](cairo_t* cr) {
        roundedRect(cr, 4.0, 10.0, 82.0, 52.0, 12.0);
        fillOutlined(cr, hex(0xe6d6ff), hex(0x9c5cff), 3.0);
    });
    r.picture("panal_tools_maskara.png", 70, 70, [](cairo_t* cr) {
        mascaraWand(cr, {56.0, 14.0}, 12.0, 60.0, 0.5);
    });
    r.picture("panal_lips.png", 80, 80, [](cairo_t* cr) { lipstick(cr, {58.0, 16.0}, 22.0, 70.0, 0.55); });
    r.picture("hair_panel.png", 90, 90, [](cairo_t* cr) {
        cairo_save(cr);
        // A design area of 280 by 280 shrinks to 78 by 78 with a margin of 6. The face ellipse
        // goes first so that the hair, drawn for the same head, falls over it.
        fitDesignBox(cr, 360.0, 300.0, 640.0, 580.0, 6.0, 6.0, 78.0, 78.0);
        Head head{500.0, 420.0, 90.0, 100.0};
        ellipse(cr, head.cx, head.cy, head.rx, head.ry);
        fill(cr, hex(0xffe1cc));
        drawHair(cr, 3, hairColour(3), head);
        cairo_restore(cr);
    });
    r.picture("earring_box.png", 80, 80, [](cairo_t* cr) {
        roundedRect(cr, 6.0, 14.0, 68.0, 56.0, 10.0);
        fillOutlined(cr, hex(0xfff1b8), hex(0xd4a017), 3.0);
        cairo_save(cr);
        // Turns y upwards for the earrings: a y of 56 comes out 80 - 56 = 24 from the top. The
        // shift must equal the picture's height.
        cairo_translate(cr, 0.0, 80.0);
        cairo_scale(cr, 1.0, -1.0);
        drawEarring(cr, 2, 28.0, 56.0, 34.0);
        drawEarring(cr, 3, 52.0, 56.0, 34.0);
        cairo_restore(cr);
    });

    // Make-up item buttons: the colour or the item each gives.
    for (int n = 1; n <= 10; ++n) {
        r.picture(numbered("MakeUp_Side_Blush_%d.png", n), 90, 90, [n](cairo_t* cr) {
            Rgb c = cosmeticColour(Cosmetic::Blush, n);
            iconTile(cr, 90, 90, c);
            compact(cr, 45.0, 45.0, 74.0, c);
        });
        r.picture(numbered("MakeUp_Side_Eyeball_%d.png", n), 90, 90, [n](cairo_t* cr) {
            Rgb c = cosmeticColour(Cosmetic::Lens, n);
            iconTile(cr, 90, 90, c);
            eyeIcon(cr, 45.0, 45.0, 76.0, c);
        });
        r.picture(numbered("MakeUp_Side_Eyeshadow_%d.png", n), 90, 90, [n](cairo_t* cr) {
            Rgb c = cosmeticColour(Cosmetic::Eyeshadow, n);
            iconTile(cr, 90, 90, c);
            pan(cr, 45.0, 45.0, 76.0, c);
        });
        r.picture(numbered("MakeUp_Side_Eyebro_%d.png", n), 90, 90, [n](cairo_t* cr) {
            Rgb c = cosmeticColour(Cosmetic::Eyebrow, n);
            iconTile(cr, 90, 90, c);
            cairo_move_to(cr, 16.0, 40.0);
            cairo_curve_to(cr, 30.0, 22.0, 56.0, 22.0, 74.0, 36.0);
            stroke(cr, c, 10.0);
            pencil(cr, {70.0, 56.0}, 22.0, 80.0, 0.45, c);
        });
        r.picture(numbered("MakeUp_Side_Maskara_%d.png", n), 90, 90, [n](cairo_t* cr) {
            Rgb c = cosmeticColour(Cosmetic::Mascara, n);
            iconTile(cr, 90, 90, c);
            roundedRect(cr, 30.0, 40.0, 30.0, 42.0, 10.0);
            fillOutlined(cr, c, darker(c, 0.4), 3.0);
            cairo_move_to(cr, 45.0, 40.0);
            cairo_line_to(cr, 45.0, 14.0);
            stroke(cr, kSilver, 4.0);
            for (int i = 0; i < 5; ++i) {
                cairo_move_to(cr, 38.0, 12.0 + i * 4.0);
                cairo_line_to(cr, 52.0, 12.0 + i * 4.0);
                stroke(cr, c, 2.5);
            }
        });
        r.picture(numbered("MakeUp_Side_Lips_%d.png", n), 90, 90, [n](cairo_t* cr) {
            Rgb c = cosmeticColour(Cosmetic::Lips, n);
            iconTile(cr, 90, 90, c);
            cairo_save(cr);
            // Shifting x to the middle lets the shapes use mirrored coordinates. Bullet, collar
            // and case meet at y = 44 and 56 and end at 80.
            cairo_translate(cr, 45.0, 0.0);
            cairo_move_to(cr, -12.0, 44.0);
            cairo_line_to(cr, -12.0, 24.0);
            cairo_line_to(cr, 12.0, 12.0);
            cairo_line_to(cr, 12.0, 44.0);
            cairo_close_path(cr);
            fillOutlined(cr, c, darker(c, 0.35), 2.5);
            roundedRect(cr, -15.0, 44.0, 30.0, 12.0, 2.0);
            fillOutlined(cr, kGold, hex(0xb38a1e), 2.0);
            roundedRect(cr, -17.0, 56.0, 34.0, 24.0, 4.0);
            fillOutlined(cr, hex(0x4a2c3a), hex(0x2a1a22), 2.0);
            cairo_restore(cr);
        });
        r.picture(numbered("MakeUp_Side_Hair_%d.png", n), 90, 90, [n](cairo_t* cr) {
            iconTile(cr, 90, 90, hairColour(n));
            cairo_save(cr);
            fitDesignBox(cr, 330.0, 200.0, 670.0, 560.0, 6.0, 6.0, 78.0, 78.0);
            Head head{500.0, 400.0, 80.0, 90.0};
            ellipse(cr, head.cx, head.cy, head.rx, head.ry);
            fill(cr, hex(0xffe1cc));
            drawHair(cr, n, hairColour(n), head);
            cairo_restore(cr);
        });
        r.picture(numbered("MakeUp_Side_Eyering_%d.png", n), 90, 90, [n](cairo_t* cr) {
            iconTile(cr, 90, 90, cosmeticColour(Cosmetic::Lens, n));
            cairo_save(cr);
            // The same flip as for the earring box, with this picture's height: y = 76 lands 14
            // from the top.
            cairo_translate(cr, 0.0, 90.0);
            cairo_scale(cr, 1.0, -1.0);
            drawEarring(cr, n, 45.0, 76.0, 60.0);
            cairo_restore(cr);
        });
    }

    // The spa panel and its arrows.
    r.picture("SPA_panal.png", 170, 560, [](cairo_t* cr) {
        roundedRect(cr, 6.0, 6.0, 158.0, 548.0, 30.0);
        fillOutlined(cr, hex(0xfff4fa), hex(0x6ec6f0), 6.0);
        for (int i = 0; i < 8; ++i) {
            // The remainder scatters the bubbles without random numbers, so the panel comes out
            // the same on every run: i = 3 gives 159 % 130 = 29 and x = 49.
            circle(cr, 20.0 + (i * 53) % 130, 30.0 + i * 66.0, 6.0 + (i % 3) * 3.0);
            fillOutlined(cr, kWhite, hex(0xbfe9ff), 2.0);
        }
    });
    // One shape serves both arrows. The direction must be 1 or -1 and mirrors the chevron about x
    // = 32: its point is at 42 for the first and at 22 for the second.
    auto arrowButton = [](cairo_t* cr, double direction) {
        circle(cr, 32.0, 32.0, 28.0);
        fillOutlined(cr, hex(0xff8ac0), kWhite, 4.0);
        circle(cr, 32.0, 32.0, 30.5);
        stroke(cr, hex(0xc0507f), 2.0);
        cairo_move_to(cr, 32.0 - direction * 8.0, 18.0);
        cairo_line_to(cr, 32.0 + direction * 10.0, 32.0);
        cairo_line_to(cr, 32.0 - direction * 8.0, 46.0);
        stroke(cr, kWhite, 7.0);
    };
    r.picture("nxt.png", 64, 64, [arrowButton](cairo_t* cr) { arrowButton(cr, 1.0); });
    r.picture("pre.png", 64, 64, [arrowButton](cairo_t* cr) { arrowButton(cr, -1.0); });

    // Page labels and icons.
    struct Page {
        // The text pointers refer to string literals, which last for the whole program, so a
        // copied row stays valid inside a recipe.
        const char* label;
        const char* labelFile;
        const char* brushIcon;
        const char* heldBrush;
        // Colours the label plate, the icon's ring and the cream on both brushes. The same three
        // values tint the masks on the spa face, so change them together.
        Rgb cream;
    };
    const Page pages[] = {
        {"Orange", "orange_mask_Panal.png", "Orange_panal_pinchi.png", "use_pinchi_orange.png",
         hex(0xffa040)},
        {"Pink", "pink_creem.png", "panal_pinchi_pink.png", "use_pinchi_pink.png", hex(0xff9ccf)},
        {"Purple", "purple_creem.png", "panal_pinchi_purple.png", "use_pinchi_purple.png", hex(0xa57be0)},
    };
    // The row is read by reference but captured as a copy, because the table is gone once this
    // function returns.
    for (const Page& p : pages) {
        r.picture(p.labelFile, 90, 36, [p](cairo_t* cr) {
            roundedRect(cr, 2.0, 2.0, 86.0, 32.0, 16.0);
            fillOutlined(cr, p.cream, kWhite, 3.0);
            label(cr, p.label, 45.0, 18.0, 18.0, kWhite, darker(p.cream, 0.45), 2.0);
        });
        r.picture(p.brushIcon, 70, 70, [p](cairo_t* cr) {
            circle(cr, 35.0, 35.0, 32.0);
            fillOutlined(cr, lighter(p.cream, 0.7), p.cream, 3.0);
            spaBrush(cr, {54.0, 16.0}, 16.0, 56.0, 0.6, p.cream);
        });
        // Brushes work at (60, 40) design units right of and above the finger.
        r.picture(p.heldBrush, 150, 120, [p](cairo_t* cr) {
            // The tip lands at (135, 20), near the upper right corner, and the handle runs down to
            // the lower left.
            Tip t = tipOf(150, 120, 60.0, 40.0);
            spaBrush(cr, t, 18.0, 112.0, 1.0, p.cream);
        });
    }
    r.picture("panal_shower.png", 80, 100, [](cairo_t* cr) {
        iconTile(cr, 80, 100, hex(0x6ec6f0));
        shower(cr, 40.0, 10.0, 0.5);
    });
    r.picture("panal_towel.png", 90, 80, [](cairo_t* cr) {
        iconTile(cr, 90, 80, hex(0xe38bb5));
        towel(cr, 16.0, 18.0, 58.0, 44.0);
    });
    r.picture("use_shower.png", 120, 200, [](cairo_t* cr) { shower(cr, 60.0, 10.0, 1.1); });
    r.picture("use_towel.png", 140, 110, [](cairo_t* cr) {
        towel(cr, 10.0, 30.0, 120.0, 70.0);
        towel(cr, 22.0, 10.0, 96.0, 36.0);
    });
    r.picture("panal_1_orange.png", 44, 44, [](cairo_t* cr) { orangeSlice(cr, 22.0, 22.0, 20.0); });
    r.picture("use_1_orange.png", 130, 130, [](cairo_t* cr) { orangeSlice(cr, 65.0, 65.0, 62.0); });
    r.picture("try.png", 110, 56, [](cairo_t* cr) {
        cairo_move_to(cr, 4.0, 8.0);
        cairo_curve_to(cr, 10.0, 60.0, 100.0, 60.0, 106.0, 8.0);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0xffffff), hex(0x6ec6f0), 3.0);
        cairo_move_to(cr, 20.0, 26.0);
        cairo_curve_to(cr, 40.0, 36.0, 70.0, 36.0, 90.0, 26.0);
        stroke(cr, hex(0xbfe9ff), 4.0);
    });
    // The remover's tip sits 65 left of and 85 above the finger, the tweezers' 100 left and 10 above.
    r.picture("panal_pimpal.png", 80, 100, [](cairo_t* cr) {
        iconTile(cr, 80, 100, hex(0x4fc3f7));
        remover(cr, {22.0, 22.0}, 62.0, 84.0);
    });
    r.picture("use_remover_pimpal.png", 170, 210, [](cairo_t* cr) {
        // Negative x puts the tip left of the finger; it comes out at (20, 20).
        Tip t = tipOf(170, 210, -65.0, 85.0);
        remover(cr, t, 150.0, 196.0);
    });
    r.picture("panel_puker.png", 80, 100, [](cairo_t* cr) {
        iconTile(cr, 80, 100, kSilver);
        cairo_save(cr);
        // Read from the last step back: the 240 by 80 drawing is centred on the origin, shrunk to
        // 0.32, turned 60 degrees anticlockwise and moved to the tile's middle. Its length becomes
        // about 77, which fits the tile at that angle. Another order would turn it about the wrong
        // point.
        cairo_translate(cr, 40.0, 50.0);
        cairo_rotate(cr, -kPi / 3.0);
        cairo_scale(cr, 0.32, 0.32);
        cairo_translate(cr, -120.0, -40.0);
        tweezers(cr, {20.0, 30.0}, 222.0, 40.0, false);
        cairo_restore(cr);
    });
    for (int pinch = 0; pinch <= 1; ++pinch)
        r.picture(pinch ? "use_puker2.png" : "use_puker1.png", 240, 80, [pinch](cairo_t* cr) {
            // Open and pinched pictures share the tip at (20, 30) and the hinge, so swapping one
            // for the other closes the arms without moving the tool.
            Tip t = tipOf(240, 80, -100.0, 10.0);
            tweezers(cr, t, 222.0, 40.0, pinch == 1);
        });
    r.picture("panal_tools_Stermer.png", 90, 90, [](cairo_t* cr) {
        iconTile(cr, 90, 90, hex(0x6ec6f0));
        steamer(cr, 45.0, 44.0, 0.6);
    });
    r.picture("use_tools_stemer.png", 150, 150, [](cairo_t* cr) { steamer(cr, 75.0, 75.0, 1.2); });
    r.picture("panal_tools_drak_circle.png", 90, 90, [](cairo_t* cr) {
        iconTile(cr, 90, 90, hex(0xb388ff));
        eyeRoller(cr, 45.0, 46.0, 0.8);
    });
    r.picture("use_tools_dark_circle.png", 120, 120, [](cairo_t* cr) { eyeRoller(cr, 60.0, 58.0, 1.4); });
    r.picture("nosedertybox_panel.png", 90, 90, [](cairo_t* cr) {
        iconTile(cr, 90, 90, hex(0x5cc36a));
        noseStrip(cr, 45.0, 36.0, 60.0, 28.0, hex(0xffffff));
        noseStrip(cr, 45.0, 58.0, 60.0, 28.0, hex(0xffffff));
    });
    r.picture("panal_mask_nose.png", 100, 50,
              [](cairo_t* cr) { noseStrip(cr, 50.0, 25.0, 94.0, 44.0, hex(0xfff8f0)); });
    r.picture("use_mask_nose.png", 110, 50,
              [](cairo_t* cr) { noseStrip(cr, 55.0, 25.0, 104.0, 44.0, hex(0xfff8f0)); });
    r.picture("CloseNormal.png", 60, 60, [](cairo_t* cr) {
        circle(cr, 30.0, 30.0, 26.0);
        fillOutlined(cr, hex(0xff6f6f), kWhite, 4.0);
        cairo_move_to(cr, 20.0, 20.0);
        cairo_line_to(cr, 40.0, 40.0);
        cairo_move_to(cr, 40.0, 20.0);
        cairo_line_to(cr, 20.0, 40.0);
        stroke(cr, kWhite, 6.0);
    });
    r.picture("drop1.png", 30, 40, [](cairo_t* cr) {
        cairo_move_to(cr, 15.0, 2.0);
        cairo_curve_to(cr, 22.0, 14.0, 28.0, 22.0, 28.0, 27.0);
        // The first curve ends at (28, 27), exactly where the arc starts, and the arc runs round
        // the bottom to (2, 27), where the last curve takes over. Moving the circle means moving
        // those points too.
        cairo_arc(cr, 15.0, 27.0, 13.0, 0.0, kPi);
        cairo_curve_to(cr, 2.0, 22.0, 8.0, 14.0, 15.0, 2.0);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0x9fdcff), hex(0x3fa9f5), 2.0);
        ellipse(cr, 10.0, 26.0, 3.0, 5.0);
        fill(cr, kWhite, 0.9);
    });
    for (int up = 0; up <= 1; ++up)
        r.picture(up ? "eye_brow_hairup.png" : "eye_brow_hairdown.png", 14, 26, [up](cairo_t* cr) {
            // The two hairs are mirror images: each y of one is the picture's height of 26 minus
            // that of the other, as with 24 and 2.
            if (up) {
                cairo_move_to(cr, 5.0, 24.0);
                cairo_curve_to(cr, 2.0, 14.0, 10.0, 10.0, 9.0, 2.0);
            } else {
                cairo_move_to(cr, 5.0, 2.0);
                cairo_curve_to(cr, 2.0, 12.0, 10.0, 16.0, 9.0, 24.0);
            }
            stroke(cr, hex(0x3b2418), 2.5);
        });
}

}  // namespace assets
