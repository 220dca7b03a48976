// The navigation screens, the settings overlay, the photo studio, the poster and the web icons.

#include <cmath>
#include <numbers>

#include "Figures.h"
#include "Recipes.h"
#include "Scenery.h"

namespace assets {

namespace {

// Registers the pictures for the title, character, map, room and photo screens, the settings
// buttons and the web icons. Small helpers each draw one motif at a given place or size, and the
// registration function at the end combines them in lambdas under a file name and a pixel size.
// Portraits go from a girl's number to a doll look and then through a design-box fit into the
// picture. Helpers that change the transform wrap it in save and restore, so later motifs are not
// shifted.
constexpr double kPi = std::numbers::pi;
const Rgb kWhite = hex(0xffffff);
const Rgb kInk = hex(0x5a2d4a);
const Rgb kPink = hex(0xff5f9e);

// The portrait look of girl g: her own colours, her favourite hair style and dress.
DollLook portraitLook(int g) {
    DollLook look;
    look.girl = g;
    look.ownColours = true;
    // Both tables hold four entries read at g - 1, so g must be 1 to 4; girl 3 gets hair 9 and
    // dress 5. A fifth girl would need a new entry in each.
    const int hair[] = {2, 3, 9, 6};
    const int dress[] = {1, 2, 5, 4};
    look.hair = hair[g - 1];
    look.dress = dress[g - 1];
    look.shoes = g + 2;
    look.bag = g * 2;  // something to hold in the outstretched hand
    look.blush = 1;
    return look;
}

// Maps the design area from (340, 30) to (700, 760) onto a w by h picture and draws the doll in
// design coordinates. The restore drops that mapping again, which the poster relies on when it
// places four portraits in a row.
void portrait(cairo_t* cr, int g, int w, int h) {
    cairo_save(cr);
    fitDesignBox(cr, 340.0, 30.0, 700.0, 760.0, 0.0, 0.0, w, h);
    drawDoll(cr, portraitLook(g));
    cairo_restore(cr);
}

// A round candy button with a white ring.
void roundButton(cairo_t* cr, double size, Rgb colour) {
    // Everything is measured from c, half the size. On a 90 pixel button the disc has radius 41,
    // the white ring lies on its edge, and the dark rim at radius 43.5 reaches 44.75, just inside
    // the picture.
    double c = size / 2.0;
    circle(cr, c, c, c - 4.0);
    cairo_pattern_t* shine = cairo_pattern_create_radial(c * 0.7, c * 0.6, 2.0, c, c, c);
    Rgb light = lighter(colour, 0.45);
    cairo_pattern_add_color_stop_rgb(shine, 0.0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(shine, 1.0, colour.r, colour.g, colour.b);
    cairo_set_source(cr, shine);
    // The path is kept because the white ring strokes the same circle. The pattern can be released
    // straight afterwards, as the context holds its own reference.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shine);
    stroke(cr, kWhite, 5.0);
    circle(cr, c, c, c - 1.5);
    stroke(cr, darker(colour, 0.35), 2.5);
}

// The box and cone run from 0.5s left to 0.05s right of cx, so cx is not the symbol's middle.
// Callers shift it to balance the rest: 46 with sound waves, 42 with the wider cross on the 100
// pixel buttons.
void speaker(cairo_t* cr, double cx, double cy, double s, bool muted) {
    cairo_move_to(cr, cx - s * 0.5, cy - s * 0.18);
    cairo_line_to(cr, cx - s * 0.25, cy - s * 0.18);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.45);
    cairo_line_to(cr, cx - s * 0.25, cy + s * 0.18);
    cairo_line_to(cr, cx - s * 0.5, cy + s * 0.18);
    cairo_close_path(cr);
    fill(cr, kWhite);
    if (muted) {
        cairo_move_to(cr, cx + s * 0.18, cy - s * 0.22);
        cairo_line_to(cr, cx + s * 0.55, cy + s * 0.22);
        cairo_move_to(cr, cx + s * 0.55, cy - s * 0.22);
        cairo_line_to(cr, cx + s * 0.18, cy + s * 0.22);
        stroke(cr, hex(0xe53950), s * 0.12);
    } else {
        for (int i = 1; i <= 2; ++i) {
            cairo_arc(cr, cx + s * 0.05, cy, s * 0.2 * i, -kPi / 4.0, kPi / 4.0);
            stroke(cr, kWhite, s * 0.08);
        }
    }
}

// Builds a cog from 48 points, then cuts the hub out of it. Points go in threes, alternately at
// 0.78r and r, so 16 groups make eight teeth; with r at 28 the gaps lie at about 21.8.
void gear(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 48; ++i) {
        double a = 2.0 * kPi * i / 48.0;
        double rr = (i / 3) % 2 ? r : r * 0.78;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    circle(cr, cx, cy, r * 0.32);
    // The hub circle lies inside the cog in the same path, and the even-odd rule turns it into a
    // hole whichever way the outlines run. The rule stays set on the context, so it goes back to
    // winding for later fills.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill(cr, colour);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void houseIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.5, cy);
    cairo_line_to(cr, cx, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.5, cy);
    cairo_close_path(cr);
    fill(cr, kWhite);
    cairo_rectangle(cr, cx - s * 0.34, cy - s * 0.02, s * 0.68, s * 0.45);
    fill(cr, kWhite);
    cairo_rectangle(cr, cx - s * 0.1, cy + s * 0.15, s * 0.2, s * 0.28);
    fill(cr, hex(0xff8ac0));
}

void mapIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.5, cy - s * 0.35);
    cairo_line_to(cr, cx - s * 0.17, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.17, cy - s * 0.35);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.5, cy + s * 0.35);
    cairo_line_to(cr, cx + s * 0.17, cy + s * 0.45);
    cairo_line_to(cr, cx - s * 0.17, cy + s * 0.35);
    cairo_line_to(cr, cx - s * 0.5, cy + s * 0.45);
    cairo_close_path(cr);
    fill(cr, kWhite);
    circle(cr, cx + s * 0.05, cy - s * 0.05, s * 0.12);
    fill(cr, hex(0xe53950));
}

