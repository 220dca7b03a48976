/*
 * Provides the cairo drawing tools the pictures are built from, and turns a finished surface into
 * PNG bytes. Shape functions only append to the current path; the paint functions then use it up,
 * except the one that keeps it for a stroke to follow. Two functions map design space, with y up,
 * to pixels, with y down. Encoding goes from premultiplied pixels to straight alpha, spreads edge
 * colours into transparent neighbours, filters each row, compresses the result and wraps it in
 * chunks.
 */
#include "Paint.h"

#include <fontconfig/fontconfig.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace assets {

Rgb hex(std::uint32_t rrggbb) {
    return {((rrggbb >> 16) & 0xff) / 255.0, ((rrggbb >> 8) & 0xff) / 255.0, (rrggbb & 0xff) / 255.0};
}

// t = 0 gives a and t = 1 gives b. Nothing is clamped, so a t outside 0..1 can leave the colour
// range.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighter(Rgb c, double amount) {
    return mix(c, {1.0, 1.0, 1.0}, amount);
}
Rgb darker(Rgb c, double amount) {
    return mix(c, {0.0, 0.0, 0.0}, amount);
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void fillKeep(cairo_t* cr, Rgb c, double alpha) {
    setColour(cr, c, alpha);
    cairo_fill_preserve(cr);
}

void fill(cairo_t* cr, Rgb c, double alpha) {
    setColour(cr, c, alpha);
    cairo_fill(cr);
}

void stroke(cairo_t* cr, Rgb c, double width, double alpha) {
    setColour(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The stroke is centred on the path, so half its width covers the fill and half lies outside the
// shape.
void fillOutlined(cairo_t* cr, Rgb inside, Rgb outline, double width) {
    fillKeep(cr, inside);
    stroke(cr, outline, width);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by 0 would put the cairo context into an error state, and everything drawn after
    // that would be lost.
    if (rx <= 0.0 || ry <= 0.0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cr);
    // Restoring brings back the old scale but keeps the path, so a later stroke has the same width
    // all round instead of being stretched with the ellipse.
    cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    ellipse(cr, cx, cy, r, r);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    const double pi = std::numbers::pi;
    // Limits the radius to half the shorter side so the corners cannot overlap: 100 x 40 with
    // radius 30 gets 20, and its short ends become half circles. cairo draws the straight sides
    // itself, joining each arc to the next.
    double r = std::min({radius, w / 2.0, h / 2.0});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2.0, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, pi / 2.0);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2.0, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 1.5 * pi);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    // Outer and inner corners alternate, so five points make ten corners, 36 degrees apart. With
    // turn 0 the first one points towards larger y, which is up in design space.
    for (int i = 0; i < points * 2; ++i) {
        double angle = std::numbers::pi * i / points + turn;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::sin(angle), cy + r * std::cos(angle));
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
    double s = size / 2.0;
    cairo_new_sub_path(cr);
    // The tip is at cy + s and the notch at cy - 0.45 * s, so the heart is upright where y grows
    // downwards and upside down in design space.
    cairo_move_to(cr, cx, cy + s);
    cairo_curve_to(cr, cx - 1.6 * s, cy - 0.1 * s, cx - 0.9 * s, cy - 1.3 * s, cx, cy - 0.45 * s);
    cairo_curve_to(cr, cx + 0.9 * s, cy - 1.3 * s, cx + 1.6 * s, cy - 0.1 * s, cx, cy + s);
    cairo_close_path(cr);
}

namespace {

void selectFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

}  // namespace

double labelWidth(cairo_t* cr, const std::string& text, double size) {
    cairo_save(cr);
    selectFont(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_restore(cr);
    return extents.x_advance;
}

void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb inside, Rgb outline,
           double outlineWidth) {
    cairo_save(cr);
    selectFont(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    double x = cx - extents.x_advance / 2.0;
    // Centres the font's full line height rather than the ink of these letters, so labels at the
    // same cy share a baseline. With ascent 10 and descent 2 the baseline lies 4 below cy, which
    // assumes y grows downwards.
    double y = cy + (font.ascent - font.descent) / 2.0;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0.0) {
        setColour(cr, outline);
        // Doubled because the fill painted afterwards covers the inner half of the stroke, leaving
        // outlineWidth visible outside the letters.
        cairo_set_line_width(cr, outlineWidth * 2.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    fill(cr, inside);
    cairo_restore(cr);
}

// Puts design point (x, y) at the centre of a w x h picture and flips y. cairo applies the last
// call to a point first: flip, shift by the frame height, then move to the picture. For a 100 x 60
// picture around (700, 300), the point (700, 330) becomes (50, 0), the middle of the top edge.
void useDesignSpace(cairo_t* cr, double x, double y, int w, int h) {
    cairo_translate(cr, -(x - w / 2.0), -(kFrameHeight - y - h / 2.0));
    cairo_translate(cr, 0.0, kFrameHeight);
    cairo_scale(cr, 1.0, -1.0);
}

void fitDesignBox(cairo_t* cr, double x0, double y0, double x1, double y1, double px, double py, double pw,
                  double ph) {
    double bw = x1 - x0, bh = y1 - y0;
    // The smaller ratio keeps the whole box visible and undistorted. A 200 x 100 box in a 50 x 50
    // area gets k = 0.25 and leaves 12.5 free above and below. The box needs a width and height
    // above zero.
    double k = std::min(pw / bw, ph / bh);
    cairo_translate(cr, px + pw / 2.0, py + ph / 2.0);
    cairo_scale(cr, k, -k);
    cairo_translate(cr, -(x0 + bw / 2.0), -(y0 + bh / 2.0));
}

namespace {

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((value >> shift) & 0xff));
}

// The length counts the data alone, while the checksum covers type and data. The type must have at
// least four characters, as exactly four are read.
void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, std::uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    appendBigEndian(out,
                    std::uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// The order of the ties, left, then up, then upLeft, is fixed by PNG; a decoder repeats the same
// choice. For 10, 20 and 12, p is 18, and up is nearest with a distance of 2.
int paeth(int left, int up, int upLeft) {
    int p = left + up - upLeft, pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
    if (pa <= pb && pa <= pc) return left;
    return pb <= pc ? up : upLeft;
}

// Straight-alpha RGBA of the whole picture, top row first.
std::vector<unsigned char> straightRgba(cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        // Each row is found by the stride, which may be larger than the width times 4.
        const std::uint32_t* pixels =
            reinterpret_cast<const std::uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = pixels[x];
            unsigned a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // cairo stores colours multiplied by alpha; this divides it out and rounds to nearest.
            // Alpha 128 with red 64 gives (16320 + 64) / 128 = 128. Alpha 0 is left out because it
            // would divide by zero.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            unsigned char* out = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            out[0] = (unsigned char)(a ? r : 0);
            out[1] = (unsigned char)(a ? g : 0);
            out[2] = (unsigned char)(a ? b : 0);
            out[3] = (unsigned char)a;
        }
    }
    return rgba;
}

}  // namespace

