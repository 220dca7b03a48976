#include "engine/scene/RenderTexture.h"

#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/PictureLookahead.h"
#include "engine/scene/QuadDraw.h"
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

RenderTexture::RenderTexture() {
    setMayCover();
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
    finishParts();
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
    finishParts();
    RenderDevice* device = RenderDevice::current();
    if (!device || !texture_) return false;
    renderer().flush();
    return device->readTarget(*texture_, rgba);
}

void RenderTexture::setColorMask(bool r, bool g, bool b, bool a) {
    renderer().setColorMask(r, g, b, a);
}

// --- what lies below ---

namespace {

// How far the hole reaches beyond the texels stamped: a linear sample of the texture reaches half
// a texel (at most a point) into its neighbours, and the clip is rounded to whole pixels (at most
// half a pixel, which is a point or less).
constexpr float kFilterReach = 1.0f;   // points of the target
constexpr float kClipRounding = 2.0f;  // drawing points

Rect clipOf(const Box& box) {
    return Rect(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
}

}  // namespace

bool RenderTexture::coverOnScreen(const Transform& parentToWorld, int parentOpacity,
                                  ScreenCover& cover) const {
    if (!hidesBelow_ || !isVisible() || !texture_ || !sprite_ || !texture_->cover.opaque) return false;
    // Parts still to paint change the cover when they run, at this texture's own visit.
    if (!parts_.empty()) return false;
    // Exactly what Node::visit would draw: the one sprite, whole, opaque and upright.
    if (children().size() != 1 || !sprite_->isVisible() || !sprite_->children().empty()) return false;
    int opacity = sprite_->opacity() * (this->opacity() * parentOpacity / 255) / 255;
    BlendFunc blend = sprite_->blendFunc();
    if (opacity != 255 || !(blend == BlendFunc::alphaStraight() || blend == BlendFunc::replace()))
        return false;
    Transform toWorld = parentToWorld * nodeToParentTransform();
    Transform spriteToWorld = toWorld * sprite_->nodeToParentTransform();
    if (spriteToWorld.b != 0.0f || spriteToWorld.c != 0.0f) return false;
    cover.covered = pictureQuadBox(spriteToWorld, sprite_->contentSize());
    if (cover.covered.isEmpty()) return false;
    cover.hole = Box{};
    const Box& stamped = texture_->cover.hole;
    if (stamped.isEmpty()) return true;
    // The sprite shows target point (x, y) at its own point (x, y) (it is flipped to do so).
    Box local{stamped.x0 - kFilterReach, stamped.y0 - kFilterReach, stamped.x1 + kFilterReach,
              stamped.y1 + kFilterReach};
    Vec2 a = spriteToWorld.apply({local.x0, local.y0}), b = spriteToWorld.apply({local.x1, local.y1});
    // Whole points, within a point of the cover: the clips that share an edge round it alike.
    Box outer{std::floor(cover.covered.x0) - 1.0f, std::floor(cover.covered.y0) - 1.0f,
              std::ceil(cover.covered.x1) + 1.0f, std::ceil(cover.covered.y1) + 1.0f};
    Box hole{std::floor(std::fmin(a.x, b.x) - kClipRounding), std::floor(std::fmin(a.y, b.y) - kClipRounding),
             std::ceil(std::fmax(a.x, b.x) + kClipRounding), std::ceil(std::fmax(a.y, b.y) + kClipRounding)};
    cover.hole = hole.intersection(outer);
    if (cover.hole.isEmpty()) cover.hole = Box{};
    return true;
}

void RenderTexture::visit(Renderer& renderer, const Transform& parentToWorld, int parentOpacity) {
    if (isVisible()) finishParts();  // never shown half painted
    ScreenCover cover;
    if (!coverOnScreen(parentToWorld, parentOpacity, cover)) {
        Node::visit(renderer, parentToWorld, parentOpacity);
        return;
    }
    Transform toWorld = parentToWorld * nodeToParentTransform();
    Transform spriteToWorld = toWorld * sprite_->nodeToParentTransform();
    auto drawCanvas = [&](BlendFunc blend) {
        drawPictureQuad(renderer, texture_, blend, spriteToWorld, sprite_->contentSize(), 255,
                        sprite_->isFlippedX(), sprite_->isFlippedY());
    };
    // Opaque texels replace what is below, blended or not: outside the hole, without blending.
    if (cover.hole.isEmpty()) {
        drawCanvas(BlendFunc::replace());
        return;
    }
    const Box& h = cover.hole;
    Box outer{std::floor(cover.covered.x0) - 1.0f, std::floor(cover.covered.y0) - 1.0f,
              std::ceil(cover.covered.x1) + 1.0f, std::ceil(cover.covered.y1) + 1.0f};
    // The four bands around the hole and the hole itself share their edges exactly (whole
    // points), so every pixel is drawn once.
    const Box bands[4] = {{outer.x0, outer.y0, h.x0, outer.y1},
                          {h.x1, outer.y0, outer.x1, outer.y1},
                          {h.x0, outer.y0, h.x1, h.y0},
                          {h.x0, h.y1, h.x1, outer.y1}};
    for (const Box& band : bands) {
        if (band.isEmpty()) continue;
        renderer.pushScissor(clipOf(band));
        drawCanvas(BlendFunc::replace());
        renderer.popScissor();
    }
    renderer.pushScissor(clipOf(h));
    drawCanvas(sprite_->blendFunc());
    renderer.popScissor();
}

// --- painting in parts ---

void RenderTexture::paintInParts(std::vector<std::function<void()>> steps) {
    if (steps.empty()) return;
    for (std::function<void()>& step : steps) parts_.push_back(std::move(step));
    // A screen made at a tap queues its steps before this frame's updates: the first waits.
    partsWaitAFrame_ = true;
    loaderWasIdle_ = false;
    scheduleUpdate();
}

void RenderTexture::update(float) {
    if (partsWaitAFrame_) {
        partsWaitAFrame_ = false;
        return;
    }
    bool loaderIdle = PictureLoader::instance().pending() == 0;
    bool mayRun = partMayRunNow(loaderIdle && loaderWasIdle_);
    loaderWasIdle_ = loaderIdle;
    if (mayRun) runNextPart();
}

// Frames that upload pictures already carry that work: a step waits until the loader had nothing
// left at the start of the frame (so not in the frame of its last upload either), unless the fade is held
// at black (those frames draw nothing on the screen) or the steps left only just fit in the frames before the
// fade's exchange (after it they would all run in one frame).
bool RenderTexture::partMayRunNow(bool loaderIdle) const {
    Director& director = Director::instance();
    if (!director.isFading() || director.isHoldingFade() || loaderIdle) return true;
    double untilExchange = Director::kFadeSeconds / 2.0 - director.fadeElapsed();
    double framesLeft = std::floor(untilExchange / director.animationInterval());
    return framesLeft <= double(parts_.size()) + 1.0;
}

void RenderTexture::runNextPart() {
    if (!parts_.empty()) {
        std::function<void()> step = std::move(parts_.front());
        parts_.pop_front();
        RefPtr<RenderTexture> keep(this);  // a step may take this node out of its scene
        runningPart_ = true;
        step();
        runningPart_ = false;
    }
    if (parts_.empty()) unscheduleUpdate();
}

void RenderTexture::finishParts() {
    if (runningPart_) return;
    while (!parts_.empty()) runNextPart();
}

void RenderTexture::prepareTarget() {
    begin();
    end();
}

}  // namespace engine
