/*
 * Renders part of the scene graph off screen and encodes it as a PNG held in memory. takePicture
 * sizes its target with pictureScale, draws, reads the pixels back and encodes them. savePicture
 * is the entry for a request and passes it to a Screen directly under the shown scene.
 */
#include "src/shell/Picture.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/PngEncoder.h"
#include "engine/scene/RenderTexture.h"
#include "src/shell/Screen.h"

namespace shell {

float pictureScale() {
    engine::Director& director = engine::Director::instance();
    engine::Size visible = director.visibleSize();
    engine::GLView* view = director.glView();
    if (!view || visible.width <= 0.0f || visible.height <= 0.0f) return 1.0f;
    // One scale for both axes, so the picture keeps the screen's shape.
    float scale = std::min(float(view->framebufferWidth()) / visible.width,
                           float(view->framebufferHeight()) / visible.height);
    // Written as a negation so that NaN also ends as 1.
    if (!(scale >= 1.0f)) scale = 1.0f;
    float longest = std::max(visible.width, visible.height);
    // A 1024x768 view on an 8192x6144 framebuffer has scale 8, cut here to 4096 / 1024 = 4. A
    // visible side above 4096 brings the result below 1.
    return std::min(scale, float(kMaxPictureSide) / longest);
}

bool takePicture(engine::Node* root, Picture& picture) {
    picture = {};
    engine::Size visible = engine::Director::instance().visibleSize();
    float scale = pictureScale();
    int width = int(std::lround(visible.width * scale));
    int height = int(std::lround(visible.height * scale));
    // A null root takes the same failure path as a target that cannot be made.
    engine::RenderTexture* target = root ? engine::RenderTexture::createInTexels(width, height) : nullptr;
    if (!target) {
        engine::log("picture: cannot make a %d x %d picture", width, height);
        return false;
    }
    target->clear(0.0f, 0.0f, 0.0f, 1.0f);
    target->begin();
    target->visitInto(root, scale);
    target->end();
    std::vector<std::uint8_t> rgba;
    if (!target->readPixels(rgba) || !engine::encodePng(width, height, rgba, picture.png)) {
        engine::log("picture: cannot read back or encode the %d x %d picture", width, height);
        // Drops anything the encoder may have written, so a failed call leaves an empty picture.
        picture = {};
        return false;
    }
    picture.width = width;
    picture.height = height;
    return true;
}

bool savePicture() {
    engine::Scene* scene = engine::Director::instance().shownScene();
    if (!scene) return false;
    for (engine::Node* child : scene->children()) {
        // The first Screen among the children decides the result; later ones are not asked.
        if (auto* screen = dynamic_cast<Screen*>(child)) return screen->savePicture();
    }
    return false;
}

}  // namespace shell
