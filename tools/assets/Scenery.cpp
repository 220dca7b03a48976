/*
 * Paints illustrated scenes, namely a garden, rooms, a map and numbered backdrops, as cairo vector
 * drawings in a picture whose y axis grows downwards. Small motifs such as flowers, clouds, hills
 * and houses are built from path helpers followed by a fill or stroke, and the scene functions
 * place them at fixed coordinates for a 1024 by 768 canvas. Everything is painted back to front,
 * so the order of calls decides what hides what. The cairo context is the only state passed
 * between functions. Scattered items get their positions from index multiplication and a
 * remainder, not from random numbers, so the same arguments give the same layout.
 */
#include "Scenery.h"

#include <cmath>
#include <numbers>

namespace assets {

namespace {

constexpr double kPi = std::numbers::pi;
const Rgb kWhite = hex(0xffffff);

// The wave runs along y and the shape is closed through both bottom corners, so everything below
// the crest is filled. Dividing x by 180 makes one full wave about 1131 px long, a little over the
// 1024 px that callers pass. Samples are 16 px apart and w should be a multiple of 16: 1024 ends
// exactly on the right edge, while other widths would end in a slanted side.
void hill(cairo_t* cr, double y, double amplitude, double phase, Rgb colour, double w, double h) {
    cairo_move_to(cr, 0.0, h);
    for (int x = 0; x <= int(w); x += 16) cairo_line_to(cr, x, y + amplitude * std::sin(x / 180.0 + phase));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fill(cr, colour);
}

// The point (x, y) is the middle of the base line, and the house grows upwards from it. The roof
// peak is 0.6 h above the walls, so a house with h = 100 takes 160 px in height.
void house(cairo_t* cr, double x, double y, double w, double h, Rgb wall, Rgb roof) {
    roundedRect(cr, x - w / 2.0, y - h, w, h, 8.0);
    fillOutlined(cr, wall, darker(wall, 0.35), 4.0);
    // The eaves stick out 14 px on each side and sit 4 px below the wall top, so the roof, painted
    // second, hides the upper edge of the wall.
    cairo_move_to(cr, x - w / 2.0 - 14.0, y - h + 4.0);
    cairo_line_to(cr, x, y - h - h * 0.6);
    cairo_line_to(cr, x + w / 2.0 + 14.0, y - h + 4.0);
    cairo_close_path(cr);
    fillOutlined(cr, roof, darker(roof, 0.35), 4.0);
    roundedRect(cr, x - w * 0.12, y - h * 0.5, w * 0.24, h * 0.5, 6.0);
    fillOutlined(cr, darker(wall, 0.3), darker(wall, 0.5), 3.0);
    for (double side : {-1.0, 1.0}) {
        // Window centres lie 0.32 w from the middle. For w = 150 a window spans 33 to 63 px from
        // the centre, clear of the door, which ends at 18 px.
        roundedRect(cr, x + side * w * 0.32 - w * 0.1, y - h * 0.75, w * 0.2, h * 0.22, 4.0);
        fillOutlined(cr, hex(0xbfe9ff), darker(wall, 0.4), 3.0);
    }
}

}  // namespace

void sky(cairo_t* cr, Rgb top, Rgb bottom, double w, double h) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0.0, 0.0, 0.0, h);
    cairo_pattern_add_color_stop_rgb(gradient, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1.0, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0.0, 0.0, w, h);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // The context took its own reference in cairo_set_source, so this releases only the one held
    // here. Without it each call would leak a gradient.
    cairo_pattern_destroy(gradient);
}

// The puffs are collected into one path and filled once. Separate fills at 0.95 opacity would show
// denser patches where the puffs overlap.
void cloud(cairo_t* cr, double x, double y, double size) {
    circle(cr, x, y, size * 0.5);
    circle(cr, x + size * 0.45, y + size * 0.1, size * 0.38);
    circle(cr, x - size * 0.45, y + size * 0.12, size * 0.34);
    ellipse(cr, x, y + size * 0.28, size * 0.85, size * 0.22);
    fill(cr, kWhite, 0.95);
}

