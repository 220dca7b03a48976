#pragma once
// The web's picture decoder: the browser decodes each picture off the page's thread
// (createImageBitmap, in pictures.js) and the render device uploads it from the bitmap. See
// engine/render/PlatformPictureDecoder.h.

#include <cstddef>
#include <deque>
#include <unordered_map>

#include "engine/render/PlatformPictureDecoder.h"

namespace engine::platform::web {

// How much picture work the page does in one browser frame. texImage2D from a bitmap returns at
// once, but the GPU process copies the texels before the frame can be shown, so the main-thread
// time the picture loader's budget measures misses most of the cost; and the page runs several
// game steps, each with that budget, in one browser frame when frames come slowly. So the page
// keeps its own budget per browser frame: bytes for uploads, milliseconds for starting decodes.
struct WebPictureBudget {
    // Texel bytes uploaded per browser frame: 2 MB, two thirds of a 1024 x 768 picture. In
    // headless Chromium (SwiftShader, bench/web/trace.mjs) frames that uploaded 6-30 bitmaps at
    // once were the longest of a switch; at this budget the spa's first-frame pictures (~7 MB)
    // still arrive within the fade's first half.
    std::size_t bytesPerFrame = std::size_t(2) << 20;
    // Main-thread time per browser frame for handing pictures to the browser's decoder and for
    // making bitmaps of what it decoded: 3 ms. A hand-over cost 0.3-1 ms (with a Blob), and the
    // 35 of the spa's first frame all came in the tap frame and the two after it, 7-11 ms of
    // each; a bitmap from a decoded frame costs 0.2-0.3 ms, and 30-40 decodes end at once.
    double startMillisecondsPerFrame = 3.0;
    // A browser frame whose game work (besides these hand-overs and uploads, which have budgets of
    // their own) has already run this long starts and uploads nothing more (the loader reads no
    // more bytes for it), unless the frame before did none of that work, so that loading always
    // moves on: 3 ms. The frame that takes the tap and makes the spa has run
    // 2-7 ms of game work by the time its pictures are looked at, and reading and handing them
    // over added 1-5 ms more (bench/web/trace.mjs); the frames after it have run under 1 ms.
    double busyMilliseconds = 3.0;
    // Decodes the browser works on at once: its decoder threads share the device's cores with the
    // GPU process and the compositor, which draw every frame.
    int decodesAtOnce = 4;
};

class WebPictureDecoder : public PlatformPictureDecoder {
  public:
    explicit WebPictureDecoder(WebPictureBudget budget = {}) : budget_(budget) {}
    // The browser has createImageBitmap and the page did not ask to decode in wasm (?wasmdecode).
    static bool isAvailable();

    // Within this browser frame's budget, and nothing put off is waiting.
    bool canStartNow() override;
    bool start(std::uint64_t id, const std::vector<std::uint8_t>& bytes, const TexelRect& part,
               std::string& fault) override;
    void collect(std::vector<Finished>& finished) override;
    // Within this browser frame's budget (WebPictureBudget).
    bool canUploadNow(std::uint64_t id) override;
    Upload uploadToBoundTexture(std::uint64_t id) override;
    void discard(std::uint64_t id) override;
    // A browser frame begins (before its game steps), at `nowMilliseconds` (emscripten_get_now):
    // decodes put off by the budget start now, as far as it goes.
    void beginFrame(double nowMilliseconds);
    // Bitmaps held and decodes running in the page.
    static int held();

  private:
    struct Waiting {  // a decode put off to a later frame: its bytes copied
        std::uint64_t id = 0;
        std::vector<std::uint8_t> bytes;
        TexelRect part;
    };
    bool isBusy() const;  // this frame's game work (its picture work aside) has passed busyMilliseconds
    bool mayStartNow() const;
    void startInPage(std::uint64_t id, const std::vector<std::uint8_t>& bytes, const TexelRect& part);
    void startWaiting();

    WebPictureBudget budget_;
    std::deque<Waiting> waiting_;
    double startMillisecondsThisFrame_ = 0.0;
    int startsThisFrame_ = 0;
    bool startedLastFrame_ = false;
    std::unordered_map<std::uint64_t, std::size_t> decodedBytes_;  // by id, once decoded
    double frameStartMs_ = 0.0;
    std::size_t bytesThisFrame_ = 0;
    double uploadMillisecondsThisFrame_ = 0.0;
    bool uploadedLastFrame_ = false;
};

}  // namespace engine::platform::web
