// A fade frame against the screen's steady frame: each screen of the game drawn on the headless
// stage (Mesa llvmpipe, the placeholder pack) four ways, interleaved: as it stands ("steady"),
// the same by the programs that scale colour, as every frame was drawn before they had plain twins
// ("steady scaled-programs", Gles2Settings::scaledProgramsAlways), with a blended full-screen black
// drawn over it ("overlay", how fades were drawn), and with its colours scaled by what the black
// lets through ("scaled", Renderer::scaleScreenColour, how they are drawn now). Prints per screen
// the median frame of each way (main loop's drawing and glFinish, ms) and their ratios to the
// steady frame, then how far the scaled frames' pixels are from the overlay's at a few opacities:
// the largest channel difference and the share of pixels that differ.
// First it times the render device's warm-up states one by one (RenderDevice::warmUp).
//
//     bench_fade [--size WxH] [--frames N] [--paced]
//
// --paced gives each measured frame its own 60 Hz slot (the frames otherwise run back to back):
// llvmpipe's threads then wake from idle for every frame, as in bench_switch.
// Nothing asserts on time. The last line reads "fade: frame / steady median O overlay, S scaled".

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/gles2/Gles2Device.h"
#include "tools/run/GameStage.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Way { Steady, SteadyScaledPrograms, Overlay, Scaled };

struct Tap {
    float x, y;  // design points
    bool viaMenu;
};

// From the map: a room, and back through the overlay's map button.
struct Room {
    const char* screen;
    Tap in;
};
const Room kRooms[] = {{"dress-up", {866, 536, false}},
                       {"make-up", {804, 215, false}},
                       {"spa", {192, 249, false}},
                       {"photo", {212, 546, false}}};

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class Bench {
  public:
    Bench(engine::Size size, bool paced) : paced_(paced), next_(Clock::now()) {
        runner::GameStageOptions options;
        options.visibleSize = size;
        options.graphics = true;
        game_ = std::make_unique<runner::GameStage>(options);
    }

    void tap(float x, float y) {
        game_->stage().tap(game_->stage().design(x, y));
        game_->stage().advance(1.5);
    }
    void back() {
        tap(965, 588);  // the gear
        tap(965, 386);  // its map button
    }
    std::string screen() const { return game_->screenName(); }

    // One frame of the shown scene drawn `way`, black of `black` (1..254); ms, with glFinish.
    // False in `scaled` when the frame's blends keep no scale (it is drawn with the black over).
    double draw(Way way, int black, bool* scaled = nullptr) {
        engine::Director& director = engine::Director::instance();
        engine::Renderer& renderer = director.renderer();
        engine::GLView* view = director.glView();
        engine::Size size = director.visibleSize();
        auto* gles2 = dynamic_cast<engine::render::gles2::Gles2Device*>(renderer.device());
        if (gles2) gles2->setScaledProgramsAlways(way == Way::SteadyScaledPrograms);
        glFinish();
        if (paced_) {
            // Each frame in its own 60 Hz slot, as a device's (and bench_switch's) frames are.
            next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
            if (next_ < Clock::now()) next_ = Clock::now();
            std::this_thread::sleep_until(next_);
        }
        Clock::time_point start = Clock::now();
        renderer.device()->beginFrame(size, view->framebufferWidth(), view->framebufferHeight());
        director.shownScene()->visit(renderer, engine::Transform::identity(), 255);
        bool kept = way == Way::Scaled && renderer.scaleScreenColour(float(255 - black) / 255.0f);
        if (scaled) *scaled = kept;
        if (way == Way::Overlay || (way == Way::Scaled && !kept)) {
            engine::Color4B colour{0, 0, 0, static_cast<unsigned char>(black)};
            engine::Vertex quad[4] = {{0.0f, 0.0f, 0.0f, 1.0f, colour},
                                      {size.width, 0.0f, 1.0f, 1.0f, colour},
                                      {0.0f, size.height, 0.0f, 0.0f, colour},
                                      {size.width, size.height, 1.0f, 0.0f, colour}};
            renderer.addQuad(nullptr, engine::BlendFunc::alphaStraight(), quad);
        }
        renderer.flush();
        renderer.device()->endFrame();
        glFinish();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (gles2) gles2->setScaledProgramsAlways(false);
        return ms;
    }

    std::vector<std::uint8_t> pixels(Way way, int black) {
        draw(way, black);
        int wide = 0, high = 0;
        std::vector<std::uint8_t> rgba;
        engine::Director::instance().renderer().device()->readScreen(wide, high, rgba);
        return rgba;
    }

  private:
    std::unique_ptr<runner::GameStage> game_;
    bool paced_;
    Clock::time_point next_;
};

struct ScreenFigures {
    std::string name;
    double steady = 0.0, steadyScaledPrograms = 0.0, overlay = 0.0, scaled = 0.0;  // median ms
    bool keptScale = true;
    int largestDifference = 0;    // over the opacities compared, any channel
    double differingShare = 0.0;  // of the pixels, at the worst opacity
};