// The ring runs from -63 to 243 degrees, which leaves a gap of 54 degrees at the top for the
// arrowhead to point into.
void refreshIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_arc(cr, cx, cy, s * 0.32, -kPi * 0.35, kPi * 1.35);
    stroke(cr, kWhite, s * 0.12);
    // Repeats the arc's first angle and radius; keep them equal or the head leaves the ring. At
    // size 56 the start lies about 8 right of and 16 above the centre.
    double a = -kPi * 0.35, x = cx + s * 0.32 * std::cos(a), y = cy + s * 0.32 * std::sin(a);
    cairo_move_to(cr, x - s * 0.16, y - s * 0.1);
    cairo_line_to(cr, x + s * 0.12, y - s * 0.12);
    cairo_line_to(cr, x + s * 0.02, y + s * 0.16);
    cairo_close_path(cr);
    fill(cr, kWhite);
}

void shareIcon(cairo_t* cr, double cx, double cy, double s) {
    // Offsets in units of s. The middle entry is the bend of the connecting line, which is drawn
    // first so that the discs cover its ends and corner.
    const double dots[][2] = {{0.25, -0.28}, {-0.25, 0.0}, {0.25, 0.28}};
    cairo_move_to(cr, cx + dots[0][0] * s, cy + dots[0][1] * s);
    cairo_line_to(cr, cx + dots[1][0] * s, cy + dots[1][1] * s);
    cairo_line_to(cr, cx + dots[2][0] * s, cy + dots[2][1] * s);
    stroke(cr, kWhite, s * 0.08);
    for (auto& d : dots) {
        circle(cr, cx + d[0] * s, cy + d[1] * s, s * 0.13);
        fill(cr, kWhite);
    }
}

