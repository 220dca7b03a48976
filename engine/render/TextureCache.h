#pragma once
// Pictures shared by name. `picture(name)` resolves the name through the asset search path,
// reads the size from the file's header and keeps the Texture; a second call returns the same
// one. A name that resolves to nothing, or a file whose header cannot be read, gives a
// placeholder texture and one log line naming the file and the fault.

#include <string>
#include <unordered_map>

namespace engine {

class Texture;

class TextureCache {
public:
    static TextureCache& instance();

    Texture* picture(const std::string& name);     // never null; not retained for the caller
    Texture* find(const std::string& name) const;  // null if not cached
    void removeUnusedTextures();                   // drop those only the cache holds
    void removeAll();                              // drop the cache's references to everything
    int size() const { return int(textures_.size()); }

private:
    std::unordered_map<std::string, Texture*> textures_;
};

}  // namespace engine