// The point (x, y) is the foot of the stem, with the head 1.6 sizes above it. Sway moves only the
// head, as a fraction of size: 0.25 at size 28 shifts it 7 px sideways while the foot stays
// planted.
void flower(cairo_t* cr, double x, double y, double size, Rgb petals, double sway) {
    double hx = x + sway * size, hy = y - size * 1.6;
    cairo_move_to(cr, x, y);
    // The first control point is straight above the foot and the second straight below the head,
    // so the stem leaves the ground and meets the head vertically even when it sways.
    cairo_curve_to(cr, x, y - size * 0.8, hx, hy + size * 0.6, hx, hy);
    stroke(cr, hex(0x3f9d4a), size * 0.16);
    ellipse(cr, x + size * 0.3, y - size * 0.6, size * 0.3, size * 0.14);
    fill(cr, hex(0x5cc36a));
    for (int i = 0; i < 5; ++i) {
        double a = 2.0 * kPi * i / 5.0;
        circle(cr, hx + size * 0.38 * std::sin(a), hy + size * 0.38 * std::cos(a), size * 0.3);
        fillOutlined(cr, petals, darker(petals, 0.3), size * 0.05);
    }
    // Painted after the petals, because it covers the place where their inner edges meet.
    circle(cr, hx, hy, size * 0.22);
    fillOutlined(cr, hex(0xffd54f), hex(0xe0a800), size * 0.05);
}

// Flap scales both the sideways offset and the width of the wings, so they fold towards the body
// line without coming away from it; 1.0 is fully open. The body comes last to cover the join.
void butterfly(cairo_t* cr, double x, double y, double size, Rgb wings, double flap) {
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, x + side * size * 0.45 * flap, y - size * 0.2, size * 0.45 * flap, size * 0.5);
        fillOutlined(cr, wings, darker(wings, 0.4), size * 0.06);
        ellipse(cr, x + side * size * 0.35 * flap, y + size * 0.35, size * 0.3 * flap, size * 0.3);
        fillOutlined(cr, lighter(wings, 0.3), darker(wings, 0.4), size * 0.06);
    }
    ellipse(cr, x, y, size * 0.1, size * 0.55);
    fill(cr, hex(0x4a2c3a));
}

// The point (x, y) lies inside the crown, not at the ground: the trunk starts there and runs down
// 1.1 sizes, and the blobs then cover its top.
void treeCrown(cairo_t* cr, double x, double y, double size, bool blossoms) {
    roundedRect(cr, x - size * 0.12, y, size * 0.24, size * 1.1, size * 0.08);
    fillOutlined(cr, hex(0x9c6b3f), hex(0x6d4526), size * 0.03);
    const double blobs[][3] = {
        {0, -0.1, 0.55}, {-0.45, 0.1, 0.42}, {0.45, 0.1, 0.42}, {-0.25, -0.45, 0.4}, {0.28, -0.45, 0.4}};
    for (auto& b : blobs) {
        circle(cr, x + b[0] * size, y + b[1] * size, b[2] * size);
        fillOutlined(cr, hex(0x5cc36a), hex(0x3a8c45), size * 0.03);
    }
    // A second pass at 92 percent of the radius paints over outlines that fall inside neighbouring
    // blobs, leaving mainly the outer contour. It has to be a separate loop, since each blob must
    // be outlined before any inner area is covered.
    for (auto& b : blobs) {
        circle(cr, x + b[0] * size, y + b[1] * size, b[2] * size * 0.92);
        fill(cr, hex(0x66cc72));
    }
    if (blossoms)
        for (int i = 0; i < 9; ++i) {
            // Steps of 2.4 radians, about 137.5 degrees, keep successive blossoms apart, while the
            // radius cycles through 0.2, 0.27, 0.34 and 0.41 sizes.
            double a = i * 2.4, r = size * (0.2 + 0.07 * (i % 4));
            circle(cr, x + r * std::cos(a), y - size * 0.1 + r * std::sin(a), size * 0.07);
            fill(cr, i % 2 ? hex(0xff8ac0) : hex(0xfff176));
        }
}

