// The make-up room's canvas: an opaque copy of the face lying over the hidden colour layers. A
// rebuild redraws the cover (closing every hole and baking in the other cosmetics that are shown);
// a stamp clears the canvas's alpha under the brush, so that the shown layer below comes through.
// The stamp never writes colour: what a hole shows is decided by the sprites under the canvas.

#include "src/screens/MakeUp_View.h"

#include <vector>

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

void MakeUp_View::rebuildCover(std::initializer_list<const Layers*> cosmetics) {
    if (!canvas) return;
    // Cleared and drawn in one pass over the canvas.
    canvas->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
    // Each drawn with its on-screen place, scale and visibility, so the cover matches the screen.
    for (engine::Node* picture : bareFace()) canvas->visitInto(picture);
    for (int n = 1; n <= kColourCount; ++n) {
        for (const Layers* layers : cosmetics) canvas->visitInto((*layers)[n]);
    }
    canvas->end();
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
