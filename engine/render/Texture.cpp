/*
 * Builds the three kinds of texture and takes them apart, and holds the one device pointer that
 * the destructor and the cache reach through RenderDevice::current(). The factories only record
 * size, name and pixels; none touches the device. Each returns an autoreleased texture, so whoever
 * keeps one must retain it.
 */
#include "engine/render/Texture.h"

#include <utility>

#include "engine/base/AssetPaths.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
RenderDevice* currentDevice = nullptr;
}

RenderDevice* RenderDevice::current() {
    return currentDevice;
}

void RenderDevice::setCurrent(RenderDevice* device) {
    currentDevice = device;
}

Texture* Texture::createPicture(const std::string& name, const std::string& path, int width, int height) {
    Texture* texture = new Texture;
    texture->kind_ = Kind::Picture;
    texture->name_ = name;
    texture->path_ = path;
    texture->pathKnown_ = !path.empty();
    texture->width_ = width;
    texture->height_ = height;
    return autoreleased(texture);
}

// The search runs at most once per texture: a name that resolves to nothing is remembered too, as
// an empty path.
const std::string& Texture::path() const {
    if (!pathKnown_ && kind_ == Kind::Picture) path_ = AssetPaths::resolve(name_);
    pathKnown_ = true;
    return path_;
}

Texture* Texture::createPixels(const std::string& name, int width, int height,
                               std::vector<std::uint8_t> rgba) {
    Texture* texture = new Texture;
    texture->kind_ = Kind::Pixels;
    texture->name_ = name;
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    return autoreleased(texture);
}

Texture* Texture::createTarget(int width, int height) {
    Texture* texture = new Texture;
    texture->kind_ = Kind::Target;
    texture->width_ = width;
    texture->height_ = height;
    return autoreleased(texture);
}

Texture* Texture::createTargetInTexels(int width, int height) {
    Texture* texture = createTarget(width, height);
    texture->ownTexelSize_ = true;
    return texture;
}

// The loader lets go of the texture before its device side goes. The cache comes last:
// noteReleased does nothing if gpuBytes is already 0, and otherwise, as with no device set, takes
// the bytes off the resident sum.
Texture::~Texture() {
    PictureLoader::instance().forget(*this);
    if (RenderDevice* device = RenderDevice::current()) device->releaseTexture(*this);
    TextureCache::instance().noteReleased(*this);
}

}  // namespace engine
