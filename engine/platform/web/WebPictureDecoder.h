#pragma once
// The web's picture decoder: the browser decodes each picture off the page's thread
// (createImageBitmap, in pictures.js) and the render device uploads it from the bitmap. See
// engine/render/PlatformPictureDecoder.h.

#include "engine/render/PlatformPictureDecoder.h"

namespace engine::platform::web {

class WebPictureDecoder : public PlatformPictureDecoder {
  public:
    // The browser has createImageBitmap and the page did not ask to decode in wasm (?wasmdecode).
    static bool isAvailable();

    bool start(std::uint64_t id, const std::vector<std::uint8_t>& bytes, const TexelRect& part,
               std::string& fault) override;
    void collect(std::vector<Finished>& finished) override;
    Upload uploadToBoundTexture(std::uint64_t id) override;
    void discard(std::uint64_t id) override;
    // Bitmaps held and decodes running in the page.
    static int held();
};

}  // namespace engine::platform::web
