/*
 * Stacks a pack's pictures into one frame to show the doll, the make-up face or the spa face.
 * compositeLayers picks one of three helpers by name, and writeComposite walks the list it returns
 * once, painting each picture over those before it, so the place in the list decides what covers
 * what. Design points count y upwards from the bottom, and are turned into cairo's top-down
 * coordinates just before painting.
 */
#include "Composite.h"

#include <cairo.h>

#include "Paint.h"
#include "Recipes.h"

namespace assets {

namespace {

// The open eye and the eyeball come before the Dressup_Char picture, so they show only where that
// picture is see-through. The hair comes last and covers whatever it overlaps, earrings and
// necklace included.
std::vector<Placement> dollLayers(int g, int n) {
    return {
        {"DressUp_BG.png", 512, 384},
        {"Dressup_open_eye.png", 548, 625},
        {numbered("Use_D_MakeUp_Eyeball_%d.png", n), 549, 630},
        {numbered("Dressup_Char_%d.png", g), 512, 384},
        {numbered("Use_D_MakeUp_Eyebro_%d.png", n), 547, 642},
        {numbered("Use_D_MakeUp_Lips_%d.png", n), 549, 604},
        {numbered("Use_D_MakeUp_Blush_%d.png", n), 546, 612},
        {numbered("Use_D_MakeUp_Earring_%d.png", n), 550, 617},
        {numbered("Use_D_MakeUp_Maskara_%d.png", n), 548, 632},
        {numbered("Use_D_MakeUp_Eyeshadow_%d.png", n), 549, 636},
        {numbered("Use_Bag_%d.png", n), 393, 475},
        {numbered("Use_Breslat_%d.png", n), 636, 416},
        {numbered("Use_Dress_%d.png", n), 511, 386},
        {numbered("Use_Nack_%d.png", n), 551, 569},
        {numbered("Use_Shoes_%d.png", n), 506, 63},
        {numbered("Use_D_MakeUp_Hair_%d.png", n), 512, 384},
    };
}

// The unnumbered lips, brow and mascara come before the MakeUp_Use ones and have nearly the same
// centres, 704, 101 against 703, 102 for the lips, so the chosen item paints over them. Unlike on
// the doll, the eyeball is painted after the Char picture.
std::vector<Placement> makeUpLayers(int g, int n) {
    return {
        {"MakeUp_BG.png", 512, 384},
        {"MakeUp_open_eye.png", 700, 288},
        {numbered("MakeUp_Char_%d.png", g), 512, 384},
        {"MakeUp_lips.png", 704, 101},
        {"MakeUp_eye_brow.png", 700, 367},
        {"MakeUp_maskra.png", 698, 303},
        {numbered("MakeUp_Use_Blush_%d.png", n), 697, 168},
        {numbered("MakeUp_Use_Eyeshadow_%d.png", n), 706, 318},
        {numbered("MakeUp_Use_Eyebrow_%d.png", n), 703, 369},
        {numbered("MakeUp_Use_Maskara_%d.png", n), 700, 303},
        {numbered("MakeUp_Use_Lips_%d.png", n), 703, 102},
        {numbered("MakeUp_Use_Eyeball_%d.png", n), 700, 288},
        {numbered("MakeUp_Use_Earring_%d.png", n), 700, 138},
        {numbered("MakeUp_Use_Hair_%d.png", n), 512, 384},
    };
}

std::vector<Placement> spaLayers(int g, int n) {
    std::vector<Placement> layers = {{"SPA_BG.png", 512, 384}, {numbered("SPA_char_%d.png", g), 512, 384}};
    const char* masks[] = {"orange_mask.png", "pink_mask.png", "purple_mask.png"};
    // Item 2 takes masks[0], the orange one, and item 4 takes masks[2]; the range test keeps the
    // index inside the array. The mask is added before the eyes and the dirt so that they stay
    // visible on it.
    if (n >= 2 && n <= 4) layers.push_back({masks[n - 2], 519, 387});
    std::vector<Placement> face = {
        {"SPA_open_eye.png", 509, 282},
        {"SPA_eye_ball.png", 518, 296},
        {"SPA_derty_face.png", 512, 384},
        {"SPA_maskra.png", 513, 300},
    };
    layers.insert(layers.end(), face.begin(), face.end());
    if (n == 5) layers.push_back({"SPA_close_eye.png", 514, 390});
    std::vector<Placement> rest = {
        {"SPA_eye_brow.png", 511, 364},       {"spa_towel.png", 514, 383},     {"SPA_lips.png", 517, 115},
        {"nose_derty_default.png", 514, 203}, {"SPA_eye_derty.png", 510, 382},
    };
    layers.insert(layers.end(), rest.begin(), rest.end());
    const double drops[][2] = {{417, 428}, {520, 424}, {641, 423}, {380, 198},
                               {519, 257}, {627, 190}, {523, 74}};
    for (auto& d : drops) layers.push_back({"drop1.png", d[0], d[1]});
    // Four of these points, such as 380, 198, are drop points too; there the pimple lies on top
    // because it is added later.
    const double pimples[][2] = {{403, 422}, {645, 129}, {337, 248}, {380, 198}, {519, 257},
                                 {627, 190}, {523, 74},  {683, 241}, {455, 214}, {391, 120}};
    for (auto& p : pimples) layers.push_back({"use_pimple.png", p[0], p[1]});
    const double up[][2] = {{337, 369}, {366, 390}, {552, 360}, {602, 383}, {681, 373}};
    const double down[][2] = {{351, 368}, {393, 371}, {441, 352}, {587, 360}, {643, 369}};
    for (int i = 0; i < 5; ++i) {
        layers.push_back({"eye_brow_hairup.png", up[i][0], up[i][1]});
        layers.push_back({"eye_brow_hairdown.png", down[i][0], down[i][1]});
    }
    return layers;
}

}  // namespace

std::vector<Placement> compositeLayers(const std::string& what, int girlNumber, int item) {
    if (what == "doll") return dollLayers(girlNumber, item);
    if (what == "makeup") return makeUpLayers(girlNumber, item);
    if (what == "spa") return spaLayers(girlNumber, item);
    return {};
}

bool writeComposite(const std::string& packDir, const std::string& what, int girlNumber, int item,
                    const std::string& outPath, std::string& error) {
    std::vector<Placement> layers = compositeLayers(what, girlNumber, item);
    if (layers.empty()) {
        error = "unknown composite \"" + what + "\" (doll, makeup or spa)";
        return false;
    }
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameWidth, kFrameHeight);
    cairo_t* cr = cairo_create(frame);
    bool ok = true;
    for (const Placement& layer : layers) {
        std::string path = packDir + "/" + layer.name;
        // Cairo returns a surface object even when the file cannot be read and keeps the reason in
        // its status, so a failed picture is destroyed as well. The first failure ends the loop,
        // and no PNG is written.
        cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
            error = layer.name + ": cannot read the picture";
            cairo_surface_destroy(picture);
            ok = false;
            break;
        }
        double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
        // Turns the design centre into the picture's top left corner. In a frame 768 high, a 100 x
        // 40 picture at 517, 115 goes to left 517 - 50 = 467 and top 768 - 115 - 20 = 633.
        cairo_set_source_surface(cr, picture, layer.x - w / 2.0, kFrameHeight - layer.y - h / 2.0);
        cairo_paint(cr);
        cairo_surface_destroy(picture);
    }
    cairo_destroy(cr);
    if (ok && cairo_surface_write_to_png(frame, outPath.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = outPath + ": cannot write";
        ok = false;
    }
    cairo_surface_destroy(frame);
    return ok;
}

}  // namespace assets