// A banner with a label, for titles and name plates.
void banner(cairo_t* cr, int w, int h, const std::string& text, Rgb colour, double size) {
    // The corner radius is half the body's height, which makes the ends full half circles: at h =
    // 60 the body is 52 high with radius 26. The second outline adds a dark edge outside the white
    // one.
    roundedRect(cr, 4.0, 4.0, w - 8.0, h - 8.0, h / 2.0 - 4.0);
    fillOutlined(cr, colour, kWhite, 4.0);
    roundedRect(cr, 1.5, 1.5, w - 3.0, h - 3.0, h / 2.0 - 1.5);
    stroke(cr, darker(colour, 0.4), 2.5);
    label(cr, text, w / 2.0, h / 2.0, size, kWhite, darker(colour, 0.45), 3.0);
}

// Map animations: a bubbling tub, a sparkling lipstick and a turning dress.
void spaAnimation(cairo_t* cr, int frame) {
    ellipse(cr, 70.0, 70.0, 60.0, 24.0);
    fillOutlined(cr, hex(0xffffff), hex(0x6ec6f0), 4.0);
    roundedRect(cr, 12.0, 70.0, 116.0, 30.0, 12.0);
    fillOutlined(cr, hex(0xffffff), hex(0x6ec6f0), 4.0);
    // The bubbles bob between the two frames: even ones stand at y = 50 then 30, odd ones at 38
    // then 42. The remainder of i + frame cycles the radius through 7, 10 and 13, so sizes change
    // as well.
    for (int i = 0; i < 6; ++i) {
        double x = 25.0 + i * 18.0,
               y = (frame == 1 ? 50.0 : 30.0) - (i % 2 ? 12.0 : 0.0) * (frame == 1 ? 1 : -1);
        circle(cr, x, y, 7.0 + (i + frame) % 3 * 3.0);
        fillOutlined(cr, hex(0xe6f7ff), hex(0x6ec6f0), 2.0);
    }
}

void makeUpAnimation(cairo_t* cr, int frame) {
    // Frames 1 to 4 give -0.18, -0.06, 0.06 and 0.18 radians, an even swing to both sides.
    double tilt = (frame - 2.5) * 0.12;
    cairo_save(cr);
    cairo_translate(cr, 75.0, 85.0);
    cairo_rotate(cr, tilt);
    roundedRect(cr, -18.0, -10.0, 36.0, 60.0, 6.0);
    fillOutlined(cr, hex(0xf2c14e), hex(0xb38a1e), 3.0);
    cairo_move_to(cr, -14.0, -10.0);
    cairo_line_to(cr, -14.0, -40.0);
    cairo_line_to(cr, 14.0, -55.0);
    cairo_line_to(cr, 14.0, -10.0);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xe53950), hex(0x9c1f3a), 3.0);
    cairo_restore(cr);
    // The tilt is undone first, so the sparkles keep to an upright ring. Each frame turns them by
    // 22.5 degrees, and four frames add up to the 90 degrees between neighbours, so the positions
    // line up again when the loop restarts.
    for (int i = 0; i < 4; ++i) {
        double a = 2.0 * kPi * (i + frame * 0.25) / 4.0;
        sparkle(cr, 75.0 + 55.0 * std::cos(a), 70.0 + 55.0 * std::sin(a), i == frame - 1 ? 16.0 : 9.0,
                hex(0xffd54f));
    }
}

