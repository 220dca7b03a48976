#pragma once
// The girl and her things, drawn in design space (origin bottom left, y up, design points). Each
// function draws one layer of a composition at its place in the 1024 x 768 design frame; the pack
// cuts every layer's picture from that frame around the layer's design point, so the layers line
// up when the game centres them on their points. The same functions, scaled, draw the buttons.

#include "Palette.h"

namespace assets {

// The ellipse of a head, design space.
struct Head {
    double cx, cy, rx, ry;
};

// The dress-up and photo doll: a full-length girl.
inline constexpr Head kDollHead{548.0, 634.0, 56.0, 60.0};

// The body in the girl's skin, with simple white underwear, ears and nose; the eyes are cut out,
// because the eye whites and eye balls lie under the body.
void drawDollBody(cairo_t* cr, const Girl& who);
// The face layers, each at its place on the doll's head.
void drawDollEyeWhites(cairo_t* cr);
void drawDollEyeBalls(cairo_t* cr, Rgb iris);
void drawDollBrows(cairo_t* cr, Rgb colour);
void drawDollLips(cairo_t* cr, Rgb colour);
void drawDollBlush(cairo_t* cr, Rgb colour);
// The upper lash line; `thick` for mascara, thin for the bare eye.
void drawDollLashes(cairo_t* cr, Rgb colour, bool thick);
void drawDollEyeshadow(cairo_t* cr, Rgb colour);
// Earrings 1..10 hanging from the doll's ears.
void drawDollEarrings(cairo_t* cr, int n);
// Clothes and accessories by number.
void drawDress(cairo_t* cr, int n);  // 1..12
void drawBag(cairo_t* cr, int n);    // 1..10
void drawBracelet(cairo_t* cr, int n);
void drawNecklace(cairo_t* cr, int n);
void drawShoes(cairo_t* cr, int n);

// Hair style 1..10 around any head, in `colour`; drawn over the face, so it keeps clear of the
// eyes, brows and ears.
void drawHair(cairo_t* cr, int style, Rgb colour, const Head& head);

// One earring of design 1..10 whose top hangs at (x, y), `size` is its length in design units.
void drawEarring(cairo_t* cr, int n, double x, double y, double size);

// The whole doll as the photo studio would show it, with every choice numbered as the game's shared
// integers number them (0: not chosen; the hair and the dress then fall back to style 3 and dress 1).
struct DollLook {
    int girl = 1, lens = 0, brow = 0, lips = 0, blush = 0, earring = 0, mascara = 0, eyeshadow = 0;
    int hair = 3, bag = 0, bracelet = 0, dress = 1, necklace = 0, shoes = 0;
    bool ownColours = false;  // the girl's own eye and hair colour instead of lens and style colours
};
void drawDoll(cairo_t* cr, const DollLook& look);

}  // namespace assets
