/*
 * Draws hair around a head of any size, in a style picked by number. A style may first paint
 * pieces beside or above the head, such as locks, braids or buns, and it picks a fringe; a cap
 * with that fringe is then painted over them, followed by a shine stroke and the ornaments some
 * styles have. Positions are given relative to the head and turned into design points by one small
 * helper, so the same numbers serve the doll and the close-up face. Each shape is built as a cairo
 * path and painted before the next one begins, which leaves the path empty for it.
 */
#include <cmath>
#include <numbers>

#include "Figures.h"

namespace assets {

namespace {

// Head-relative coordinates: u across (1 = the head's half width), v up (1 = its half height).
struct HeadSpace {
    // Held by reference, so the head has to outlive this object.
    const Head& h;
    // With the doll's head, cx 548 and rx 56, u = -1.08 gives 548 - 60.48 = 487.52, a little
    // outside the head's left edge at 492.
    double x(double u) const { return h.cx + u * h.rx; }
    double y(double v) const { return h.cy + v * h.ry; }
    void move(cairo_t* cr, double u, double v) const { cairo_move_to(cr, x(u), y(v)); }
    void line(cairo_t* cr, double u, double v) const { cairo_line_to(cr, x(u), y(v)); }
    void curve(cairo_t* cr, double u1, double v1, double u2, double v2, double u3, double v3) const {
        cairo_curve_to(cr, x(u1), y(v1), x(u2), y(v2), x(u3), y(v3));
    }
};

enum class Fringe { Straight, Scalloped, Swept, Parted, Spiky };

// Leaves the closed cap outline as the current path for the caller to paint. It runs from the left
// side over the crown to the right side, and the fringe brings it back from right to left, ending
// at (-1.08, 0.05) where it began. A new fringe must keep that direction and end point, or the
// closing line cuts across the face.
void capPath(cairo_t* cr, const HeadSpace& s, Fringe fringe) {
    s.move(cr, -1.08, 0.05);
    s.curve(cr, -1.14, 0.8, -0.62, 1.16, 0.0, 1.16);
    s.curve(cr, 0.62, 1.16, 1.14, 0.8, 1.08, 0.05);
    switch (fringe) {
        case Fringe::Straight:
            s.curve(cr, 0.98, 0.3, 0.9, 0.42, 0.7, 0.44);
            s.curve(cr, 0.3, 0.40, -0.3, 0.40, -0.7, 0.44);
            s.curve(cr, -0.9, 0.42, -0.98, 0.3, -1.08, 0.05);
            break;
        case Fringe::Scalloped: {
            s.curve(cr, 1.0, 0.3, 0.92, 0.45, 0.8, 0.48);
            int bumps = 5;
            // Five scallops, each 0.32 wide, run from u = 0.8 to -0.8; the first goes from 0.8 to
            // 0.48. A curve does not reach its control points at v = 0.36, so each scallop dips to
            // 0.39.
            for (int i = 0; i < bumps; ++i) {
                double ua = 0.8 - 1.6 * i / bumps, ub = 0.8 - 1.6 * (i + 1) / bumps;
                s.curve(cr, ua - 0.04, 0.36, ub + 0.04, 0.36, ub, 0.48);
            }
            s.curve(cr, -0.92, 0.45, -1.0, 0.3, -1.08, 0.05);
            break;
        }
        case Fringe::Swept:
            s.curve(cr, 0.98, 0.28, 0.9, 0.38, 0.7, 0.4);
            s.curve(cr, 0.3, 0.44, -0.2, 0.62, -0.55, 0.72);
            s.curve(cr, -0.8, 0.66, -1.0, 0.4, -1.08, 0.05);
            break;
        case Fringe::Parted:
            s.curve(cr, 1.0, 0.4, 0.7, 0.62, 0.35, 0.62);
            s.curve(cr, 0.15, 0.64, 0.06, 0.78, 0.02, 0.86);
            s.curve(cr, -0.06, 0.78, -0.15, 0.64, -0.35, 0.62);
            s.curve(cr, -0.7, 0.62, -1.0, 0.4, -1.08, 0.05);
            break;
        case Fringe::Spiky: {
            s.line(cr, 0.92, 0.42);
            int spikes = 7;
            // Each spike is two lines: down to a tip at v = 0.34 half a step along, then up to a
            // notch at 0.5. The first tip lies at u = 0.92 - 0.131 = 0.789, and the seventh notch
            // at -0.92.
            for (int i = 0; i < spikes; ++i) {
                double ua = 0.92 - 1.84 * (i + 0.5) / spikes, ub = 0.92 - 1.84 * (i + 1) / spikes;
                s.line(cr, ua, 0.34);
                s.line(cr, ub, 0.5);
            }
            s.line(cr, -1.08, 0.05);
            break;
        }
    }
    cairo_close_path(cr);
}

// A lock of hair hanging on one side (side -1 left, +1 right) from under the cap at v0 down to v1.
// Its inner edge starts inside the cap (innerTop) and moves out to innerBottom, clear of the ear;
// its outer edge swells from outerTop to outerBottom; `wave` ripples both edges.
struct Lock {
    double v0, v1, innerTop, innerBottom, outerTop, outerBottom, wave;
};

// Leaves a closed lock as the current path: down the inner edge in 16 steps, round the tip and
// back up the outer edge. Every u is multiplied by the side, so the left and right locks mirror
// each other, waves included.
void lockPath(cairo_t* cr, const HeadSpace& s, double side, const Lock& k) {
    const int steps = 16;
    auto edge = [&](double top, double bottom, double t) {
        // The edge reaches its bottom offset after 35 % of the length and then hangs straight,
        // apart from the wave. Half way through that stretch, an edge going from 0.9 to 1.2 is at
        // 0.9 + 0.3 * 0.707 = 1.112. The wave term is 0 at t = 0 and t = 1, so it does not shift
        // the corners that the tip curve has to meet.
        double ease = t < 0.35 ? std::sin(t / 0.35 * std::numbers::pi / 2.0) : 1.0;
        return top + (bottom - top) * ease + k.wave * std::sin(t * 3.0 * std::numbers::pi);
    };
    s.move(cr, side * k.innerTop, k.v0);
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps;
        s.line(cr, side * edge(k.innerTop, k.innerBottom, t), k.v0 + (k.v1 - k.v0) * t);
    }
    // The tip bulges below v1 in proportion to the lock's width. For style 2 the width 1.5 - 1.2
    // gives a drop of 0.105, which puts the control points at v = -2.405 and -2.468.
    double mid = (k.innerBottom + k.outerBottom) / 2.0, drop = (k.outerBottom - k.innerBottom) * 0.35;
    s.curve(cr, side * k.innerBottom, k.v1 - drop, side * mid, k.v1 - drop * 1.6, side * k.outerBottom, k.v1);
    for (int i = steps - 1; i >= 0; --i) {
        double t = double(i) / steps;
        s.line(cr, side * edge(k.outerTop, k.outerBottom, t), k.v0 + (k.v1 - k.v0) * t);
    }
    cairo_close_path(cr);
}

// Each loop leaves (x, y) and returns to it as a path of its own, and the knot comes last to cover
// the meeting point. The size places the control points, so a loop reaches only about 0.79 of it
// sideways.
void ribbonBow(cairo_t* cr, double x, double y, double size, Rgb colour) {
    Rgb ink = inkFor(colour);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + side * size, y + size * 0.9, x + side * size * 1.1, y - size * 0.9, x, y);
        cairo_close_path(cr);
        fillOutlined(cr, colour, ink, size * 0.1);
    }
    circle(cr, x, y, size * 0.28);
    fillOutlined(cr, lighter(colour, 0.25), ink, size * 0.08);
}

