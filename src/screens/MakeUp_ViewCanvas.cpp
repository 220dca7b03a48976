// The make-up room's canvas: an opaque copy of the face lying over the hidden colour layers. A
// rebuild redraws the cover (closing every hole and baking in the other cosmetics that are shown);
// a stamp clears the canvas's alpha under the brush, so that the shown layer below comes through.
// The stamp never writes colour: what a hole shows is decided by the sprites under the canvas.
//
// A rebuild redraws only where the cover changes (src/shell/CanvasRedraw.h): the hole its stamps
// opened since the last one (kept by the Renderer, Texture::cover) and the boxes of the layers
// baked in now but not then, or then but not now. Painting one cheek and taking up the next tool
// redraws that cheek, not the screen.

#include "src/screens/MakeUp_View.h"

#include <algorithm>
#include <vector>

#include "src/shell/CanvasRedraw.h"

namespace {

engine::Box boxOf(const engine::Node* node) {
    engine::Rect box = node->parent()
                           ? node->parent()->nodeToWorldTransform().applyToRect(node->boundingBox())
                           : node->boundingBox();
    return {box.minX(), box.minY(), box.maxX(), box.maxY()};
}

}  // namespace

std::array<engine::Node*, 6> MakeUp_View::bareFace() const {
    return {backgroundSprite, eyeWhitesSprite,   faceSprite,
            baseLipsSprite,   baseMascaraSprite, baseEyebrowSprite};
}

void MakeUp_View::paintBareFaceInParts() {
    // The canvas cannot show before the fade's exchange: the bare face of clearTexture goes in one
    // part a frame over the frames before it, so that the tap's frame does not carry it. The same
    // passes in the same order give the same texels: the target made (the driver's allocation,
    // nothing when a spare one is reused), then cleared with the room in one pass, then the face
    // with the eye whites, then the lips, mascara and eyebrows.
    const std::array<engine::Node*, 6> face = bareFace();
    coverKnown_ = true;  // once the parts have run (they run before anything else is drawn in)
    baked_.clear();
    auto drawn = [this](std::initializer_list<engine::Node*> pictures) {
        return [this, pictures = std::vector<engine::Node*>(pictures)] {
            canvas->begin();
            for (engine::Node* picture : pictures) canvas->visitInto(picture);
            canvas->end();
        };
    };
    canvas->paintInParts({[this] { canvas->prepareTarget(); },
                          [this, room = face[0]] {
                              canvas->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
                              canvas->visitInto(room);
                              canvas->end();
                          },
                          drawn({face[1], face[2]}), drawn({face[3], face[4], face[5]})});
}

void MakeUp_View::drawCover(const std::vector<engine::Node*>& baked) {
    // Each drawn with its on-screen place, scale and visibility, so the cover matches the screen.
    for (engine::Node* picture : bareFace()) canvas->visitInto(picture);
    for (engine::Node* layer : baked) canvas->visitInto(layer);
}

void MakeUp_View::rebuildCover(std::initializer_list<const Layers*> cosmetics) {
    if (!canvas) return;
    std::vector<engine::Node*> baked;  // the shown layers, in the order a whole rebuild draws them
    for (int n = 1; n <= kColourCount; ++n) {
        for (const Layers* layers : cosmetics) {
            if ((*layers)[n]->isVisible()) baked.push_back((*layers)[n]);
        }
    }
    canvas->finishParts();  // the bare face painted over the fade, if a part is left
    const engine::TargetCover& cover = canvas->texture()->cover;
    const bool whole = !coverKnown_ || !cover.opaque;
    engine::Box changed = cover.hole;
    for (engine::Node* layer : baked) {
        if (std::find(baked_.begin(), baked_.end(), layer) == baked_.end()) changed.add(boxOf(layer));
    }
    for (engine::Node* layer : baked_) {
        if (std::find(baked.begin(), baked.end(), layer) == baked.end()) changed.add(boxOf(layer));
    }
    baked_ = baked;
    coverKnown_ = true;
    shell::redrawCanvas(*canvas, whole, changed, engine::Color4F{0.0f, 0.0f, 0.0f, 1.0f},
                        [this, &baked] { drawCover(baked); });
}

void MakeUp_View::clearTexture() {
    rebuildCover({});
}

void MakeUp_View::clearTexture_Blush() {
    rebuildCover({&eyeshadowLayers, &eyebrowLayers, &mascaraLayers, &lipsLayers});
}

void MakeUp_View::clearTexture_Eyeshadow() {
    rebuildCover({&blushLayers, &eyebrowLayers, &mascaraLayers, &lipsLayers});
}

void MakeUp_View::clearTexture_Eyebro() {
    rebuildCover({&blushLayers, &eyeshadowLayers, &mascaraLayers, &lipsLayers});
}

// Lipstick keeps its own shown layer: an earlier colour stays, made whole, where the new stroke
// does not reach.
void MakeUp_View::clearTexture_Lips() {
    rebuildCover({&blushLayers, &eyeshadowLayers, &mascaraLayers, &lipsLayers, &eyebrowLayers});
}

void MakeUp_View::clearTexture_Maskara() {
    rebuildCover({&blushLayers, &eyeshadowLayers, &lipsLayers, &eyebrowLayers});
}

void MakeUp_View::drawTexture() {
    if (!canvas || brushStamps.empty()) return;
    // The stamp must follow everything drawn so far.
    engine::Director::instance().renderer().flush();
    canvas->begin();
    // With blend zero/zero and only alpha open, the canvas keeps its colours and its alpha under
    // the brush's rectangle becomes 0.
    canvas->setColorMask(false, false, false, true);
    for (engine::Vec2 centre : brushStamps) {
        brush->setPosition(centre);
        canvas->visitInto(brush);
    }
    canvas->setColorMask(true, true, true, true);
    canvas->end();
}
