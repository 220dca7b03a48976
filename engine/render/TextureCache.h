#pragma once
// Pictures shared by name. `picture(name)` resolves the name through the asset search path,
// reads the size from the file's header and keeps the Texture; a second call returns the same
// one. A name that resolves to nothing, or a file whose header cannot be read, gives a
// placeholder texture and one log line naming the file and the fault.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

class TextureCache {
public:
    static TextureCache& instance();

    Texture* picture(const std::string& name);     // never null; not retained for the caller
    // A texture of pixels in memory, named `name`, shared under `key` as a picture is under its
    // name: made (the pixels copied) only when the cache does not hold one. Never null; not retained.
    Texture* pixels(const std::string& key, const std::string& name, int width, int height,
                    const std::vector<std::uint8_t>& rgba);
    Texture* find(const std::string& name) const;  // null if not cached
    void removeUnusedTextures();                   // drop those only the cache holds
    void removeAll();                              // drop the cache's references to everything
    int size() const { return int(textures_.size()); }

private:
    std::unordered_map<std::string, Texture*> textures_;
};

}  // namespace engine