// Vines are painted before the foliage so that the leaf blobs hide their upper ends. Blob centres
// follow w and h separately but radii follow w alone, so the blobs stay round at any aspect ratio.
void cornerCanopy(cairo_t* cr, double w, double h) {
    // Leaves hanging into the picture from its top left corner, with blossoms and two vines.
    for (int i = 0; i < 3; ++i) {
        double x = 60.0 + i * 55.0;
        cairo_move_to(cr, x, 60.0);
        cairo_curve_to(cr, x - 10.0, h * 0.5, x + 14.0, h * 0.7, x, h * 0.6 + i * 40.0);
        stroke(cr, hex(0x3a8c45), 5.0);
        for (int k = 1; k <= 4; ++k) {
            // Leaves alternate sides and stop short of the vine's end. With h = 400 the first vine
            // has leaves from about y 91 to 184 and ends at 240.
            ellipse(cr, x + (k % 2 ? 8.0 : -8.0), 60.0 + k * (h * 0.5 + i * 40.0 - 60.0) / 4.5, 10.0, 6.0);
            fill(cr, hex(0x5cc36a));
        }
        // The flower's foot is 22 px below the vine's end, and its head is 16 px higher at size
        // 10, so the bloom sits 6 px under the tip.
        flower(cr, x, h * 0.6 + i * 40.0 + 22.0, 10.0, i % 2 ? hex(0xff8ac0) : hex(0xfff176), 0.0);
    }
    const double blobs[][3] = {{0.05, 0.02, 0.5}, {0.45, 0.05, 0.36}, {0.8, 0.02, 0.28},
                               {0.1, 0.35, 0.32}, {0.42, 0.3, 0.26},  {0.02, 0.6, 0.22}};
    for (auto& b : blobs) {
        circle(cr, b[0] * w, b[1] * h, b[2] * w);
        fillOutlined(cr, hex(0x66cc72), hex(0x3a8c45), 4.0);
    }
    for (int i = 0; i < 12; ++i) {
        // Both limits are truncated to int and used as divisors, so w * 0.8 and h * 0.45 must each
        // be at least 1.
        double x = (i * 53) % int(w * 0.8), y = (i * 37) % int(h * 0.45);
        circle(cr, x + 8.0, y + 8.0, 7.0);
        fill(cr, i % 2 ? hex(0xff8ac0) : hex(0xfff176));
    }
}

void sparkle(cairo_t* cr, double x, double y, double size, Rgb colour) {
    star(cr, x, y, size, size * 0.3, 4);
    fill(cr, colour);
}

// Frames count from 1, and five of them make up the cycle: a sixth would give t = 1, where the
// terms in 2 * pi * t are back at their frame 1 values.
void drawGarden(cairo_t* cr, int frame) {
    double t = (frame - 1) / 5.0;  // 0 .. 0.8 over the loop
    sky(cr, hex(0x8fd3ff), hex(0xe6f7ff), 1024, 768);
    // Sun with turning rays.
    for (int i = 0; i < 12; ++i) {
        // Over one cycle the rays turn by a single gap of 30 degrees, not a full circle. As the
        // twelve rays are alike, t = 1 would look the same as t = 0; each frame adds 6 degrees.
        double a = 2.0 * kPi * (i / 12.0 + t / 12.0);
        cairo_move_to(cr, 512.0 + 70.0 * std::cos(a), 110.0 + 70.0 * std::sin(a));
        cairo_line_to(cr, 512.0 + 105.0 * std::cos(a), 110.0 + 105.0 * std::sin(a));
        stroke(cr, hex(0xffd54f), 10.0);
    }
    circle(cr, 512.0, 110.0, 56.0);
    fillOutlined(cr, hex(0xffe066), hex(0xf5b400), 5.0);
    // Clouds drift by 270 px per unit of t, the same as their spacing. The fourth moves from x 870
    // in frame 1 to 1086 in frame 5, mostly past the right edge.
    for (int i = 0; i < 4; ++i)
        cloud(cr, std::fmod(120.0 + i * 270.0 + t * 270.0, 1150.0) - 60.0, 70.0 + (i % 2) * 70.0, 90.0);
    // Each hill has a lower base line, a smaller wave and another phase than the one before, so
    // the nearer ones overlap the farther ones without parallel crests.
    hill(cr, 520.0, 26.0, 0.0, hex(0xa8e6a1), 1024, 768);
    hill(cr, 590.0, 20.0, 2.0, hex(0x7fd47a), 1024, 768);
    hill(cr, 660.0, 14.0, 4.0, hex(0x5cc36a), 1024, 768);
    const Rgb petals[] = {hex(0xff6fae), hex(0xffd54f), hex(0xb388ff), hex(0xff8a65), hex(0x4fc3f7)};
    for (int i = 0; i < 14; ++i) {
        double x = 40.0 + i * 72.0, y = 640.0 + (i % 3) * 40.0;
        // Adding i to the phase puts the flowers out of step with each other, while each still
        // completes one swing per cycle.
        double sway = 0.25 * std::sin(2.0 * kPi * t + i);
        flower(cr, x, y, 22.0 + (i % 2) * 6.0, petals[i % 5], sway);
    }
    double bx = 250.0 + 520.0 * t, by = 420.0 - 60.0 * std::sin(2.0 * kPi * t);
    // The two butterflies swap the open and half-folded pose on odd and even frames, so they never
    // hold the same one together.
    butterfly(cr, bx, by, 26.0, hex(0xff8ac0), frame % 2 ? 1.0 : 0.45);
    butterfly(cr, 900.0 - 400.0 * t, 330.0 + 40.0 * std::cos(2.0 * kPi * t), 20.0, hex(0xb388ff),
              frame % 2 ? 0.45 : 1.0);
}