// Ring by ring: transparent pixels stay invisible, but a picture drawn scaled samples them together
// with its edge, and a black there would show as a dark rim.
void bleedEdgeColours(std::vector<unsigned char>& rgba, int w, int h) {
    constexpr int kRings = 2;  // enough for linear filtering at any scale the game uses
    std::vector<unsigned char> coloured(size_t(w) * size_t(h));
    for (size_t i = 0; i < coloured.size(); ++i) coloured[i] = rgba[i * 4 + 3] != 0;
    for (int ring = 0; ring < kRings; ++ring) {
        // New pixels are marked in a copy, so they only spread colour in the next ring. Marked in
        // place, they would smear colour along the scan direction.
        std::vector<unsigned char> next = coloured;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t at = size_t(y) * size_t(w) + size_t(x);
                if (coloured[at]) continue;
                unsigned sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const size_t n = size_t(ny) * size_t(w) + size_t(nx);
                        if (!coloured[n]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += rgba[n * 4 + size_t(c)];
                        ++count;
                    }
                }
                if (count == 0) continue;
                // Only the colour changes, to the rounded mean of the coloured neighbours; alpha
                // stays 0.
                for (int c = 0; c < 3; ++c)
                    rgba[at * 4 + size_t(c)] = (unsigned char)((sum[c] + count / 2) / count);
                next[at] = 1;
            }
        }
        coloured.swap(next);
    }
}

std::string pngBytes(cairo_surface_t* surface) {
    // cairo may still hold back drawing, so it has to finish before the pixels are read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    std::vector<unsigned char> rgba = straightRgba(surface);
    bleedEdgeColours(rgba, w, h);
    // Each row goes behind the filter (of the five PNG filters) that makes it smallest by the usual
    // sum-of-magnitudes guess.
    const size_t rowBytes = size_t(w) * 4;
    // Starts as zeros because PNG filters treat the row above the first one as zeros.
    std::vector<unsigned char> previous(rowBytes, 0), row(rowBytes), filtered((rowBytes + 1) * size_t(h));
    std::vector<unsigned char> candidate(rowBytes), best(rowBytes);
    for (int y = 0; y < h; ++y) {
        std::copy_n(rgba.begin() + std::ptrdiff_t(size_t(y) * rowBytes), rowBytes, row.begin());
        long bestCost = -1;
        unsigned char bestFilter = 0;
        for (unsigned char filter = 0; filter <= 4; ++filter) {
            long cost = 0;
            for (size_t i = 0; i < rowBytes; ++i) {
                int left = i >= 4 ? row[i - 4] : 0, up = previous[i], upLeft = i >= 4 ? previous[i - 4] : 0;
                int predicted = filter == 0   ? 0
                                : filter == 1 ? left
                                : filter == 2 ? up
                                : filter == 3 ? (left + up) / 2
                                              : paeth(left, up, upLeft);
                // The difference wraps modulo 256: 5 - 10 is stored as 251, and the decoder's 251
                // + 10 wraps back to 5. For the cost, 251 counts as a distance of 5 from zero.
                candidate[i] = (unsigned char)(row[i] - predicted);
                cost += candidate[i] < 128 ? candidate[i] : 256 - candidate[i];
            }
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                bestFilter = filter;
                best.swap(candidate);
            }
        }
        unsigned char* target = &filtered[size_t(y) * (rowBytes + 1)];
        target[0] = bestFilter;
        std::copy(best.begin(), best.end(), target + 1);
        // The next row is predicted from these raw bytes, not the filtered ones; the swapped-out
        // buffer is overwritten at the top of the loop.
        previous.swap(row);
    }
    uLongf packedSize = compressBound(uLong(filtered.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, filtered.data(), uLong(filtered.size()),
              6);
    // compress2 has replaced the upper bound in packedSize with the real length.
    packed.resize(packedSize);

    std::string png("\x89PNG\r\n\x1a\n", 8), header;
    appendBigEndian(header, std::uint32_t(w));
    appendBigEndian(header, std::uint32_t(h));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    header +=
        std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", "");
    return png;
}

// Draws a tiny label on a scratch surface, which makes cairo find and load the font.
void warmUpFonts() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(surface);
    label(cr, "Aa", 4.0, 4.0, 6.0, {}, {}, 0.0);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void releaseFonts() {
    // cairo's caches hold fontconfig objects, so they are dropped before fontconfig shuts down. No
    // cairo object may still be in use by then.
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace assets
