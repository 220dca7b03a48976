#include "engine/render/TextureCache.h"

#include <vector>

#include "engine/base/AssetPaths.h"
#include "engine/base/FileFaults.h"
#include "engine/render/ImageInfo.h"
#include "engine/render/Texture.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::picture(const std::string& name) {
    if (Texture* cached = find(name)) return cached;
    std::string fault;
    int width = 0;
    int height = 0;
    bool readable = readPictureSize(name, width, height, fault);
    // Kept to name the file in later log lines; empty where files do not live in folders.
    std::string path = AssetPaths::resolve(name);
    Texture* texture = nullptr;
    if (readable) {
        texture = Texture::createPicture(name, path, width, height);
    } else {
        // Logged once for the process, even when the placeholder is dropped and asked for again.
        reportFileFault(name, fault);
        texture = Texture::createPicture(name, path, Texture::kPlaceholderSize, Texture::kPlaceholderSize);
        texture->markPlaceholder();
    }
    texture->retain();  // the cache's own reference; the factory's one goes with the pool
    textures_[name] = texture;
    return texture;
}

Texture* TextureCache::pixels(const std::string& key, const std::string& name, int width, int height,
                              const std::vector<std::uint8_t>& rgba) {
    if (Texture* cached = find(key)) return cached;
    Texture* texture = Texture::createPixels(name, width, height, rgba);
    texture->retain();  // the cache's own reference
    textures_[key] = texture;
    return texture;
}

Texture* TextureCache::find(const std::string& name) const {
    auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeUnusedTextures() {
    std::vector<Texture*> unused;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) {
            unused.push_back(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (Texture* texture : unused) texture->release();
}

void TextureCache::removeAll() {
    std::unordered_map<std::string, Texture*> all;
    all.swap(textures_);
    for (auto& entry : all) entry.second->release();
}

}  // namespace engine
