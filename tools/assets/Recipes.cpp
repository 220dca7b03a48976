/*
 * Maps file names to recipes and turns a recipe into file bytes. The first call of get() lets each
 * part of the pack add its recipes through picture(), layer() or file(); after that the registry
 * is only read. makeAsset() calls `make` for sounds and particles, and otherwise renders the
 * picture and encodes it. Adding a name again replaces the earlier recipe.
 */
#include "Recipes.h"

#include <cstdio>

#include "Paint.h"

namespace assets {

// The language runs this initialiser once even if threads race to it. The functions called in it
// must not call get() themselves, as re-entering it is undefined.
const Registry& Registry::get() {
    static const Registry registry = [] {
        Registry r;
        addDollRecipes(r);
        addFaceRecipes(r);
        addScreenRecipes(r);
        addToolRecipes(r);
        addSoundRecipes(r);
        addParticleRecipes(r);
        return r;
    }();
    return registry;
}

const Recipe* Registry::find(const std::string& name) const {
    auto found = recipes_.find(name);
    return found == recipes_.end() ? nullptr : &found->second;
}

void Registry::picture(const std::string& name, int w, int h, std::function<void(cairo_t*)> draw) {
    Recipe recipe;
    recipe.width = w;
    recipe.height = h;
    recipe.draw = std::move(draw);
    recipes_[name] = std::move(recipe);
}

void Registry::layer(const std::string& name, double x, double y, int w, int h,
                     std::function<void(cairo_t*)> drawFrame) {
    Recipe recipe;
    recipe.width = w;
    recipe.height = h;
    recipe.cut = true;
    recipe.designX = x;
    recipe.designY = y;
    // The composition is kept twice: here for renderFrame(), which shows it uncut, and inside
    // `draw`, which shifts it so that only the w x h cut lands on the surface.
    recipe.drawFrame = drawFrame;
    recipe.draw = [x, y, w, h, drawFrame](cairo_t* cr) {
        useDesignSpace(cr, x, y, w, h);
        drawFrame(cr);
    };
    recipes_[name] = std::move(recipe);
}

void Registry::file(const std::string& name, AssetKind kind, std::function<std::string()> make) {
    Recipe recipe;
    recipe.kind = kind;
    recipe.make = std::move(make);
    recipes_[name] = std::move(recipe);
}

cairo_surface_t* renderPicture(const Recipe& recipe) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, recipe.width, recipe.height);
    cairo_t* cr = cairo_create(surface);
    recipe.draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

// Works only for recipes made by layer(); the others leave `drawFrame` empty, and calling it would
// throw.
cairo_surface_t* renderFrame(const Recipe& recipe) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameWidth, kFrameHeight);
    cairo_t* cr = cairo_create(surface);
    useDesignSpace(cr, kFrameWidth / 2.0, kFrameHeight / 2.0, kFrameWidth, kFrameHeight);
    recipe.drawFrame(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

std::string makeAsset(const Recipe& recipe) {
    if (recipe.kind != AssetKind::Picture) return recipe.make();
    cairo_surface_t* surface = renderPicture(recipe);
    std::string bytes = pngBytes(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

// The pattern must hold exactly one int conversion; a result over 255 characters is cut short.
std::string numbered(const char* pattern, int n) {
    char name[256];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

}  // namespace assets
