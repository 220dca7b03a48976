#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/PictureLookahead.h"
#include "engine/scene/Sprite.h"

namespace engine {

RenderTexture* RenderTexture::create(int pixelsWide, int pixelsHigh) {
    auto* canvas = new RenderTexture;
    if (!canvas->initWithSize(pixelsWide, pixelsHigh)) {
        canvas->release();
        return nullptr;
    }
    return autoreleased(canvas);
}

RenderTexture* RenderTexture::createInTexels(int texelsWide, int texelsHigh) {
    auto* canvas = new RenderTexture;
    if (!canvas->initWithSize(texelsWide, texelsHigh, true)) {
        canvas->release();
        return nullptr;
    }
    return autoreleased(canvas);
}

bool RenderTexture::initWithSize(int pixelsWide, int pixelsHigh, bool inTexels) {
    if (pixelsWide < 1 || pixelsHigh < 1) {
        log("render texture %dx%d: a side is below one pixel", pixelsWide, pixelsHigh);
        return false;
    }
    if (!Node::init()) return false;
    texture_ = inTexels ? Texture::createTargetInTexels(pixelsWide, pixelsHigh)
                        : Texture::createTarget(pixelsWide, pixelsHigh);
    sprite_ = Sprite::createWithTexture(texture_);
    if (!sprite_) return false;
    sprite_->setFlippedY(true);
    Size size = texture_->contentSize();
    setContentSize(size);
    sprite_->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(sprite_);
    return true;
}

RenderTexture::~RenderTexture() = default;

Renderer& RenderTexture::renderer() {
    Director& director = Director::instance();
    // A target drawn while launching (a first screen that paints its canvas as it is made) needs
    // the device now: a view that put its context off until after launching makes it here.
    if (!director.renderer().device() && director.glView()) director.glView()->makeContext();
    return director.renderer();
}

int RenderTexture::pixelsWide() const {
    return texture_ ? texture_->pixelsWide() : 0;
}

int RenderTexture::pixelsHigh() const {
    return texture_ ? texture_->pixelsHigh() : 0;
}

void RenderTexture::setBlendFunc(BlendFunc blend) {
    sprite_->setBlendFunc(blend);
}

BlendFunc RenderTexture::blendFunc() const {
    return sprite_->blendFunc();
}

void RenderTexture::begin() {
    renderer().beginTarget(texture_);
}

void RenderTexture::end() {
    renderer().endTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    // A clear fills every channel, whatever mask the game left open.
    renderer().setColorMask(true, true, true, true);
    renderer().clear(Color4F{r, g, b, a});
}

void RenderTexture::visitInto(Node* node) {
    visitInto(node, 1.0f);
}

void RenderTexture::visitInto(Node* node, float scale) {
    if (!node) return;
    // Drawn when the target ends: its pictures decode side by side on the workers meanwhile.
    PictureLookahead::instance().wantAllNow(node);
    Transform parentToWorld = node->parent() ? node->parent()->nodeToWorldTransform() : Transform::identity();
    Transform toTexels{scale, 0.0f, 0.0f, scale, 0.0f, 0.0f};
    node->visit(renderer(), toTexels * parentToWorld, 255);
}

bool RenderTexture::readPixels(std::vector<std::uint8_t>& rgba) {
    RenderDevice* device = RenderDevice::current();
    if (!device || !texture_) return false;
    renderer().flush();
    return device->readTarget(*texture_, rgba);
}

void RenderTexture::setColorMask(bool r, bool g, bool b, bool a) {
    renderer().setColorMask(r, g, b, a);
}

}  // namespace engine
