/*
 * Lays a manifest's files out as a grid of captioned tiles, ten to a row, and saves it as a PNG.
 * writeContactSheet chooses a tile painter by the file name's ending; the painter draws into the
 * thumbnail area and hands back a short note. That note is both the second caption line and the
 * sign of failure: from its text the caller decides whether to add a red frame, so the wording in
 * the painters and the test must agree.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Checker.h"
#include "Paint.h"

namespace assets {

namespace {

constexpr int kColumns = 10;
constexpr double kTileW = 190.0, kTileH = 170.0;    // one file's tile
constexpr double kThumbW = 176.0, kThumbH = 132.0;  // the picture area in it
constexpr double kHeader = 70.0;

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 12.0 < h; ++j)
        for (int i = 0; i * 12.0 < w; ++i) {
            cairo_rectangle(cr, x + i * 12.0, y + j * 12.0, 12.0, 12.0);
            fill(cr, (i + j) % 2 ? hex(0xe4e4e4) : hex(0xf8f8f8));
        }
    cairo_restore(cr);
}

void caption(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb colour) {
    std::string shown = text;
    // Each pass drops four characters and adds three dots, so the text gets one character shorter
    // until it fits: "abcdefgh" becomes "abcd..." and then "abc...". The size test ends the loop
    // even if the text never fits.
    while (shown.size() > 4 && labelWidth(cr, shown, size) > kTileW - 8.0)
        shown = shown.substr(0, shown.size() - 4) + "...";
    label(cr, shown, cx, cy, size, colour, {}, 0.0);
}

void pictureTile(cairo_t* cr, const std::string& path, double x, double y, std::string& note) {
    checkerboard(cr, x, y, kThumbW, kThumbH);
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        note = "unreadable";
        cairo_surface_destroy(picture);
        return;
    }
    double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    // The smallest factor keeps the whole picture inside the area and enlarges small ones at most
    // twice. A 1024 x 768 picture gets 176 / 1024 = 0.171875 and fills the area exactly; a 40 x 40
    // one stops at 2 and is centred as 80 x 80.
    double k = std::min({kThumbW / w, kThumbH / h, 2.0});
    cairo_save(cr);
    cairo_translate(cr, x + (kThumbW - w * k) / 2.0, y + (kThumbH - h * k) / 2.0);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, picture, 0.0, 0.0);
    // The filter belongs to the source pattern, so it has to be set after the source; a new source
    // would come with the default one.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(picture);
    char size[32];
    std::snprintf(size, sizeof size, "%.0f x %.0f", w, h);
    note = size;
}

void soundTile(cairo_t* cr, const std::string& path, double x, double y, std::string& note) {
    std::vector<float> samples;
    int rate = 44100;
    std::string error;
    cairo_rectangle(cr, x, y, kThumbW, kThumbH);
    fill(cr, hex(0x2a2040));
    if (!decodeMp3(path, samples, rate, error)) {
        note = error;
        return;
    }
    double mid = y + kThumbH / 2.0;
    size_t columns = size_t(kThumbW);
    for (size_t c = 0; c < columns; ++c) {
        // Multiplying before dividing makes one column's end the next one's start, so no sample is
        // skipped or counted twice. 44100 samples over 176 columns give 0 to 250, then 250 to 501.
        // With fewer samples than columns some ranges are empty and their peak stays 0.
        size_t from = samples.size() * c / columns, to = samples.size() * (c + 1) / columns;
        float peak = 0.0f;
        for (size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(samples[i]));
        cairo_move_to(cr, x + c + 0.5, mid - peak * kThumbH * 0.45);
        cairo_line_to(cr, x + c + 0.5, mid + peak * kThumbH * 0.45);
        stroke(cr, hex(0x7fd4ff), 1.0);
    }
    char length[32];
    // The " s" at the end matters: writeContactSheet takes a sound's note without it as a failure.
    std::snprintf(length, sizeof length, "%.2f s", double(samples.size()) / rate);
    note = length;
}

void particleTile(cairo_t* cr, const std::string& packDir, const std::string& path, double x, double y,
                  std::string& note) {
    cairo_rectangle(cr, x, y, kThumbW, kThumbH);
    fill(cr, hex(0x1d2b44));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::string text;
    if (file) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
        std::fclose(file);
    }
    // Reads the text of the element after a key without parsing the XML. The 11 is the length of
    // "<key>" and "</key>" together, so the search for the value's tag starts behind the key. For
    // <key>duration</key><real>2</real> it returns "2", and for a key that is not there "?".
    auto value = [&](const std::string& key) {
        size_t at = text.find("<key>" + key + "</key>");
        if (at == std::string::npos) return std::string("?");
        size_t open = text.find('>', text.find('<', at + key.size() + 11)) + 1;
        return text.substr(open, text.find('<', open) - open);
    };
    std::string texture = value("textureFileName");
    cairo_surface_t* picture = cairo_image_surface_create_from_png((packDir + "/" + texture).c_str());
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
        for (int i = 0; i < 9; ++i) {
            // The remainders scatter nine copies the same way on each run. Copy 3 has 159 % 130 =
            // 29 and 111 % 90 = 21, so it starts at x + 49, y + 35.
            double px = x + 20.0 + (i * 53) % 130, py = y + 14.0 + (i * 37) % 90;
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_scale(cr, 0.8, 0.8);
            cairo_set_source_surface(cr, picture, 0.0, 0.0);
            cairo_paint_with_alpha(cr, 0.85);
            cairo_restore(cr);
        }
    }
    cairo_surface_destroy(picture);
    note = "duration " + value("duration") + ", " + value("maxParticles") + " max";
}

}  // namespace

bool writeContactSheet(const std::vector<ManifestEntry>& manifest, const std::string& packDir,
                       const std::string& outPath, std::string& error) {
    // Rounds up, so 23 files need (23 + 9) / 10 = 3 rows and a height of 70 + 510 + 10 = 590. An
    // empty manifest gives a sheet with just the header.
    int rows = int((manifest.size() + kColumns - 1) / kColumns);
    int width = int(kColumns * kTileW), height = int(kHeader + rows * kTileH + 10.0);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    label(cr, "Lagunella asset pack: " + std::to_string(manifest.size()) + " files in " + packDir,
          width / 2.0, 34.0, 24.0, hex(0x5a2d4a), {}, 0.0);
    for (size_t i = 0; i < manifest.size(); ++i) {
        const std::string& name = manifest[i].name;
        double x = (i % kColumns) * kTileW, y = kHeader + double(i / kColumns) * kTileH;
        double tx = x + (kTileW - kThumbW) / 2.0, ty = y + 4.0;
        std::string path = packDir + "/" + name, note;
        // The length test comes first because size() - 4 would wrap around for a shorter name. The
        // match is case-sensitive, and names with neither ending are treated as pictures.
        bool isSound = name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0;
        bool isParticles = name.size() > 6 && name.compare(name.size() - 6, 6, ".plist") == 0;
        if (isSound)
            soundTile(cr, path, tx, ty, note);
        else if (isParticles)
            particleTile(cr, packDir, path, tx, ty, note);
        else
            pictureTile(cr, path, tx, ty, note);
        bool bad = note == "unreadable" || (isSound && note.find(" s") == std::string::npos);
        if (bad) {
            cairo_rectangle(cr, tx, ty, kThumbW, kThumbH);
            stroke(cr, hex(0xe53950), 4.0);
        }
        caption(cr, name, x + kTileW / 2.0, y + kThumbH + 14.0, 11.0, hex(0x222222));
        caption(cr, note, x + kTileW / 2.0, y + kThumbH + 28.0, 10.0, bad ? hex(0xe53950) : hex(0x777777));
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(sheet, outPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    if (!ok) error = outPath + ": cannot write the contact sheet";
    return ok;
}

}  // namespace assets
