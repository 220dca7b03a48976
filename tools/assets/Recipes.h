#pragma once
// The recipe of every file of the placeholder pack, looked up by file name. A picture recipe knows
// its size and how to draw itself; a layer picture is cut from a 1024 x 768 design-frame
// composition around its design point; sounds and particle files make their own bytes.

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assets {

enum class AssetKind { Picture, Sound, Particles };

struct Recipe {
    AssetKind kind = AssetKind::Picture;
    int width = 0, height = 0;                // pictures: size in pixels
    std::function<void(cairo_t*)> draw;       // pictures: draws in picture space on a clear surface
    bool cut = false;                         // a layer cut from a design-frame composition
    double designX = 0.0, designY = 0.0;      // cut layers: the design point the game centres it on
    std::function<void(cairo_t*)> drawFrame;  // cut layers: draws the layer in design space, whole frame
    std::function<std::string()> make;        // sounds and particle files: the file's bytes
};

// All recipes, keyed by file name. Built once, on first use; safe to read from several threads.
class Registry {
  public:
    static const Registry& get();
    // The recipe for `name`, or null if the pack has none.
    const Recipe* find(const std::string& name) const;
    const std::map<std::string, Recipe>& all() const { return recipes_; }

    // Builders used while the registry is filled.
    void picture(const std::string& name, int w, int h, std::function<void(cairo_t*)> draw);
    // A layer of w x h pixels cut around the design point (x, y) from `drawFrame`'s composition.
    void layer(const std::string& name, double x, double y, int w, int h,
               std::function<void(cairo_t*)> drawFrame);
    void file(const std::string& name, AssetKind kind, std::function<std::string()> make);

  private:
    std::map<std::string, Recipe> recipes_;
};

// The file bytes for a recipe (a PNG, an MP3 or a plist).
std::string makeAsset(const Recipe& recipe);
// Draws a picture recipe into a new image surface of its size; the caller destroys it.
cairo_surface_t* renderPicture(const Recipe& recipe);
// Draws a cut layer's whole 1024 x 768 composition (before cutting); the caller destroys it.
cairo_surface_t* renderFrame(const Recipe& recipe);

// printf-style name of a numbered asset: numbered("Use_Dress_%d.png", 5) is "Use_Dress_5.png".
std::string numbered(const char* pattern, int n);

// The parts of the pack, each filling the registry with its recipes.
void addDollRecipes(Registry& registry);
void addFaceRecipes(Registry& registry);
void addScreenRecipes(Registry& registry);
void addToolRecipes(Registry& registry);
void addSoundRecipes(Registry& registry);
void addParticleRecipes(Registry& registry);

}  // namespace assets
