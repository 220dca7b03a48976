/*
 * Builds three particle effects as property-list text and draws the small textures they use. Each
 * effect function fills an Emitter with its motion keys, appends the colour keys through
 * addColours() and names its texture; plist() then turns the result into XML. Nothing is built at
 * registration: addParticleRecipes() only stores callables, and the text or picture is made when a
 * recipe is run. Effects and textures are tied together only by file name, so a texture must be
 * renamed in both places.
 */
#include "Particles.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>
#include <vector>

#include "Paint.h"
#include "Recipes.h"

namespace assets {

namespace {

// One emitter: the numeric keys of the format, in the order they are written, and the texture.
struct Emitter {
    // The keys are bare pointers and are not copied, so they must be string literals or other
    // static text. A vector rather than a map keeps the order of insertion.
    std::vector<std::pair<const char*, double>> numbers;
    std::string texture;
};

// The texture name goes into the XML as it is, without escaping, so it must not contain characters
// such as & or <.
std::string plist(const Emitter& emitter) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    // Holds one key with its value. The longest key used here has 26 characters, which leaves
    // ample room; snprintf would cut a longer entry short rather than overrun the buffer.
    char line[160];
    for (const auto& [key, value] : emitter.numbers) {
        // Whole values are written as integers and the others as reals with four decimals: 160
        // becomes 160, -1 becomes -1 and 0.35 becomes 0.3500. The limit of 1e9 keeps what is
        // written as an integer within 32 bits.
        bool whole = value == std::floor(value) && std::fabs(value) < 1e9;
        if (whole)
            std::snprintf(line, sizeof line, "\t<key>%s</key>\n\t<integer>%.0f</integer>\n", key, value);
        else
            std::snprintf(line, sizeof line, "\t<key>%s</key>\n\t<real>%.4f</real>\n", key, value);
        text += line;
    }
    text += "\t<key>textureFileName</key>\n\t<string>" + emitter.texture + "</string>\n";
    text += "</dict>\n</plist>\n";
    return text;
}

// Start and finish colours (each red, green, blue, alpha) with their variances.
void addColours(Emitter& e, const double start[4], const double startVar[4], const double finish[4],
                const double finishVar[4]) {
    // Row s names the four keys of the array sets[s], so both must keep the same order: s = 1, c =
    // 2 writes startVar[2] under startColorVarianceBlue. The table is static because the emitter
    // keeps pointers to the names after this function returns.
    static const char* names[4][4] = {
        {"startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha"},
        {"startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue",
         "startColorVarianceAlpha"},
        {"finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha"},
        {"finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue",
         "finishColorVarianceAlpha"},
    };
    const double* sets[4] = {start, startVar, finish, finishVar};
    for (int s = 0; s < 4; ++s)
        for (int c = 0; c < 4; ++c) e.numbers.push_back({names[s][c], sets[s][c]});
}

// A sparkle burst of stars that ends by itself.
Emitter starBurst() {
    Emitter e;
    // This assignment replaces the whole list, so it must come before addColours(), which appends
    // to it. Emission stops after 0.35 seconds and a star lives at most 0.9 + 0.3 seconds, so the
    // burst is over after about 1.55 seconds. The angle variance of 180 either way sends stars in
    // all directions.
    e.numbers = {{"emitterType", 0},
                 {"duration", 0.35},
                 {"maxParticles", 40},
                 {"particleLifespan", 0.9},
                 {"particleLifespanVariance", 0.3},
                 {"angle", 90},
                 {"angleVariance", 180},
                 {"speed", 160},
                 {"speedVariance", 60},
                 {"gravityx", 0},
                 {"gravityy", -120},
                 {"radialAcceleration", 0},
                 {"radialAccelVariance", 0},
                 {"tangentialAcceleration", 0},
                 {"tangentialAccelVariance", 0},
                 {"sourcePositionVariancex", 40},
                 {"sourcePositionVariancey", 60},
                 {"startParticleSize", 30},
                 {"startParticleSizeVariance", 12},
                 {"finishParticleSize", 8},
                 {"FinishParticleSizeVariance", 4},
                 {"rotationStart", 0},
                 {"rotationStartVariance", 180},
                 {"rotationEnd", 360},
                 {"rotationEndVariance", 90},
                 {"blendFuncSource", 770},
                 {"blendFuncDestination", 1}};
    // Yellow turns to pink while alpha falls to 0, so stars fade out instead of vanishing
    // suddenly. The variances stay within 0..1: green starts at 0.92 with 0.08 either way, which
    // reaches exactly 1.0.
    const double start[4] = {1.0, 0.92, 0.45, 1.0}, startVar[4] = {0.0, 0.08, 0.4, 0.0};
    const double finish[4] = {1.0, 0.55, 0.85, 0.0}, finishVar[4] = {0.0, 0.2, 0.15, 0.0};
    addColours(e, start, startVar, finish, finishVar);
    e.texture = "particle_star.png";
    return e;
}

// A continuous spray falling downwards.
Emitter showerSpray() {
    Emitter e;
    // Gravity pulls the same way as the 270 degree launch, so drops speed up as they fall: at the
    // mean speed and lifespan one travels 320 * 0.6 + 400 * 0.6 * 0.6 / 2 = 264 units. All
    // rotation values are 0 to keep the drop texture upright, with its tip at the top.
    e.numbers = {{"emitterType", 0},
                 {"duration", -1},
                 {"maxParticles", 120},
                 {"particleLifespan", 0.6},
                 {"particleLifespanVariance", 0.15},
                 {"angle", 270},
                 {"angleVariance", 14},
                 {"speed", 320},
                 {"speedVariance", 60},
                 {"gravityx", 0},
                 {"gravityy", -400},
                 {"radialAcceleration", 0},
                 {"radialAccelVariance", 0},
                 {"tangentialAcceleration", 0},
                 {"tangentialAccelVariance", 0},
                 {"sourcePositionVariancex", 28},
                 {"sourcePositionVariancey", 4},
                 {"startParticleSize", 16},
                 {"startParticleSizeVariance", 6},
                 {"finishParticleSize", 10},
                 {"FinishParticleSizeVariance", 4},
                 {"rotationStart", 0},
                 {"rotationStartVariance", 0},
                 {"rotationEnd", 0},
                 {"rotationEndVariance", 0},
                 {"blendFuncSource", 770},
                 {"blendFuncDestination", 771}};
    const double start[4] = {0.75, 0.9, 1.0, 0.95}, startVar[4] = {0.05, 0.05, 0.0, 0.05};
    const double finish[4] = {0.6, 0.82, 1.0, 0.35}, finishVar[4] = {0.0, 0.0, 0.0, 0.1};
    addColours(e, start, startVar, finish, finishVar);
    e.texture = "particle_drop.png";
    return e;
}

// A continuous soft puff of steam rising.
Emitter steamPuff() {
    Emitter e;
    // Each puff grows from about 40 to 110 while its alpha drops to 0, which makes it seem to thin
    // out. The slight upward gravity adds to the rise: about 55 * 1.6 + 18 * 1.6 * 1.6 / 2 = 111
    // units in a mean lifespan.
    e.numbers = {{"emitterType", 0},
                 {"duration", -1},
                 {"maxParticles", 50},
                 {"particleLifespan", 1.6},
                 {"particleLifespanVariance", 0.4},
                 {"angle", 90},
                 {"angleVariance", 22},
                 {"speed", 55},
                 {"speedVariance", 20},
                 {"gravityx", 0},
                 {"gravityy", 18},
                 {"radialAcceleration", 0},
                 {"radialAccelVariance", 0},
                 {"tangentialAcceleration", 0},
                 {"tangentialAccelVariance", 0},
                 {"sourcePositionVariancex", 18},
                 {"sourcePositionVariancey", 6},
                 {"startParticleSize", 40},
                 {"startParticleSizeVariance", 12},
                 {"finishParticleSize", 110},
                 {"FinishParticleSizeVariance", 20},
                 {"rotationStart", 0},
                 {"rotationStartVariance", 180},
                 {"rotationEnd", 90},
                 {"rotationEndVariance", 45},
                 {"blendFuncSource", 770},
                 {"blendFuncDestination", 771}};
    const double start[4] = {1.0, 1.0, 1.0, 0.75}, startVar[4] = {0.0, 0.0, 0.0, 0.1};
    const double finish[4] = {0.95, 0.97, 1.0, 0.0}, finishVar[4] = {0.0, 0.0, 0.0, 0.0};
    addColours(e, start, startVar, finish, finishVar);
    e.texture = "particle_steam.png";
    return e;
}

// Paints the whole surface, which should be a square of side `size`. Both stops share one colour
// and differ only in alpha, so the edge does not darken. Past the last stop cairo repeats it,
// which leaves the corners transparent.
void softDot(cairo_t* cr, double size, Rgb colour) {
    double c = size / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0.0, c, c, c);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, colour.r, colour.g, colour.b, 1.0);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, colour.r, colour.g, colour.b, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(glow);
}

}  // namespace