void drawDressUpRoom(cairo_t* cr) {
    // Striped wallpaper, a wooden floor, a wardrobe, a mirror and a round rug.
    for (int i = 0; i < 32; ++i) {
        cairo_rectangle(cr, i * 32.0, 0.0, 32.0, 560.0);
        fill(cr, i % 2 ? hex(0xffe3f1) : hex(0xfff2f8));
    }
    for (int i = 0; i < 20; ++i) {
        sparkle(cr, 60.0 + (i * 173) % 960, 40.0 + (i * 97) % 460, 8.0, hex(0xffffff));
    }
    cairo_rectangle(cr, 0.0, 560.0, 1024.0, 208.0);
    fill(cr, hex(0xe8b98a));
    for (int i = 0; i < 9; ++i) {
        cairo_move_to(cr, 0.0, 580.0 + i * 22.0);
        cairo_line_to(cr, 1024.0, 580.0 + i * 22.0);
        stroke(cr, hex(0xd49d6a), 2.0);
    }
    // Covers the seam at y 560 between wallpaper and floor, so it must follow both.
    cairo_rectangle(cr, 0.0, 548.0, 1024.0, 16.0);
    fill(cr, hex(0xffffff));
    // Wardrobe on the right.
    roundedRect(cr, 760.0, 180.0, 220.0, 400.0, 18.0);
    fillOutlined(cr, hex(0xffc7e0), hex(0xd96ea3), 6.0);
    // The door gap is at x 870, the middle of the 760 to 980 wardrobe, and the knobs sit 20 px to
    // either side of it.
    cairo_move_to(cr, 870.0, 190.0);
    cairo_line_to(cr, 870.0, 570.0);
    stroke(cr, hex(0xd96ea3), 5.0);
    for (double x : {850.0, 890.0}) {
        circle(cr, x, 380.0, 9.0);
        fillOutlined(cr, hex(0xffd54f), hex(0xc99700), 3.0);
    }
    heart(cr, 815.0, 250.0, 40.0);
    fill(cr, hex(0xff8ac0));
    heart(cr, 925.0, 250.0, 40.0);
    fill(cr, hex(0xff8ac0));
    // Mirror behind the girl.
    ellipse(cr, 548.0, 300.0, 170.0, 230.0);
    fillOutlined(cr, hex(0xe9f7ff), hex(0xf2c14e), 14.0);
    cairo_move_to(cr, 460.0, 170.0);
    cairo_line_to(cr, 520.0, 110.0);
    stroke(cr, kWhite, 14.0, 0.8);
    // Rug.
    ellipse(cr, 512.0, 700.0, 300.0, 50.0);
    fillOutlined(cr, hex(0xc9b5ff), hex(0x9c7ae8), 6.0);
    ellipse(cr, 512.0, 700.0, 230.0, 34.0);
    stroke(cr, hex(0xffffff), 4.0, 0.7);
    // A plant by the wardrobe.
    roundedRect(cr, 680.0, 500.0, 60.0, 70.0, 10.0);
    fillOutlined(cr, hex(0x4fc3f7), hex(0x2a8fc0), 4.0);
    for (int i = 0; i < 5; ++i) {
        ellipse(cr, 690.0 + i * 10.0, 470.0 - (i % 2) * 20.0, 12.0, 30.0);
        fill(cr, hex(0x5cc36a));
    }
}