void dressAnimation(cairo_t* cr, int frame) {
    cairo_move_to(cr, 65.0, 10.0);
    cairo_line_to(cr, 65.0, 22.0);
    cairo_arc(cr, 65.0, 10.0, 8.0, kPi * 0.5, kPi * 2.0);
    stroke(cr, hex(0x8d8d8d), 3.0);
    cairo_move_to(cr, 25.0, 36.0);
    cairo_line_to(cr, 65.0, 22.0);
    cairo_line_to(cr, 105.0, 36.0);
    stroke(cr, hex(0x8d8d8d), 4.0);
    cairo_save(cr);
    // One turn over twelve frames, 30 degrees a frame. The absolute value gives the back the same
    // width as the front: frame 1 is full width, frame 4 is down to 0.35, frame 7 is full again.
    // The floor of 0.35 keeps the dress from collapsing to a line.
    double squeeze = std::cos(2.0 * kPi * (frame - 1) / 12.0);
    // The shift to x = 65 and back around the scale narrows the dress about the hanger's centre
    // line; without it the dress would slide towards the left edge.
    cairo_translate(cr, 65.0, 0.0);
    cairo_scale(cr, 0.35 + 0.65 * std::fabs(squeeze), 1.0);
    cairo_translate(cr, -65.0, 0.0);
    fitDesignBox(cr, 378.0, 200.0, 646.0, 572.0, 5.0, 30.0, 120.0, 128.0);
    // The frame is passed on as the dress number too, so the animation runs through dresses 1 to
    // 12 while it turns.
    drawDress(cr, frame);
    cairo_restore(cr);
}

}  // namespace

