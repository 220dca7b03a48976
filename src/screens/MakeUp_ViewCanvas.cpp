// The make-up room's canvas: an opaque copy of the face lying over the hidden colour layers. A
// rebuild redraws the cover (closing every hole and baking in the other cosmetics that are shown);
// a stamp clears the canvas's alpha under the brush, so that the shown layer below comes through.
// The stamp never writes colour: what a hole shows is decided by the sprites under the canvas.

#include "src/screens/MakeUp_View.h"

void MakeUp_View::rebuildCover(std::initializer_list<const Layers*> cosmetics) {
    if (!canvas) return;
    // Cleared and drawn in one pass over the canvas.
    canvas->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
    // Each drawn with its on-screen place, scale and visibility, so the cover matches the screen.
    engine::Node* const bareFace[] = {backgroundSprite, eyeWhitesSprite,   faceSprite,
                                      baseLipsSprite,   baseMascaraSprite, baseEyebrowSprite};
    for (engine::Node* picture : bareFace) canvas->visitInto(picture);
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
