#pragma once
// Small drawing vocabulary on top of cairo for the placeholder pack: colours, shapes, labels and
// PNG encoding. Everything here is deterministic: the same calls give the same pixels.
//
// Two coordinate conventions are used by the pictures:
//   picture space  cairo's own: origin at the top left of the picture, y down, in pixels;
//   design space   the game's 1024 x 768 design frame: origin at the bottom left, y up.
// useDesignSpace() switches a context from the first to the second for a picture that shows the
// rectangle of the design frame centred on a design point.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

inline constexpr int kFrameWidth = 1024;  // design frame, points
inline constexpr int kFrameHeight = 768;

// A colour with components 0..1.
struct Rgb {
    double r = 0.0, g = 0.0, b = 0.0;
};

// 0xRRGGBB to a colour.
Rgb hex(std::uint32_t rrggbb);
// Linear blend: t = 0 gives a, t = 1 gives b.
Rgb mix(Rgb a, Rgb b, double t);
// Towards white (amount 0..1).
Rgb lighter(Rgb c, double amount);
// Towards black (amount 0..1).
Rgb darker(Rgb c, double amount);

// Sets the source colour; alpha 0..1.
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
// Fills the current path in `c`, keeping the path.
void fillKeep(cairo_t* cr, Rgb c, double alpha = 1.0);
// Fills the current path in `c` and clears it.
void fill(cairo_t* cr, Rgb c, double alpha = 1.0);
// Strokes the current path in `c`, `width` in the current user units, round caps and joins.
void stroke(cairo_t* cr, Rgb c, double width, double alpha = 1.0);
// Fills in `inside`, then outlines in `outline` (width in user units); clears the path.
void fillOutlined(cairo_t* cr, Rgb inside, Rgb outline, double width);

// Path builders (they add a closed sub-path and do not draw).
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// A star of `points` tips; the first tip points along +y of the current user space, turned by `turn`
// radians (kUpInPicture makes it point up in picture space).
inline constexpr double kUpInPicture = 3.14159265358979323846;
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5, double turn = 0.0);
// A heart whose point is at the bottom in user space with y growing downwards.
void heart(cairo_t* cr, double cx, double cy, double size);

// A text label centred on (cx, cy) in picture space, DejaVu Sans Bold at `size` pixels, filled in
// `inside` with an outline of `outlineWidth` pixels (0 for none).
void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb inside, Rgb outline,
           double outlineWidth);
// The width in pixels that label() would give `text` at `size`.
double labelWidth(cairo_t* cr, const std::string& text, double size);

// Maps design space onto a picture of w x h pixels that shows the design-frame rectangle centred on
// the design point (x, y): the picture's pixel (0, 0) is the design point (x - w/2, y + h/2).
void useDesignSpace(cairo_t* cr, double x, double y, int w, int h);
// Maps the design-space box (x0, y0)-(x1, y1) into the picture-space rectangle (px, py, pw, ph),
// keeping the aspect and centring it, y flipped so design drawing code can be reused in buttons.
void fitDesignBox(cairo_t* cr, double x0, double y0, double x1, double y1, double px, double py, double pw,
                  double ph);

// Gives fully transparent pixels next to the drawing (up to two pixels out) the colour of their
// drawn neighbours, so a picture drawn scaled shows no dark rim; alpha is left as it is.
// `rgba` is straight-alpha RGBA, w x h.
void bleedEdgeColours(std::vector<unsigned char>& rgba, int w, int h);

// The PNG file bytes of an image surface: always 8-bit RGBA with straight alpha, and no time stamp
// or other metadata, so the same pixels always give the same bytes.
std::string pngBytes(cairo_surface_t* surface);

// Prepares the font machinery once; call before drawing labels from several threads.
void warmUpFonts();
// Releases cairo's and fontconfig's caches (so leak checkers see a clean exit); call last.
void releaseFonts();

}  // namespace assets