std::string particlePlist(const std::string& name) {
    if (name == "star_1.plist") return plist(starBurst());
    if (name == "Water_Shwer.plist") return plist(showerSpray());
    if (name == "Smoke.plist") return plist(steamPuff());
    return {};
}

void addParticleRecipes(Registry& registry) {
    // The names must match those tested in particlePlist(), or the recipe would make an empty
    // file. Capturing the bare pointer is enough because it points to a literal.
    for (const char* name : {"star_1.plist", "Water_Shwer.plist", "Smoke.plist"})
        registry.file(name, AssetKind::Particles, [name] { return particlePlist(name); });
    // The textures are white or pale, so the emitters' colours tint them.
    registry.picture("particle_star.png", 32, 32, [](cairo_t* cr) {
        // The first tip points along +y, which is down in a picture, hence the half turn. The
        // outer radius of 15 leaves one pixel free around the centre at 16.
        star(cr, 16.0, 16.0, 15.0, 6.0, 5, kUpInPicture);
        fill(cr, hex(0xffffff));
        circle(cr, 16.0, 17.0, 4.0);
        fill(cr, hex(0xfffbe0));
    });
    registry.picture("particle_drop.png", 16, 24, [](cairo_t* cr) {
        // The outline runs from the tip down the right side to (15, 16), round the bottom through
        // (8, 23) to (1, 16), and back up the left side. The arc must start where the curve ends,
        // or cairo would add a straight line between them.
        cairo_move_to(cr, 8.0, 1.0);
        cairo_curve_to(cr, 12.0, 8.0, 15.0, 12.0, 15.0, 16.0);
        cairo_arc(cr, 8.0, 16.0, 7.0, 0.0, std::numbers::pi);
        cairo_curve_to(cr, 1.0, 12.0, 4.0, 8.0, 8.0, 1.0);
        cairo_close_path(cr);
        fill(cr, hex(0xffffff), 0.9);
    });
    registry.picture("particle_steam.png", 64, 64, [](cairo_t* cr) { softDot(cr, 64.0, hex(0xffffff)); });
}

}  // namespace assets