// Each call gives a file name, a width and height in pixels, and the drawing. Many lambdas repeat
// the picture's size as literals, as the portraits and banners do, so a new size has to go into
// both places.
void addScreenRecipes(Registry& r) {
    // Title screen and character selection.
    for (int f = 1; f <= 5; ++f)
        r.picture(numbered("Level_BG_%d.png", f), 1024, 768, [f](cairo_t* cr) { drawGarden(cr, f); });
    r.picture("tree_1.png", 240, 280, [](cairo_t* cr) { cornerCanopy(cr, 240.0, 280.0); });
    r.picture("tree_2.png", 160, 300, [](cairo_t* cr) { treeCrown(cr, 80.0, 110.0, 120.0, false); });
    r.picture("fllower.png", 120, 130, [](cairo_t* cr) {
        flower(cr, 35.0, 128.0, 26.0, hex(0xff6fae), -0.2);
        flower(cr, 85.0, 128.0, 24.0, hex(0xffd54f), 0.2);
        flower(cr, 60.0, 128.0, 30.0, hex(0xb388ff), 0.0);
    });
    r.picture("Main_Title.png", 520, 200, [](cairo_t* cr) {
        roundedRect(cr, 10.0, 20.0, 500.0, 160.0, 60.0);
        fillOutlined(cr, hex(0xffe3f1), kPink, 8.0);
        label(cr, "Lagunella", 260.0, 88.0, 84.0, kPink, kWhite, 6.0);
        label(cr, "Dress Up Party", 260.0, 148.0, 30.0, hex(0x9c5cff), kWhite, 4.0);
        for (int i = 0; i < 5; ++i)
            sparkle(cr, 40.0 + i * 110.0, 22.0 + (i % 2) * 150.0, 14.0, hex(0xffd54f));
    });
    for (int g = 1; g <= 3; ++g)
        r.picture(numbered("Main_Char_%d.png", g), 200, 420, [g](cairo_t* cr) { portrait(cr, g, 200, 420); });
    r.picture("Main_play.png", 200, 120, [](cairo_t* cr) {
        roundedRect(cr, 6.0, 6.0, 188.0, 108.0, 50.0);
        fillOutlined(cr, hex(0x4dd9a0), kWhite, 6.0);
        roundedRect(cr, 2.0, 2.0, 196.0, 116.0, 54.0);
        stroke(cr, hex(0x1f8f62), 3.0);
        label(cr, "Play", 100.0, 60.0, 52.0, kWhite, hex(0x1f8f62), 4.0);
    });
    r.picture("Main_sound.png", 100, 100, [](cairo_t* cr) {
        roundButton(cr, 100.0, hex(0x4fc3f7));
        speaker(cr, 46.0, 50.0, 56.0, false);
    });
    r.picture("Main_mute.png", 100, 100, [](cairo_t* cr) {
        roundButton(cr, 100.0, hex(0x9e9e9e));
        speaker(cr, 42.0, 50.0, 56.0, true);
    });
    r.picture("Main_more.png", 100, 100, [](cairo_t* cr) {
        roundButton(cr, 100.0, hex(0xffa726));
        label(cr, "More", 50.0, 50.0, 24.0, kWhite, hex(0xb36b00), 2.0);
    });
    r.picture("Level_img_1.png", 700, 140, [](cairo_t* cr) {
        ellipse(cr, 350.0, 80.0, 340.0, 50.0);
        fillOutlined(cr, hex(0xffc7e0), kPink, 6.0);
        ellipse(cr, 350.0, 68.0, 320.0, 38.0);
        fill(cr, hex(0xffe3f1));
        for (int i = 0; i < 9; ++i) sparkle(cr, 60.0 + i * 72.0, 70.0 + (i % 2) * 14.0, 9.0, hex(0xffd54f));
    });
    for (int g = 1; g <= 4; ++g) {
        r.picture(numbered("Level_Char_%d.png", g), 200, 420,
                  [g](cairo_t* cr) { portrait(cr, g, 200, 420); });
        const Rgb plates[] = {hex(0xff6fae), hex(0x4fc3f7), hex(0xb388ff), hex(0xffa726)};
        // Copied out so the lambda can hold the colour by value; the array itself ends with this
        // loop pass.
        Rgb plate = plates[g - 1];
        r.picture(numbered("Level_Char_Name_%d.png", g), 190, 60,
                  [g, plate](cairo_t* cr) { banner(cr, 190, 60, girl(g).name, plate, 32.0); });
    }

    // Settings and navigation buttons.
    r.picture("Setting_home.png", 90, 90, [](cairo_t* cr) {
        roundButton(cr, 90.0, hex(0xff8a65));
        houseIcon(cr, 45.0, 44.0, 48.0);
    });
    r.picture("Setting_setting.png", 90, 90, [](cairo_t* cr) {
        roundButton(cr, 90.0, hex(0x9c5cff));
        gear(cr, 45.0, 45.0, 28.0, kWhite);
    });
    r.picture("Setting_sound.png", 90, 90, [](cairo_t* cr) {
        roundButton(cr, 90.0, hex(0x4fc3f7));
        speaker(cr, 42.0, 45.0, 50.0, false);
    });
    r.picture("Setting_mute.png", 90, 90, [](cairo_t* cr) {
        roundButton(cr, 90.0, hex(0x9e9e9e));
        speaker(cr, 38.0, 45.0, 50.0, true);
    });
    r.picture("Setting_menu.png", 90, 90, [](cairo_t* cr) {
        roundButton(cr, 90.0, hex(0x4dd9a0));
        mapIcon(cr, 45.0, 45.0, 48.0);
    });
    r.picture("Setting_ref.png", 90, 90, [](cairo_t* cr) {
        roundButton(cr, 90.0, hex(0xffa726));
        refreshIcon(cr, 45.0, 45.0, 56.0);
    });
    r.picture("Setting_share.png", 80, 80, [](cairo_t* cr) {
        roundButton(cr, 80.0, hex(0x536dfe));
        shareIcon(cr, 40.0, 40.0, 46.0);
    });

    // Panels behind the tab column and the item lists, and the tab and category marks.
    r.picture("panal_2.png", 240, 720, [](cairo_t* cr) {
        roundedRect(cr, 6.0, 6.0, 228.0, 708.0, 34.0);
        fillOutlined(cr, hex(0xffeaf4), kWhite, 8.0);
        roundedRect(cr, 2.0, 2.0, 236.0, 716.0, 38.0);
        stroke(cr, hex(0xff8ac0), 3.0);
        // Hearts alternate between x = 30 and 210 and step down by 86, from 60 to 662, inside the
        // 720 high panel.
        for (int i = 0; i < 8; ++i) {
            heart(cr, 30.0 + (i % 2) * 180.0, 60.0 + i * 86.0, 16.0);
            fill(cr, hex(0xffc7e0));
        }
    });
    r.picture("Panel_1.png", 150, 730, [](cairo_t* cr) {
        roundedRect(cr, 6.0, 6.0, 138.0, 718.0, 34.0);
        fillOutlined(cr, hex(0xe6d6ff), kWhite, 8.0);
        roundedRect(cr, 2.0, 2.0, 146.0, 726.0, 38.0);
        stroke(cr, hex(0x9c5cff), 3.0);
    });
    r.picture("Select_btn_1.png", 110, 110, [](cairo_t* cr) {
        circle(cr, 55.0, 55.0, 50.0);
        fillOutlined(cr, hex(0xfdf7ff), hex(0xc9b5ff), 5.0);
    });
    r.picture("Select_btn_2.png", 110, 110, [](cairo_t* cr) {
        // A halo that is opaque up to radius 30 and fades to nothing at 55, the picture's edge.
        // The disc of radius 46 drawn next hides the bright middle, leaving a soft rim.
        cairo_pattern_t* glow = cairo_pattern_create_radial(55.0, 55.0, 30.0, 55.0, 55.0, 55.0);
        cairo_pattern_add_color_stop_rgba(glow, 0.0, 1.0, 0.85, 0.3, 1.0);
        cairo_pattern_add_color_stop_rgba(glow, 1.0, 1.0, 0.85, 0.3, 0.0);
        circle(cr, 55.0, 55.0, 55.0);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        circle(cr, 55.0, 55.0, 46.0);
        fillOutlined(cr, hex(0xffd1e8), hex(0xf6c344), 6.0);
        for (int i = 0; i < 4; ++i) {
            double a = kPi / 4.0 + i * kPi / 2.0;
            sparkle(cr, 55.0 + 47.0 * std::cos(a), 55.0 + 47.0 * std::sin(a), 7.0, kWhite);
        }
    });

    // The activity map.
    r.picture("Map_BG.png", 1024, 768, [](cairo_t* cr) { drawMap(cr); });
    r.picture("dreesup_Title.png", 200, 60,
              [](cairo_t* cr) { banner(cr, 200, 60, "Dress Up", kPink, 30.0); });
    r.picture("makeup_Title.png", 200, 60,
              [](cairo_t* cr) { banner(cr, 200, 60, "Make Up", hex(0x9c5cff), 30.0); });
    r.picture("spa_Title.png", 150, 60, [](cairo_t* cr) { banner(cr, 150, 60, "Spa", hex(0x26a69a), 32.0); });
    r.picture("photo_Title.png", 180, 60,
              [](cairo_t* cr) { banner(cr, 180, 60, "Photo", hex(0xffa726), 32.0); });
    for (int f = 1; f <= 2; ++f)
        r.picture(numbered("Spa_anim_%d.png", f), 140, 110, [f](cairo_t* cr) { spaAnimation(cr, f); });
    for (int f = 1; f <= 4; ++f)
        r.picture(numbered("MakeUp_Anim_%d.png", f), 150, 150, [f](cairo_t* cr) { makeUpAnimation(cr, f); });
    for (int f = 1; f <= 12; ++f)
        r.picture(numbered("Dress_Anim_%d.png", f), 130, 160, [f](cairo_t* cr) { dressAnimation(cr, f); });

    // Rooms.
    r.picture("DressUp_BG.png", 1024, 768, [](cairo_t* cr) { drawDressUpRoom(cr); });
    r.picture("MakeUp_BG.png", 1024, 768, [](cairo_t* cr) { drawMakeUpRoom(cr); });
    r.picture("SPA_BG.png", 1024, 768, [](cairo_t* cr) { drawSpaRoom(cr); });

    // Photo studio.
    for (int n = 1; n <= 5; ++n) {
        r.picture(numbered("Photo_BG_%d.png", n), 1024, 768, [n](cairo_t* cr) { drawBackdrop(cr, n); });
        r.picture(numbered("Photo_Small_BG_%d.png", n), 440, 330, [n](cairo_t* cr) {
            roundedRect(cr, 0.0, 0.0, 440.0, 330.0, 18.0);
            fill(cr, kWhite);
            cairo_save(cr);
            roundedRect(cr, 12.0, 12.0, 416.0, 306.0, 10.0);
            // The clip rounds the scene's corners and holds back paint beyond the window. It is
            // set before the scale, as its rectangle is in card pixels; the restore lifts both, so
            // the number is drawn at card size.
            cairo_clip(cr);
            cairo_translate(cr, 12.0, 12.0);
            cairo_scale(cr, 416.0 / 1024.0, 306.0 / 768.0);
            drawBackdrop(cr, n);
            cairo_restore(cr);
            label(cr, std::to_string(n), 400.0, 300.0, 26.0, kWhite, kInk, 3.0);
        });
    }
    r.picture("bg_btn.png", 90, 90, [](cairo_t* cr) {
        roundButton(cr, 90.0, hex(0x26a69a));
        roundedRect(cr, 22.0, 26.0, 46.0, 38.0, 4.0);
        fillOutlined(cr, hex(0x8fd3ff), kWhite, 4.0);
        cairo_move_to(cr, 24.0, 62.0);
        cairo_line_to(cr, 38.0, 44.0);
        cairo_line_to(cr, 48.0, 54.0);
        cairo_line_to(cr, 56.0, 46.0);
        cairo_line_to(cr, 66.0, 62.0);
        cairo_close_path(cr);
        fill(cr, hex(0x5cc36a));
    });
    r.picture("bg_black.png", 1024, 768, [](cairo_t* cr) {
        cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.62);
        cairo_paint(cr);
    });
    r.picture("poster.png", 1024, 768, [](cairo_t* cr) {
        drawBackdrop(cr, 3);
        // Portraits start at x = 40, 280, 520 and 760 and are 230 wide, leaving gaps of 10; the
        // last ends at 990 of 1024. The title plate ends above their top edge at 250.
        for (int g = 1; g <= 4; ++g) {
            cairo_save(cr);
            cairo_translate(cr, 40.0 + (g - 1) * 240.0, 250.0);
            portrait(cr, g, 230, 480);
            cairo_restore(cr);
        }
        roundedRect(cr, 212.0, 30.0, 600.0, 170.0, 60.0);
        fillOutlined(cr, hex(0xffe3f1), kPink, 8.0);
        label(cr, "Lagunella", 512.0, 100.0, 90.0, kPink, kWhite, 6.0);
        label(cr, "Dress up, make up and shine!", 512.0, 165.0, 30.0, hex(0x9c5cff), kWhite, 4.0);
    });

    // Web page icons: the motif stays inside the central 80 % (safe for maskable icons).
    auto icon = [](cairo_t* cr, double size) {
        // The background fills the square to its edges, since a maskable icon may be cropped to
        // another shape. At 192 the disc has radius 73 and its ring ends near 76, just inside the
        // central area's 76.8.
        cairo_rectangle(cr, 0.0, 0.0, size, size);
        fill(cr, hex(0xffe3f1));
        double c = size / 2.0;
        circle(cr, c, c, size * 0.38);
        fillOutlined(cr, kPink, kWhite, size * 0.03);
        cairo_save(cr);
        cairo_translate(cr, c, c + size * 0.02);
        // From here one unit is a hundredth of the icon's size, so the heart's 34 suits both
        // sizes.
        cairo_scale(cr, size / 100.0, size / 100.0);
        heart(cr, 0.0, 0.0, 34.0);
        fill(cr, kWhite);
        cairo_restore(cr);
        sparkle(cr, c + size * 0.2, c - size * 0.2, size * 0.07, hex(0xffd54f));
    };
    r.picture("icon-192.png", 192, 192, [icon](cairo_t* cr) { icon(cr, 192.0); });
    r.picture("icon-512.png", 512, 512, [icon](cairo_t* cr) { icon(cr, 512.0); });
    // Drawn apart from the shared helper: at 32 pixels it has no square background, ring or
    // sparkle, and its corners stay transparent.
    r.picture("favicon.png", 32, 32, [](cairo_t* cr) {
        circle(cr, 16.0, 16.0, 15.0);
        fill(cr, kPink);
        heart(cr, 16.0, 17.0, 16.0);
        fill(cr, kWhite);
    });
}

}  // namespace assets
