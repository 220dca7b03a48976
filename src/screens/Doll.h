#pragma once
// The girl of the dress-up room and the photo studio: a stack of pictures laid exactly over each
// other (eye whites, eye balls, body, eyebrows, lips, blush, earrings, mascara, eye shadow, hair
// and five pieces of clothing), composed once when the screen is created from Char_Select and the
// SELECTED_ integers. No layer has a z of its own or runs an action; the draw order is the order
// of adding.
//
// Two variants of one routine:
// - dress-up room: face layers, then the room's own pictures (`between`), then the clothes from
//   picture 1 with only the dress shown, whatever the wardrobe integers hold, then the hair over
//   the clothes;
// - photo studio: face layers, then the hair, then the clothes from the wardrobe integers with
//   absent accessories left out, over the hair.

#include <functional>
#include <string>

#include "engine/Engine.h"

enum class DollVariant { DressUp, Photo };

// The doll's sprites, owned by the parent they were added to. A layer that was not created (blush,
// earrings and eye shadow never chosen; absent accessories in the photo studio) stays null.
struct DollLayers {
    engine::Sprite* eyeWhitesSprite = nullptr;
    engine::Sprite* eyeBallsSprite = nullptr;
    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* eyebrowsSprite = nullptr;
    engine::Sprite* lipsSprite = nullptr;
    engine::Sprite* blushSprite = nullptr;
    engine::Sprite* earringsSprite = nullptr;
    engine::Sprite* mascaraSprite = nullptr;
    engine::Sprite* eyeShadowSprite = nullptr;
    engine::Sprite* hairSprite = nullptr;
    engine::Sprite* bagSprite = nullptr;
    engine::Sprite* braceletSprite = nullptr;
    engine::Sprite* dressSprite = nullptr;
    engine::Sprite* necklaceSprite = nullptr;
    engine::Sprite* shoesSprite = nullptr;
};

// Makes one layer: a sprite of `picture` named `name`, with the design scale, centred on the design
// point `design`, added with z 0 to the doll's parent. The screen binds this to its sprite helper.
using DollLayerMaker =
    std::function<engine::Sprite*(const std::string& name, const std::string& picture, engine::Vec2 design)>;

// Composes the doll with `makeLayer` in the order of `variant`, calling `between` (may be empty)
// right after the face layers. Reads the shared game state at the moment of the call.
DollLayers composeDoll(DollVariant variant, const DollLayerMaker& makeLayer,
                       const std::function<void()>& between);
