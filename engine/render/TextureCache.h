#pragma once
// Pictures shared by name. `picture(name)` takes the size from the file's header (read ahead into
// the PictureHeaderTable, or else read now through AssetFiles) and keeps the Texture; a second
// call returns the same one. A name that resolves to
// nothing, or a file whose header cannot be read, gives a placeholder texture and one log line
// naming the file and the fault. A new picture is noted by the PictureLoader at once, and the
// Director's look-ahead queues it for the workers as soon as its screen will draw it (see
// PictureLookahead.h), so that its pixels decode while the screen that asked for it fades in.
//
// Memory. The pictures' textures on the device are kept within a budget: a picture that only the
// cache holds (no sprite, button or particle system draws it any more) stays resident for the
// next screen that asks for it until the budget is exceeded, and then the least recently drawn
// such pictures leave the device first. A picture something still holds is never evicted, so a
// shown screen's pictures (and those shared with the settings overlay) stay. The Texture itself
// (name and size) stays cached; drawing it again loads it again. Nothing here runs on a hot path:
// eviction happens after uploads and at the end of a fade, never per move or per frame.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

// Counts since start (or resetStats), for benchmarks and the dump.
struct TextureCacheStats {
    std::size_t residentBytes = 0;    // picture textures on the device now
    long hits = 0;                    // picture() answered by a cached picture still resident or loading
    long decodes = 0;                 // pictures decoded (on workers or on the main thread)
    long uploads = 0;                 // pictures uploaded to the device
    long evictions = 0;               // pictures taken off the device by the budget
    long unloads = 0;                 // pictures taken off the device though held (unload)
    std::uint64_t decodedBytes = 0;   // RGBA bytes decoded
    std::uint64_t uploadedBytes = 0;  // RGBA bytes uploaded
    double mainThreadLoadingSeconds = 0.0;  // decoding and uploading on the main thread
    long decodedAtDraw = 0;      // pictures the loader had asked for, drawn before they arrived (decodeNow)
    long headerReads = 0;        // pictures new to the cache whose headers it read for their sizes
    long headersReadAhead = 0;   // pictures new to the cache sized from the PictureHeaderTable
    double headerSeconds = 0.0;  // main-thread time sizing new pictures took (either way)
};

class TextureCache {
  public:
    // 160 MB of RGBA textures: the game's heaviest screen draws ~14 MB, the whole game ~100 MB,
    // and a 2 GB phone leaves a foreground app a few hundred MB, so this keeps every screen of the
    // game resident on such a phone while staying well inside what it gives.
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t(160) << 20;

    static TextureCache& instance();

    Texture* picture(const std::string& name);  // never null; not retained for the caller
    // A texture of pixels in memory, named `name`, shared under `key` as a picture is under its
    // name: made (the pixels copied) only when the cache does not hold one. Never null; not retained.
    Texture* pixels(const std::string& key, const std::string& name, int width, int height,
                    const std::vector<std::uint8_t>& rgba);
    Texture* find(const std::string& name) const;  // null if not cached
    void removeUnusedTextures();                   // drop those only the cache holds
    void removeAll();                              // drop the cache's references to everything
    int size() const { return int(textures_.size()); }

    // --- the memory budget ---
    void setBudgetBytes(std::size_t bytes) { budgetBytes_ = bytes; }
    std::size_t budgetBytes() const { return budgetBytes_; }
    // Evicts pictures only the cache holds, least recently drawn first, until within the budget.
    void trim();
    // The resident pictures in eviction order (least recently drawn first) that trim may take.
    std::vector<Texture*> evictable() const;
    // Takes a resident picture's texture off the device although something holds it (the
    // look-ahead's pictures asleep and not kept); the loader notes it as asked for again, so that
    // it loads once it is wanted. Nothing for a picture not resident or still loading.
    void unload(Texture& texture);

    // --- counts ---
    const TextureCacheStats& stats() const { return stats_; }
    void resetStats();  // keeps residentBytes

    // --- reports from the render device and the loader (main thread) ---
    std::uint64_t frameTick() const { return tick_; }  // stamped on each texture drawn
    void nextFrame() { ++tick_; }
    void noteDecoded(std::size_t bytes, double mainThreadSeconds);
    void noteMainThreadSeconds(double seconds) { stats_.mainThreadLoadingSeconds += seconds; }
    void noteDecodedAtDraw() { ++stats_.decodedAtDraw; }
    void noteUploaded(Texture& texture, std::size_t bytes, double mainThreadSeconds);
    void noteReleased(Texture& texture);  // its device texture is gone
    void deviceLost();                    // every device texture is gone
    void deviceRestored();                // pictures something holds load again

  private:
    std::unordered_map<std::string, Texture*> textures_;
    std::size_t budgetBytes_ = kDefaultBudgetBytes;
    std::uint64_t tick_ = 1;
    TextureCacheStats stats_;
};

}  // namespace engine
