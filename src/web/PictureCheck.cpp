/*
 * Compares the pictures held by the render device with a fresh decode of their files, in two
 * requests. "pictures:load" reads the area table and retains a texture for each listed file that
 * exists; "pictures:compare" checks those textures, logs each difference and lets them go. The
 * list in held() carries the textures from one request to the other, so load must come first.
 */
#include "src/web/PictureCheck.h"

#include <cstring>
#include <vector>

#include "engine/Engine.h"
#include "engine/base/AssetFiles.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/PictureAreaTable.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextureCache.h"

namespace {

std::vector<engine::Texture*>& held() {
    static std::vector<engine::Texture*> pictures;
    return pictures;
}

bool sameArea(const engine::VisibleArea& a, const engine::VisibleArea& b) {
    // The colour counts only when both areas are solid; otherwise its bytes are ignored.
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.opaque == b.opaque &&
           a.solid == b.solid && (!a.solid || std::memcmp(a.colour, b.colour, 4) == 0);
}

// Why `texture` differs from stb's decode of its file; empty if it does not.
std::string differenceOf(engine::Texture& texture) {
    engine::DecodedImage image;
    std::string fault;
    if (!engine::decodePicture(texture.name(), image, fault)) return "stb cannot decode it: " + fault;
    std::vector<std::uint8_t> texels;
    int wide = 0, high = 0;
    engine::RenderDevice* device = engine::RenderDevice::current();
    if (!device || !device->readPicture(texture, texels, wide, high)) return "not on the device";
    if (!texture.visibleAreaKnown || !sameArea(texture.visibleArea, image.visible))
        return "another shown area";
    // A solid picture may be held as a single texel, which is checked against the decoded colour
    // instead of texel by texel.
    if (wide == 1 && high == 1 && image.visible.solid) {
        return std::memcmp(texels.data(), image.visible.colour, 4) == 0 ? "" : "another colour";
    }
    // Also keeps the loop below from reading past the right or bottom edge of the decoded image.
    if (wide != texture.gpuWide || high != texture.gpuHigh || texture.gpuLeft + wide > image.width ||
        texture.gpuTop + high > image.height)
        return "a texture of another size";
    long differing = 0;
    for (int y = 0; y < high; ++y) {
        const std::uint8_t* got = texels.data() + std::size_t(y) * std::size_t(wide) * 4;
        // The texture may hold just a part of the picture, starting at (gpuLeft, gpuTop). In an
        // image 100 wide with left 10 and top 5, row 2 starts at byte (7 * 100 + 10) * 4 = 2840.
        const std::uint8_t* want =
            image.rgba.data() +
            (std::size_t(texture.gpuTop + y) * std::size_t(image.width) + std::size_t(texture.gpuLeft)) * 4;
        // Counts channels, not texels: one texel wrong in red and alpha adds 2.
        for (int i = 0; i < wide * 4; ++i) differing += got[i] != want[i];
    }
    return differing == 0 ? "" : std::to_string(differing) + " texel channels differ";
}

}  // namespace

bool handlePictureCheck(const std::string& request) {
    if (request == "pictures:load") {
        std::vector<std::uint8_t> bytes;
        std::string fault;
        engine::PictureAreaTable table;
        if (!engine::AssetFiles::read(engine::PictureAreaTable::kFileName, bytes, fault) ||
            !table.parse(std::string(bytes.begin(), bytes.end()), fault)) {
            engine::log("pictures:load: %s", fault.c_str());
            return false;
        }
        for (const std::string& name : table.names()) {
            if (!engine::AssetFiles::exists(name)) continue;  // the page's own files (icons, poster)
            engine::Texture* texture = engine::TextureCache::instance().picture(name);
            // The list's own reference, so the texture stays alive until the compare request
            // releases it.
            texture->retain();
            held().push_back(texture);
        }
        return true;
    }
    if (request == "pictures:compare") {
        int differing = 0;
        for (engine::Texture* texture : held()) {
            std::string difference = differenceOf(*texture);
            if (difference.empty()) continue;
            ++differing;
            engine::log("picture differs: %s: %s", texture->name().c_str(), difference.c_str());
        }
        engine::log("pictures compared: %d, differing: %d", int(held().size()), differing);
        for (engine::Texture* texture : held()) texture->release();
        // Must be read before the list is cleared. Comparing with nothing held gives false, so a
        // skipped load cannot pass as a success.
        bool compared = !held().empty();
        held().clear();
        return compared && differing == 0;
    }
    return false;
}
