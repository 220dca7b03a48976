#pragma once
// A picture the renderer can draw: loaded from an asset file, made from pixels in memory, or a
// render target. Textures are reference counted and shared through the TextureCache.
//
// Picture textures know their size from the file's header. Their pixels are decoded ahead by the
// PictureLoader when it runs (from the moment its screen will draw it) and uploaded within
// a per-frame budget; a picture drawn before that is decoded and uploaded by the render device at
// once. A picture that is missing or cannot be read is a placeholder: a magenta and black checker
// of kPlaceholderSize points, logged once by name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/TargetCover.h"
#include "engine/render/VisibleArea.h"

namespace engine {

class Texture : public Ref {
  public:
    enum class Kind {
        Picture,  // pixels come from `path` (decoded by the device on first use)
        Pixels,   // pixels given in memory (`pixels`, RGBA8, straight alpha, bottom row last)
        Target,   // a render target; its content lives on the device
    };
    static constexpr int kPlaceholderSize = 64;

    // A picture from a resolved file (empty: looked up on the search path when first asked for);
    // width/height from its header (0 means "unreadable").
    static Texture* createPicture(const std::string& name, const std::string& path, int width, int height);
    static Texture* createPixels(const std::string& name, int width, int height,
                                 std::vector<std::uint8_t> rgba);
    // A render target of `width` x `height` points; the device gives it as many texels a point as
    // its content scale (one headless, the device pixel ratio on the web).
    static Texture* createTarget(int width, int height);
    // A render target of exactly `width` x `height` texels, whatever the content scale (a picture
    // made at a resolution chosen by the caller).
    static Texture* createTargetInTexels(int width, int height);

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }  // the asset name it was asked by
    const std::string& path() const;                   // resolved file, empty if not found
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return Size(float(width_), float(height_)); }
    bool isPlaceholder() const { return placeholder_; }
    bool hasOwnTexelSize() const { return ownTexelSize_; }  // a target made by createTargetInTexels
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Called by the device when decoding fails after the header looked fine; keeps the size.
    void markPlaceholder() { placeholder_ = true; }
    // Pixels to restore after a lost context (targets) or in-memory pictures; device-owned meaning.
    std::vector<std::uint8_t>& retainedPixels() { return pixels_; }

    // Device-side state. `gpuGeneration` says which GL context the handle belongs to, so that a
    // handle from a lost context is never used.
    unsigned int gpuHandle = 0;
    unsigned int gpuFramebuffer = 0;
    unsigned int gpuGeneration = 0;
    // What of the picture shows, known once its pixels were decoded (targets: never known).
    VisibleArea visibleArea;
    bool visibleAreaKnown = false;
    // The part of the picture the GL texture holds, in texels from its top left corner (all of it
    // unless the device kept only what can show), and whether a quad asked for more than that.
    int gpuLeft = 0, gpuTop = 0, gpuWide = 0, gpuHigh = 0;
    bool wholePictureWanted = false;
    // A picture's upload in progress (rows arrive over several frames); drawn only once complete.
    unsigned int gpuPartialHandle = 0;
    unsigned int gpuPartialGeneration = 0;
    std::size_t gpuBytes = 0;     // bytes of a picture's texture on the device (0: not resident)
    std::uint64_t lastDrawn = 0;  // the cache's frame tick when last drawn (least recently used)
    // The picture look-ahead's bookkeeping: the pass that last met it and its place in that pass's
    // list (kept here so that a pass allocates nothing).
    std::uint64_t lookaheadPass = 0;
    std::size_t lookaheadIndex = 0;
    // A render target: where its content is known to be opaque, kept by the Renderer from what is
    // drawn into it (see TargetCover.h).
    TargetCover cover;

  protected:
    ~Texture() override;

  private:
    Texture() = default;
    Kind kind_ = Kind::Picture;
    std::string name_;
    mutable std::string path_;  // only log lines name it: looked up when first asked for
    mutable bool pathKnown_ = false;
    int width_ = 0;
    int height_ = 0;
    bool placeholder_ = false;
    bool ownTexelSize_ = false;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