void drawMakeUpRoom(cairo_t* cr) {
    sky(cr, hex(0xffe0ef), hex(0xffc4de), 1024, 768);
    // A big vanity mirror framed by bulbs, behind the face.
    roundedRect(cr, 380.0, 40.0, 640.0, 700.0, 60.0);
    fillOutlined(cr, hex(0xf3fbff), hex(0xf2c14e), 18.0);
    for (int i = 0; i < 8; ++i) {
        double y = 90.0 + i * 85.0;
        // These are the mirror's left and right edges, 380 and 380 + 640, so the bulbs straddle
        // the frame.
        for (double x : {380.0, 1020.0}) {
            circle(cr, x, y, 16.0);
            fillOutlined(cr, hex(0xfff8c4), hex(0xf2c14e), 4.0);
        }
    }
    for (int i = 0; i < 12; ++i)
        sparkle(cr, 420.0 + (i * 137) % 560, 80.0 + (i * 211) % 600, 9.0, hex(0xffd1e8));
    // Hearts on the wall beside the mirror, behind the category bar and the lists.
    for (int i = 0; i < 14; ++i) {
        // Three hearts to a row, with odd rows shifted by 60, half the column spacing. For i = 4
        // the row and column are both 1, giving x 220 and y 210. The last row holds only two.
        heart(cr, 40.0 + (i % 3) * 120.0 + (i / 3 % 2) * 60.0, 60.0 + (i / 3) * 150.0, 34.0);
        fill(cr, hex(0xffffff), 0.55);
    }
}

void drawSpaRoom(cairo_t* cr) {
    // Mint tiles, a window with plants, soft candles and bubbles.
    for (int y = 0; y < 768; y += 64)
        for (int x = 0; x < 1024; x += 64) {
            // A 60 px tile in each 64 px cell leaves 4 px joints, in which nothing is painted
            // here.
            roundedRect(cr, x + 2.0, y + 2.0, 60.0, 60.0, 8.0);
            fill(cr, ((x + y) / 64) % 2 ? hex(0xc9f2e7) : hex(0xdaf7ef));
        }
    roundedRect(cr, 790.0, 80.0, 200.0, 240.0, 20.0);
    fillOutlined(cr, hex(0xbfe9ff), hex(0xffffff), 12.0);
    cairo_move_to(cr, 890.0, 86.0);
    cairo_line_to(cr, 890.0, 314.0);
    stroke(cr, kWhite, 8.0);
    for (int i = 0; i < 6; ++i) {
        ellipse(cr, 820.0 + i * 30.0, 330.0 - (i % 2) * 26.0, 14.0, 40.0);
        fill(cr, hex(0x5cc36a));
    }
    // The planter comes after the leaves to hide their lower ends.
    roundedRect(cr, 800.0, 330.0, 180.0, 40.0, 10.0);
    fillOutlined(cr, hex(0xffb3d1), hex(0xe07aa8), 4.0);
    for (int i = 0; i < 3; ++i) {
        double x = 830.0 + i * 60.0;
        roundedRect(cr, x - 14.0, 640.0, 28.0, 60.0, 6.0);
        fillOutlined(cr, hex(0xfff4e0), hex(0xe0c9a0), 3.0);
        ellipse(cr, x, 628.0, 6.0, 12.0);
        fill(cr, hex(0xffb300));
    }
    for (int i = 0; i < 18; ++i) {
        double x = 220.0 + (i * 157) % 780, y = 60.0 + (i * 241) % 660, r = 8.0 + (i % 4) * 6.0;
        circle(cr, x, y, r);
        fillOutlined(cr, hex(0xffffff), hex(0x9fdcff), 2.0);
    }
}

