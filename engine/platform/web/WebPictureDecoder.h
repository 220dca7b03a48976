#pragma once
// The web's picture decoder: the browser decodes each picture off the page's thread
// (createImageBitmap, in pictures.js) and the render device uploads it from the bitmap. See
// engine/render/PlatformPictureDecoder.h.

#include <cstddef>
#include <unordered_map>

#include "engine/render/PlatformPictureDecoder.h"

namespace engine::platform::web {

// How much the page uploads in one browser frame. texImage2D from a bitmap returns at once, but
// the GPU process copies the texels before the frame can be shown, so the main-thread time the
// picture loader's budget measures misses most of the cost (and the page runs several game steps,
// each with that budget, in one browser frame when frames come slowly): the page counts bytes.
struct WebUploadBudget {
    // Texel bytes per browser frame: 2 MB, two thirds of a 1024 x 768 picture. In headless
    // Chromium (SwiftShader, bench/web/trace.mjs) frames that uploaded 6-17 bitmaps at once were
    // the longest of a switch; at this budget the spa's first-frame pictures (~7 MB) still arrive
    // within the fade's first half.
    std::size_t bytesPerFrame = std::size_t(2) << 20;
    // A browser frame whose game work has already run this long uploads nothing more, unless the
    // frame before uploaded nothing, so that loading always moves on: 8 ms (the frame that makes
    // a screen takes 20-25 ms in wasm here).
    double busyMilliseconds = 8.0;
};

class WebPictureDecoder : public PlatformPictureDecoder {
  public:
    explicit WebPictureDecoder(WebUploadBudget budget = {}) : budget_(budget) {}
    // The browser has createImageBitmap and the page did not ask to decode in wasm (?wasmdecode).
    static bool isAvailable();

    bool start(std::uint64_t id, const std::vector<std::uint8_t>& bytes, const TexelRect& part,
               std::string& fault) override;
    void collect(std::vector<Finished>& finished) override;
    // Within this browser frame's budget (WebUploadBudget).
    bool canUploadNow(std::uint64_t id) override;
    Upload uploadToBoundTexture(std::uint64_t id) override;
    void discard(std::uint64_t id) override;
    // A browser frame begins (before its game steps), at `nowMilliseconds` (emscripten_get_now).
    void beginFrame(double nowMilliseconds);
    // Bitmaps held and decodes running in the page.
    static int held();

  private:
    WebUploadBudget budget_;
    std::unordered_map<std::uint64_t, std::size_t> decodedBytes_;  // by id, once decoded
    double frameStartMs_ = 0.0;
    std::size_t bytesThisFrame_ = 0;
    bool uploadedLastFrame_ = false;
};

}  // namespace engine::platform::web
