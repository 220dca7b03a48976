/*
 * Maps names to textures, owning one reference per entry, and keeps the sum of bytes that pictures
 * occupy on the device. A miss in picture() sizes the picture, stores it and requests its pixels
 * from the PictureLoader; noteUploaded and noteReleased then move gpuBytes and residentBytes
 * together, and trim() works from that sum. A reference count of 1 marks an entry nobody else
 * holds, which decides what may be evicted or dropped and what is not reloaded after a lost
 * device.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/base/FileFaults.h"
#include "engine/render/ImageInfo.h"
#include "engine/render/PictureHeaderTable.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Only the cache's own reference is left: no sprite, button or particle system holds it.
bool onlyCached(const Texture& texture) {
    // A new texture also carries its factory's reference until the pool drains, so it does not
    // count as unused straight after it is made.
    return texture.referenceCount() == 1;
}
}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::picture(const std::string& name) {
    if (Texture* cached = find(name)) {
        // A placeholder counts as a hit although it has no bytes on the device, because requesting
        // its pixels again would be pointless.
        if (cached->gpuBytes > 0 || PictureLoader::instance().isLoading(*cached) || cached->isPlaceholder()) {
            ++stats_.hits;
        } else {
            PictureLoader::instance().request(*cached);  // evicted or never drawn: load it ahead again
        }
        return cached;
    }
    std::string fault;
    int width = 0;
    int height = 0;
    auto start = std::chrono::steady_clock::now();
    PictureHeader header;
    bool readable = true;
    if (PictureHeaderTable::instance().find(name, header)) {
        width = header.width;
        height = header.height;
        ++stats_.headersReadAhead;
    } else {
        // On failure `fault` receives the reason for the log line, and the sizes read are ignored
        // in favour of the placeholder's.
        readable = readPictureSize(name, width, height, fault);
        ++stats_.headerReads;
    }
    // The file is looked up again only for a log line that names it (Texture::path), so that a
    // screen's tap reads each of its new pictures' headers once and looks for nothing more.
    const std::string path;
    stats_.headerSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    if (readable) PictureLoader::instance().request(*texture);
    return texture;
}

Texture* TextureCache::pixels(const std::string& key, const std::string& name, int width, int height,
                              const std::vector<std::uint8_t>& rgba) {
    // The first texture under a key wins: a later call's size and pixels are ignored, so changed
    // content needs a new key. Keys share one map with picture names, so the two must not collide.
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
    // Entries leave the map before any release, because a release can run ~Texture, which calls
    // back into this cache; the map then never holds a dead pointer.
    std::vector<Texture*> unused;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (onlyCached(*it->second)) {
            unused.push_back(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (Texture* texture : unused) texture->release();
}

void TextureCache::removeAll() {
    PictureLoader::instance().cancelAll();
    std::unordered_map<std::string, Texture*> all;
    // The map is emptied before the releases for the same reason. A texture still held elsewhere
    // lives on, but the next picture() for its name makes a second one.
    all.swap(textures_);
    for (auto& entry : all) entry.second->release();
}

std::vector<Texture*> TextureCache::evictable() const {
    std::vector<Texture*> candidates;
    for (const auto& entry : textures_) {
        Texture* texture = entry.second;
        if (texture->gpuBytes > 0 && onlyCached(*texture)) candidates.push_back(texture);
    }
    // Least recently drawn first; the name breaks ties so that the order never depends on hashing.
    std::sort(candidates.begin(), candidates.end(), [](const Texture* a, const Texture* b) {
        return a->lastDrawn != b->lastDrawn ? a->lastDrawn < b->lastDrawn : a->name() < b->name();
    });
    return candidates;
}

void TextureCache::trim() {
    if (stats_.residentBytes <= budgetBytes_) return;
    RenderDevice* device = RenderDevice::current();
    if (!device) return;
    // The sum is checked again before each picture, so no more go than needed; it falls when a
    // release is reported through noteReleased. With a budget of 160 MB, 170 resident and
    // candidates of 6, 8 and 5 MB, the first two go and 156 remain. If held pictures alone exceed
    // the budget, it stays exceeded.
    for (Texture* texture : evictable()) {
        if (stats_.residentBytes <= budgetBytes_) break;
        device->releaseTexture(*texture);
        ++stats_.evictions;
    }
}

void TextureCache::unload(Texture& texture) {
    RenderDevice* device = RenderDevice::current();
    if (!device || texture.kind() != Texture::Kind::Picture || texture.gpuBytes == 0) return;
    if (PictureLoader::instance().isLoading(texture)) return;
    device->releaseTexture(texture);
    ++stats_.unloads;
    // Requested only after the release, once the picture is no longer resident.
    PictureLoader::instance().request(texture);
}

void TextureCache::resetStats() {
    // This is a running level, not a count: zeroing it would make later releases subtract bytes
    // that were never added.
    std::size_t resident = stats_.residentBytes;
    stats_ = TextureCacheStats();
    stats_.residentBytes = resident;
}

void TextureCache::noteDecoded(std::size_t bytes, double mainThreadSeconds) {
    ++stats_.decodes;
    stats_.decodedBytes += bytes;
    stats_.mainThreadLoadingSeconds += mainThreadSeconds;
}

void TextureCache::noteUploaded(Texture& texture, std::size_t bytes, double mainThreadSeconds) {
    // A second upload replaces the first in the sum: a picture going from 4 MB to 1 MB lowers it
    // by 3.
    if (texture.gpuBytes > 0) stats_.residentBytes -= texture.gpuBytes;
    texture.gpuBytes = bytes;
    stats_.residentBytes += bytes;
    ++stats_.uploads;
    stats_.uploadedBytes += bytes;
    stats_.mainThreadLoadingSeconds += mainThreadSeconds;
}

void TextureCache::noteReleased(Texture& texture) {
    if (texture.gpuBytes == 0) return;
    // The sum is unsigned, so the subtraction is capped to stop it wrapping round to a huge value,
    // which would make trim() evict everything it may.
    stats_.residentBytes -= std::min(stats_.residentBytes, texture.gpuBytes);
    texture.gpuBytes = 0;
}

void TextureCache::deviceLost() {
    // With gpuBytes at 0, a later noteReleased for these textures subtracts nothing from the new
    // sum.
    for (auto& entry : textures_) entry.second->gpuBytes = 0;
    stats_.residentBytes = 0;
}

void TextureCache::deviceRestored() {
    for (auto& entry : textures_) {
        Texture* texture = entry.second;
        // Pictures only the cache holds are left out; picture() requests them when they are next
        // asked for.
        if (!onlyCached(*texture) && !texture->isPlaceholder()) PictureLoader::instance().request(*texture);
    }
}

}  // namespace engine