void drawMap(cairo_t* cr) {
    sky(cr, hex(0x9be58f), hex(0x6fcf6a), 1024, 768);
    // A river and sandy paths joining the four places.
    cairo_move_to(cr, 0.0, 380.0);
    cairo_curve_to(cr, 300.0, 300.0, 500.0, 520.0, 1024.0, 420.0);
    stroke(cr, hex(0x6ec6f0), 60.0);
    // The same curve as the river bed, narrower and lighter, gives a highlight along the middle.
    // Change both together.
    cairo_move_to(cr, 0.0, 380.0);
    cairo_curve_to(cr, 300.0, 300.0, 500.0, 520.0, 1024.0, 420.0);
    stroke(cr, hex(0xa9e3ff), 20.0, 0.7);
    // The subtraction turns heights measured from the bottom into cairo's downward y, so 536
    // becomes 232. The house calls below repeat these x values with a base 54 to 56 px lower, so
    // moving a place means editing both.
    const double spots[][2] = {{866, 768 - 536}, {804, 768 - 215}, {192, 768 - 249}, {212, 768 - 546}};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            cairo_move_to(cr, spots[i][0], spots[i][1]);
            // Starting j at i + 1 joins each pair once, six paths in all. The midpoint is pushed
            // 40 px right to bend the path: the first pair bends at (875, 392.5).
            cairo_line_to(cr, (spots[i][0] + spots[j][0]) / 2.0 + 40.0, (spots[i][1] + spots[j][1]) / 2.0);
            cairo_line_to(cr, spots[j][0], spots[j][1]);
            stroke(cr, hex(0xf5dca0), 22.0);
        }
    for (int i = 0; i < 10; ++i) treeCrown(cr, 60.0 + (i * 311) % 940, 60.0 + (i * 173) % 660, 40.0, i % 2);
    // The places: boutique, salon, spa, studio, each standing on its tap spot.
    house(cr, 866.0, 768.0 - 480.0, 150.0, 100.0, hex(0xffc7e0), hex(0xff5f9e));
    house(cr, 804.0, 768.0 - 160.0, 150.0, 100.0, hex(0xe6d6ff), hex(0x9c6bff));
    house(cr, 192.0, 768.0 - 195.0, 150.0, 100.0, hex(0xc9f2e7), hex(0x26a69a));
    house(cr, 212.0, 768.0 - 490.0, 150.0, 100.0, hex(0xfff1b8), hex(0xffa726));
    for (int i = 0; i < 12; ++i)
        flower(cr, 350.0 + (i * 97) % 400, 600.0 + (i * 53) % 140, 14.0, hex(0xff8ac0), 0.1);
}