void bun(cairo_t* cr, double x, double y, double r, Rgb colour, Rgb ink, double lw) {
    circle(cr, x, y, r);
    fillOutlined(cr, colour, ink, lw);
    // Painting the circle used up the path, so this arc starts afresh with no line leading to it.
    // With y up, the angles 0.3 to 2.2 lie on the upper side of the bun.
    cairo_arc(cr, x, y, r * 0.6, 0.3, 2.2);
    stroke(cr, lighter(colour, 0.3), lw);
}

}  // namespace

void drawHair(cairo_t* cr, int style, Rgb colour, const Head& head) {
    HeadSpace s{head};
    Rgb ink = darker(colour, 0.4);
    // The line width follows the head: 56 * 0.035 = 1.96 for the doll, 215 * 0.035 = 7.525 for the
    // close-up face.
    double lw = head.rx * 0.035;
    auto fillHair = [&] { fillOutlined(cr, colour, ink, lw); };
    Fringe fringe = Fringe::Straight;
    switch (style) {
        case 1: {  // a bob that flicks out at the ears
            for (double side : {-1.0, 1.0}) {
                lockPath(cr, s, side, {0.6, -0.3, 0.85, 0.92, 1.0, 1.3, 0.0});
                fillHair();
            }
            fringe = Fringe::Straight;
            break;
        }
        case 2: {  // long and straight
            for (double side : {-1.0, 1.0}) {
                lockPath(cr, s, side, {0.7, -2.3, 0.9, 1.2, 1.05, 1.5, 0.0});
                fillHair();
            }
            fringe = Fringe::Parted;
            break;
        }
        case 3: {  // two bunches with bows
            for (double side : {-1.0, 1.0}) {
                s.move(cr, side * 1.1, 0.7);
                s.curve(cr, side * 1.9, 0.6, side * 1.9, -0.6, side * 1.5, -1.1);
                s.curve(cr, side * 1.45, -0.5, side * 1.2, 0.0, side * 1.05, 0.45);
                cairo_close_path(cr);
                fillHair();
            }
            fringe = Fringe::Scalloped;
            break;
        }
        case 4: {  // a side ponytail
            s.move(cr, 0.9, 0.8);
            s.curve(cr, 1.9, 0.9, 1.9, -0.6, 1.35, -1.7);
            s.curve(cr, 1.45, -0.6, 1.25, 0.0, 1.0, 0.35);
            cairo_close_path(cr);
            fillHair();
            fringe = Fringe::Swept;
            break;
        }
        case 5: {  // a top bun
            // On the doll the bun is centred at y = 706 with radius 23.52, so it reaches down to
            // 682.48. The cap's top is at 703.6, and painting the cap later hides the bun's lower
            // part.
            bun(cr, s.x(0.0), s.y(1.2), head.rx * 0.42, colour, ink, lw);
            fringe = Fringe::Straight;
            break;
        }
        case 6: {  // curly puffs
            for (double side : {-1.0, 1.0})
                for (int i = 0; i < 7; ++i) {
                    double a = 2.0 * std::numbers::pi * i / 7.0;
                    // Both offsets use rx, so the ring of seven circles stays round on a head that
                    // is taller than it is wide.
                    circle(cr, s.x(side * 1.38) + head.rx * 0.28 * std::cos(a),
                           s.y(0.55) + head.rx * 0.28 * std::sin(a), head.rx * 0.2);
                    fillHair();
                }
            // A disc without an outline covers the ink lines in the middle of the puff. The small
            // circles reach out to 0.48 of rx, so their outer parts still show round its 0.3.
            for (double side : {-1.0, 1.0}) {
                circle(cr, s.x(side * 1.38), s.y(0.55), head.rx * 0.3);
                fill(cr, colour);
            }
            fringe = Fringe::Scalloped;
            break;
        }
        case 7: {  // two braids
            for (double side : {-1.0, 1.0}) {
                for (int i = 0; i < 9; ++i) {
                    // The links are centred from v = 0.1 down to 0.1 - 8 * 0.24 = -1.82. Each is
                    // 0.32 high, so neighbours overlap, and the bow at v = -2.0 sits on the end of
                    // the last.
                    double v = 0.1 - i * 0.24;
                    ellipse(cr, s.x(side * (1.25 + 0.03 * (i % 2))), s.y(v), head.rx * 0.15, head.ry * 0.16);
                    fillHair();
                }
            }
            fringe = Fringe::Parted;
            break;
        }
        case 8: {  // space buns
            for (double side : {-1.0, 1.0})
                bun(cr, s.x(side * 0.68), s.y(1.05), head.rx * 0.36, colour, ink, lw);
            fringe = Fringe::Parted;
            break;
        }
        case 9: {  // long waves
            for (double side : {-1.0, 1.0}) {
                lockPath(cr, s, side, {0.7, -2.0, 0.9, 1.2, 1.05, 1.55, 0.07});
                fillHair();
            }
            fringe = Fringe::Swept;
            break;
        }
        // Style 10 lands here, and so does any number outside 1 to 9; only 10 gets the hair band
        // and flower below.
        default: {  // a pixie cut
            fringe = Fringe::Spiky;
            break;
        }
    }
    capPath(cr, s, fringe);
    fillHair();
    // Shine.
    s.move(cr, -0.62, 0.86);
    s.curve(cr, -0.45, 1.02, -0.2, 1.07, 0.05, 1.06);
    stroke(cr, lighter(colour, 0.55), lw * 2.2, 0.8);
    // Ornaments that tell the styles apart.
    Rgb ribbon = style == 5 || style == 8 ? hex(0xff5fa2) : hex(0xff4f8b);
    if (style == 3) {
        for (double side : {-1.0, 1.0}) ribbonBow(cr, s.x(side * 1.12), s.y(0.68), head.rx * 0.22, ribbon);
    } else if (style == 4) {
        ribbonBow(cr, s.x(1.0), s.y(0.78), head.rx * 0.2, hex(0x7fd4ff));
    } else if (style == 5) {
        ribbonBow(cr, s.x(0.0), s.y(1.02), head.rx * 0.2, ribbon);
    } else if (style == 7) {
        for (double side : {-1.0, 1.0})
            ribbonBow(cr, s.x(side * 1.27), s.y(-2.0), head.rx * 0.14, hex(0xffd54f));
    } else if (style == 10) {
        s.move(cr, -1.02, 0.5);
        s.curve(cr, -0.7, 1.15, 0.7, 1.15, 1.02, 0.5);
        stroke(cr, hex(0xff6fae), lw * 3.0);
        // The five petals form one path and are painted together. Sine for x and cosine for y put
        // the first petal straight above the flower's centre.
        for (int i = 0; i < 5; ++i) {
            double a = 2.0 * std::numbers::pi * i / 5.0;
            circle(cr, s.x(0.72) + head.rx * 0.1 * std::sin(a), s.y(0.86) + head.rx * 0.1 * std::cos(a),
                   head.rx * 0.08);
        }
        fillOutlined(cr, hex(0xfff176), hex(0xd4a017), lw * 0.5);
    } else if (style == 1) {
        star(cr, s.x(-0.7), s.y(0.62), head.rx * 0.14, head.rx * 0.06);
        fillOutlined(cr, hex(0xffd54f), hex(0xc49000), lw * 0.5);
    }
}

}  // namespace assets