ScreenFigures measure(Bench& bench, int frames) {
    ScreenFigures figures;
    figures.name = bench.screen();
    for (int i = 0; i < 5; ++i) bench.draw(Way::Steady, 0);  // its pictures on the device
    std::vector<double> steady, steadyScaledPrograms, overlay, scaled;
    for (int i = 0; i < frames; ++i) {
        int black = 16 + (i * 37) % 224;  // opacities through the fade
        steady.push_back(bench.draw(Way::Steady, black));
        steadyScaledPrograms.push_back(bench.draw(Way::SteadyScaledPrograms, black));
        overlay.push_back(bench.draw(Way::Overlay, black));
        bool kept = true;
        scaled.push_back(bench.draw(Way::Scaled, black, &kept));
        figures.keptScale = figures.keptScale && kept;
    }
    figures.steady = median(steady);
    figures.steadyScaledPrograms = median(steadyScaledPrograms);
    figures.overlay = median(overlay);
    figures.scaled = median(scaled);
    for (int black : {24, 64, 128, 191, 247}) {
        std::vector<std::uint8_t> over = bench.pixels(Way::Overlay, black);
        std::vector<std::uint8_t> scale = bench.pixels(Way::Scaled, black);
        std::size_t differing = 0;
        for (std::size_t p = 0; p + 3 < over.size() && over.size() == scale.size(); p += 4) {
            int worst = 0;
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(int(over[p + c]) - int(scale[p + c])));
            figures.largestDifference = std::max(figures.largestDifference, worst);
            differing += worst > 0;
        }
        figures.differingShare = std::max(figures.differingShare,
                                          over.empty() ? 0.0 : double(differing) / double(over.size() / 4));
    }
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Size size(1024.0f, 768.0f);
    int frames = 40;
    bool paced = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        int w = 0, h = 0;
        if (arg == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 && w > 0 &&
            h > 0) {
            size = engine::Size(float(w), float(h));
            ++i;
        } else if (arg == "--frames" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            frames = std::atoi(argv[++i]);
        } else if (arg == "--paced") {
            paced = true;
        } else {
            std::fprintf(stderr, "usage: %s [--size WxH] [--frames N] [--paced]\n", argv[0]);
            return 2;
        }
    }
    std::printf(
        "fade frames at %dx%d, %d frames of each way per screen, interleaved%s (ms, drawing and glFinish)\n",
        int(size.width), int(size.height), frames, paced ? ", paced at 60 a second" : "");
    Bench bench(size, paced);
    // The driver's first-use compiles that the Director spreads over the frames after the first.
    std::vector<double> warmUps;
    engine::RenderDevice* device = engine::Director::instance().renderer().device();
    for (bool more = true; more && device;) {
        glFinish();
        Clock::time_point start = Clock::now();
        more = device->warmUp();
        glFinish();
        warmUps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    double warmUpMs = 0.0;
    for (double ms : warmUps) warmUpMs += ms;
    std::printf("  warm-up: %zu states, %.1f ms in all, the longest %.1f ms (one a frame)\n", warmUps.size(),
                warmUpMs, warmUps.empty() ? 0.0 : *std::max_element(warmUps.begin(), warmUps.end()));
    std::vector<ScreenFigures> all;
    all.push_back(measure(bench, frames));
    bench.tap(765, 219);  // play
    all.push_back(measure(bench, frames));
    bench.tap(647, 224);  // a name plate
    all.push_back(measure(bench, frames));
    for (const Room& room : kRooms) {
        bench.tap(room.in.x, room.in.y);
        all.push_back(measure(bench, frames));
        bench.back();
    }
    std::vector<double> overlayRatios, scaledRatios, plainRatios;
    for (const ScreenFigures& f : all) {
        std::printf(
            "  %-12s steady %6.2f  by the scaled programs %6.2f (steady %4.2fx)  overlay %6.2f (%4.2fx)  "
            "scaled %6.2f (%4.2fx)%s  pixels against the overlay: largest difference %d, %.2f%% differ\n",
            f.name.c_str(), f.steady, f.steadyScaledPrograms, f.steady / f.steadyScaledPrograms, f.overlay,
            f.overlay / f.steady, f.scaled, f.scaled / f.steady, f.keptScale ? "" : " (black drawn over)",
            f.largestDifference, f.differingShare * 100.0);
        overlayRatios.push_back(f.overlay / f.steady);
        scaledRatios.push_back(f.scaled / f.steady);
        plainRatios.push_back(f.steady / f.steadyScaledPrograms);
    }
    std::printf("steady frame by the plain programs / by the scaled programs: %.2f at the median screen\n",
                median(plainRatios));
    std::printf("fade: frame / steady median %.2f overlay, %.2f scaled\n", median(overlayRatios),
                median(scaledRatios));
    return 0;
}