// Numbers 1 to 4 pick a scene; any other value, including 0 and negatives, gets the snow scene.
void drawBackdrop(cairo_t* cr, int n) {
    switch (n) {
        case 1: {  // beach
            sky(cr, hex(0x5ec8ff), hex(0xc9f0ff), 1024, 768);
            circle(cr, 820.0, 140.0, 70.0);
            fill(cr, hex(0xffe066));
            cloud(cr, 250.0, 130.0, 110.0);
            cairo_rectangle(cr, 0.0, 420.0, 1024.0, 120.0);
            fill(cr, hex(0x2fa3e6));
            for (int i = 0; i < 10; ++i) {
                // With y pointing down, the angles from pi to 2 pi trace the upper half of the
                // circle, giving a wave crest.
                cairo_arc(cr, 50.0 + i * 110.0, 450.0, 30.0, kPi, 2.0 * kPi);
                stroke(cr, kWhite, 5.0, 0.8);
            }
            cairo_rectangle(cr, 0.0, 540.0, 1024.0, 228.0);
            fill(cr, hex(0xf9dfa3));
            for (int i = 0; i < 5; ++i) {
                star(cr, 120.0 + i * 200.0, 680.0, 20.0, 9.0, 5, kUpInPicture);
                fill(cr, hex(0xff8a65));
            }
            break;
        }
        case 2: {  // city at night
            sky(cr, hex(0x1a1f5c), hex(0x6a4fb3), 1024, 768);
            for (int i = 0; i < 40; ++i)
                sparkle(cr, (i * 173) % 1024, (i * 89) % 360, 5.0 + i % 4, hex(0xfff8c4));
            circle(cr, 860.0, 120.0, 50.0);
            fill(cr, hex(0xfff3b0));
            for (int i = 0; i < 10; ++i) {
                double w = 90.0, h = 200.0 + (i * 67) % 220, x = i * 105.0;
                cairo_rectangle(cr, x, 768.0 - h, w, h);
                fill(cr, mix(hex(0x2b2f7a), hex(0x5a3f9a), (i % 3) / 3.0));
                // One row fewer than fits keeps the lowest windows off the ground: h = 200 gives
                // four rows, the last ending at y 726.
                for (int wy = 0; wy < int(h / 40.0) - 1; ++wy)
                    for (int wx = 0; wx < 3; ++wx) {
                        cairo_rectangle(cr, x + 12.0 + wx * 26.0, 768.0 - h + 20.0 + wy * 40.0, 14.0, 18.0);
                        // Exactly one of the three windows in a row is dark, and it shifts by one
                        // column from row to row and from building to building.
                        fill(cr, (wx + wy + i) % 3 ? hex(0xffe27a) : hex(0x3b3f8f));
                    }
            }
            break;
        }
        case 3: {  // flower meadow
            sky(cr, hex(0xffd1e8), hex(0xfff5e0), 1024, 768);
            hill(cr, 480.0, 30.0, 1.0, hex(0x9be58f), 1024, 768);
            hill(cr, 560.0, 24.0, 3.0, hex(0x6fcf6a), 1024, 768);
            const Rgb petals[] = {hex(0xff6fae), hex(0xffd54f), hex(0xb388ff), hex(0xffffff)};
            for (int i = 0; i < 30; ++i)
                flower(cr, (i * 137) % 1024, 600.0 + (i * 61) % 160, 18.0 + i % 3 * 5.0, petals[i % 4], 0.15);
            butterfly(cr, 200.0, 250.0, 30.0, hex(0xff8ac0), 1.0);
            butterfly(cr, 820.0, 300.0, 24.0, hex(0x7fd4ff), 0.7);
            break;
        }
        case 4: {  // stage
            sky(cr, hex(0x5a1446), hex(0x2a0a24), 1024, 768);
            for (int i = 0; i < 3; ++i) {
                double x = 200.0 + i * 312.0;
                cairo_move_to(cr, x, 0.0);
                cairo_line_to(cr, x - 160.0, 768.0);
                cairo_line_to(cr, x + 160.0, 768.0);
                cairo_close_path(cr);
                // Low opacity lets the background show through the light beams. Curtains and floor
                // are painted later and cut off the beams' outer and lower parts.
                fill(cr, hex(0xfff3b0), 0.18);
            }
            for (double side : {0.0, 1.0}) {
                // Side is 0 or 1 here, a multiplier for the left edge: 0 or 874, and 874 + 150
                // reaches the right border exactly.
                cairo_rectangle(cr, side * 874.0, 0.0, 150.0, 768.0);
                fill(cr, hex(0xd81b60));
                for (int i = 0; i < 5; ++i) {
                    cairo_move_to(cr, side * 874.0 + 15.0 + i * 30.0, 0.0);
                    cairo_line_to(cr, side * 874.0 + 15.0 + i * 30.0, 768.0);
                    stroke(cr, hex(0xa0104a), 6.0);
                }
            }
            cairo_rectangle(cr, 0.0, 640.0, 1024.0, 128.0);
            fill(cr, hex(0x8d5a3b));
            for (int i = 0; i < 16; ++i)
                sparkle(cr, 160.0 + (i * 131) % 700, 40.0 + (i * 71) % 500, 10.0, hex(0xffe27a));
            break;
        }
        default: {  // snow
            sky(cr, hex(0xa9d8ff), hex(0xeef8ff), 1024, 768);
            hill(cr, 520.0, 30.0, 0.5, hex(0xffffff), 1024, 768);
            for (int i = 0; i < 6; ++i) {
                double x = 80.0 + i * 180.0, y = 520.0;
                cairo_move_to(cr, x, y - 160.0);
                cairo_line_to(cr, x - 60.0, y);
                cairo_line_to(cr, x + 60.0, y);
                cairo_close_path(cr);
                fill(cr, hex(0x3a9c5a));
                cairo_move_to(cr, x, y - 160.0);
                // The snow cap is slightly wider than the tree at that height, 25 px against about
                // 24.4 on each side, so no green shows along its edges.
                cairo_line_to(cr, x - 25.0, y - 95.0);
                cairo_line_to(cr, x + 25.0, y - 95.0);
                cairo_close_path(cr);
                fill(cr, kWhite);
            }
            for (int i = 0; i < 60; ++i) {
                circle(cr, (i * 157) % 1024, (i * 97) % 768, 3.0 + i % 3 * 2.0);
                fill(cr, kWhite, 0.9);
            }
            break;
        }
    }
}

}  // namespace assets
