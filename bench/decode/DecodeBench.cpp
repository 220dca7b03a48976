// PNG decoders side by side on the placeholder pack: stb_image (what the engine uses), libpng
// (its simplified API) and libspng, each decoding every picture of the pack from memory to RGBA8
// on one thread, best of a few passes. Prints milliseconds per pass, megabytes of pixels a second
// and each decoder's time over stb's. Nothing asserts on time.
//
//     bench_decode [PACK_DIR]

#include <png.h>
#include <spng.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/ImageDecoder.h"

namespace {

// One picture as its encoded PNG bytes, read whole before the clock starts so that the passes time
// decoding and not disk reads.
struct File {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Swapping hands over the decoded pixels without a copy; the caller's former buffer is freed with
// the local image.
bool decodeStb(const File& file, std::vector<std::uint8_t>& rgba) {
    engine::DecodedImage image;
    std::string fault;
    if (!engine::decodePngBytes(file.bytes.data(), file.bytes.size(), image, fault)) return false;
    rgba.swap(image.rgba);
    return true;
}

// The struct must be zeroed and given its version before the header is read, and the format set
// before PNG_IMAGE_SIZE, which depends on it: 100 x 50 pixels as RGBA take 20,000 bytes.
bool decodeLibpng(const File& file, std::vector<std::uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.bytes.data(), file.bytes.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, the layout the comparison with stb's buffer
    // needs.
    bool ok = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

// The spng calls return 0 on success; once one fails the later ones are skipped, and the context
// is still freed.
bool decodeSpng(const File& file, std::vector<std::uint8_t>& rgba) {
    spng_ctx* ctx = spng_ctx_new(0);
    if (!ctx) return false;
    bool ok = spng_set_png_buffer(ctx, file.bytes.data(), file.bytes.size()) == 0;
    std::size_t size = 0;
    ok = ok && spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0;
    if (ok) {
        rgba.resize(size);
        // SPNG_DECODE_TRNS applies a tRNS chunk to the alpha; without it such pictures would come
        // out opaque.
        ok = spng_decode_image(ctx, rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0;
    }
    spng_ctx_free(ctx);
    return ok;
}

struct Decoder {
    const char* name;
    bool (*decode)(const File&, std::vector<std::uint8_t>&);
};

}  // namespace

int main(int argc, char** argv) {
    std::string folder = argc > 1 ? argv[1] : LAGUNELLA_PACK_DIR;
    std::vector<File> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.push_back({entry.path().filename().string(),
                         std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {})});
    }
    // Directory order is unspecified, so sorting gives every run the same sequence.
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.name < b.name; });
    if (files.empty()) {
        std::fprintf(stderr, "no pictures in %s\n", folder.c_str());
        return 1;
    }
    // stb_image must stay first: the later rows divide by its time.
    const Decoder decoders[] = {{"stb_image", decodeStb}, {"libpng", decodeLibpng}, {"libspng", decodeSpng}};
    double stbMs = 0.0;
    std::vector<std::uint8_t> reference, rgba;
    std::printf("%zu pictures from %s, one thread, best of 3 passes\n", files.size(), folder.c_str());
    for (const Decoder& decoder : decoders) {
        double best = 1e30;
        double pixelsMb = 0.0;
        int failures = 0, differences = 0;
        for (int pass = 0; pass < 3; ++pass) {
            // Restarted each pass, so the total covers one pass, like the best time it is divided
            // by.
            pixelsMb = 0.0;
            auto start = std::chrono::steady_clock::now();
            for (const File& file : files) {
                if (!decoder.decode(file, rgba)) {
                    // Counted in the first pass only, or a bad file would count three times.
                    failures += pass == 0;
                    continue;
                }
                pixelsMb += double(rgba.size()) / (1024.0 * 1024.0);
            }
            best = std::min(
                best,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        // Same pixels as stb's, picture by picture.
        for (const File& file : files) {
            // Runs outside the timed passes; a picture either decoder fails on is not counted as
            // differing.
            if (!decodeStb(file, reference) || !decoder.decode(file, rgba)) continue;
            differences += reference != rgba;
        }
        if (decoder.decode == decodeStb) stbMs = best;
        // 50 MB in a best pass of 200 ms prints as 250 MB/s; a ratio above 1 means slower than
        // stb.
        std::printf("  %-10s %8.1f ms  %7.1f MB/s  %.2fx stb  (%d failed, %d differ from stb)\n",
                    decoder.name, best, pixelsMb / (best / 1000.0), best / stbMs, failures, differences);
    }
    return 0;
}
