#pragma once
// Full-frame pictures in picture space (1024 x 768, y down): the garden, the rooms, the map and the
// photo backdrops.

#include "Paint.h"

namespace assets {

// The title and selection garden, frame 1..5 of its loop (clouds drift, flowers sway, a butterfly flies).
void drawGarden(cairo_t* cr, int frame);
void drawDressUpRoom(cairo_t* cr);
void drawMakeUpRoom(cairo_t* cr);
void drawSpaRoom(cairo_t* cr);
void drawMap(cairo_t* cr);
// Photo backdrop 1..5: beach, city at night, flower meadow, stage, snow.
void drawBackdrop(cairo_t* cr, int n);

// Pieces shared with smaller pictures.
void cloud(cairo_t* cr, double x, double y, double size);
void flower(cairo_t* cr, double x, double y, double size, Rgb petals, double sway);
void butterfly(cairo_t* cr, double x, double y, double size, Rgb wings, double flap);
void treeCrown(cairo_t* cr, double x, double y, double size, bool blossoms);
// Leafy branches hanging from the top left corner of a w x h picture.
void cornerCanopy(cairo_t* cr, double w, double h);
void sparkle(cairo_t* cr, double x, double y, double size, Rgb colour);
// A vertical sky gradient over the whole picture from `top` to `bottom`, height `h`.
void sky(cairo_t* cr, Rgb top, Rgb bottom, double w, double h);

}  // namespace assets
