/*
 * Shows one picture as a single quad. Both ways of building a sprite end in setTexture, which
 * changes texture, name and content size together; draw then stretches the quad over that size and
 * applies the flips and blend function.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/QuadDraw.h"

namespace engine {

Sprite* Sprite::create(const std::string& pictureName) {
    Sprite* sprite = new Sprite;
    if (!sprite->initWithPicture(pictureName)) {
        sprite->release();
        return nullptr;
    }
    return autoreleased(sprite);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* sprite = new Sprite;
    if (!sprite->initWithTexture(texture)) {
        sprite->release();
        return nullptr;
    }
    return autoreleased(sprite);
}

Sprite::~Sprite() = default;

bool Sprite::initWithPicture(const std::string& pictureName) {
    if (!Node::init()) return false;
    setPicture(pictureName);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!Node::init()) return false;
    setTexture(texture);
    return true;
}

void Sprite::setPicture(const std::string& pictureName) {
    setTexture(TextureCache::instance().picture(pictureName));
    // Must follow setTexture, which overwrites the name with the texture's own, or with an empty
    // one for null. The sprite thus keeps the name it was asked for even when the cache returned
    // no picture.
    pictureName_ = pictureName;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    pictureName_ = texture ? texture->name() : std::string();
    // A null texture shrinks the sprite to Size().
    setContentSize(texture ? texture->contentSize() : Size());
}

void Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
}

void Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
}

void Sprite::draw(Renderer& renderer, const Transform& toWorld, int opacity) {
    drawPictureQuad(renderer, texture_, blend_, toWorld, contentSize(), opacity, flippedX_, flippedY_);
}

void Sprite::collectPictures(std::vector<Texture*>& drawn, std::vector<Texture*>&) const {
    if (texture_) drawn.push_back(texture_);
}

}  // namespace engine
