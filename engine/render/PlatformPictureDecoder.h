#pragma once
// Pictures decoded by the platform instead of the engine's own decoder: the web hands a picture's
// file bytes to the browser (createImageBitmap), which decodes them off the page's thread, keeps
// the pixels on its side and, once asked, uploads them straight into a GL texture. A platform
// installs one before the PictureLoader starts; the loader then reads each picture's bytes through
// AssetFiles, starts its decode here, collects what finished once a frame and has the render
// device upload it within the frame's budget (RenderDevice::uploadPlatformPicture). Main thread
// only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/FillSaving.h"
#include "engine/render/VisibleArea.h"

namespace engine {

// A picture the platform decoded, as the render device uploads it.
struct PlatformPicture {
    std::uint64_t id = 0;       // the decoder's name for the pixels it holds (0: none, one colour)
    int width = 0, height = 0;  // the whole picture, texels
    TexelRect part;             // what the decoded pixels are of it
    bool areaKnown = false;     // `area` is known (from the picture areas table)
    VisibleArea area;
};

class PlatformPictureDecoder {
  public:
    struct Finished {
        std::uint64_t id = 0;
        bool ok = false;
        int width = 0, height = 0;  // texels decoded (the part asked for)
        std::string fault;          // when not ok: why ("the browser cannot decode it"...)
    };

    virtual ~PlatformPictureDecoder() = default;

    // Starts decoding the PNG file `bytes` (copied; not retained), keeping only `part` of it.
    // False, with a fault, if it cannot start.
    virtual bool start(std::uint64_t id, const std::vector<std::uint8_t>& bytes, const TexelRect& part,
                       std::string& fault) = 0;
    // Whether the loader may read another picture's bytes and start its decode in this frame (a
    // platform may spread its hand-overs over frames by a budget of its own); if not, the loader
    // reads nothing more until a later frame asks again.
    virtual bool canStartNow() { return true; }
    // Appends the decodes that finished since the last call.
    virtual void collect(std::vector<Finished>& finished) = 0;
    enum class Upload {
        Done,
        ContextLost,  // the context is gone (its loss perhaps not yet announced): again once back
        Failed,       // nothing held for `id`, or the upload was refused
    };
    // Whether `id` may be uploaded in this frame (a platform may spread uploads over frames by a
    // budget of its own); if not, the loader asks again in a later frame.
    virtual bool canUploadNow(std::uint64_t id) { return true; }
    // Uploads the pixels of `id` into the texture bound to GL_TEXTURE_2D of the current context
    // (level 0, RGBA8, straight alpha, top row first).
    virtual Upload uploadToBoundTexture(std::uint64_t id) = 0;
    // Frees what `id` holds, decoded or still decoding (a later result for it is never reported).
    virtual void discard(std::uint64_t id) = 0;

    // The installed decoder (not owned), or null: the engine decodes (ImageDecoder).
    static PlatformPictureDecoder* current();
    static void install(PlatformPictureDecoder* decoder);
};

}  // namespace engine
