// What painting in the make-up room costs, on the headless stage with a real GLES2 context (Mesa
// llvmpipe) at 1024 x 768 and the placeholder pack:
// - PaintingMove/<points>: one move of a finger holding the lipstick, <points> from the last one
//   (8: slow, 40: a brisk 60-events-a-second swipe, 160: a fling): the move's dispatch, the
//   texture-cache purge, the flush and every stamp along the segment in one draw into the canvas;
// - Rebuild/<variant>/<saving>/<everywhere>: one cover rebuild (the bare face, the shown layers of
//   the cosmetics the variant names baked in, where the cover changed), with one colour of every
//   cosmetic shown, with the renderer's fill saving off (0) and on (1), after a stroke along one
//   cheek (0) or stamps over the whole canvas (1) and a drawn frame; "screens" is the area of the
//   quads drawn into it, "all_threads_ms" the CPU time of every thread of the process per rebuild.
// Each iteration ends with glFinish, so the figure is the renderer's work too. Goals on this
// machine: a move under 0.5 ms and a rebuild under 4 ms, so that a finger moving at 60 events a
// second never drops a frame.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/gles2/Gles2Device.h"
#include "engine/testing/Stage.h"
#include "src/screens/MakeUp_View.h"
#include "src/shell/GameState.h"

namespace {

double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](timeval t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

class MakeUpApp : public engine::Application {
  public:
    bool didFinishLaunching() override {
        engine::GLView* view = engine::GLView::create("My Game");
        if (!view) return false;
        engine::Director::instance().setGLView(view);
        engine::Director::instance().runWithScene(MakeUp_View::createScene());
        return true;
    }
};

struct Room {
    MakeUpApp app;
    std::unique_ptr<engine::testing::Stage> stage;
    MakeUp_View* view = nullptr;

    Room() {
        MUSIC = 0;
        Char_Select = 1;
        engine::testing::StageOptions options;
        options.visibleSize = {1024.0f, 768.0f};
        options.assetFolders = {LAGUNELLA_PACK_DIR};
        options.graphics = true;
        stage = std::make_unique<engine::testing::Stage>(app, options);
        stage->step(1);
        for (engine::Node* child : engine::Director::instance().runningScene()->children())
            if (auto* room = dynamic_cast<MakeUp_View*>(child)) view = room;
        // Every picture decoded and uploaded once, as after the room's first frame on a device.
        for (MakeUp_View::Layers* layers : {&view->blushLayers, &view->eyeshadowLayers, &view->eyebrowLayers,
                                            &view->mascaraLayers, &view->lipsLayers})
            (*layers)[3]->setVisible(true);
        stage->pixel(0.0f, 0.0f);
        view->clearTexture_Lips();
        glFinish();
    }
};

void PaintingMove(benchmark::State& state) {
    Room room;
    float step = float(state.range(0));
    SELECTED_LIPS = 3;
    room.view->lipsChosen = true;
    engine::Vec2 from(560.0f, 40.0f), to(560.0f + step, 40.0f);
    room.stage->down(0, from);
    if (!room.view->lipsToolActive) {
        state.SkipWithError("the touch did not take up the lipstick");
        return;
    }
    bool there = false;
    for (auto _ : state) {
        room.stage->move(0, there ? from : to);
        glFinish();
        there = !there;
    }
    state.counters["stamps"] = double(room.view->brushStamps.size());
    room.stage->up(0, from);
}
BENCHMARK(PaintingMove)->Arg(8)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);

// Arguments: the renderer's fill saving off (0, as before it existed) or on (1, as played); and
// where the brush went since the last rebuild: along one cheek (0, as in play: a stroke, then the
// next tool taken up) or over the whole canvas (1: every texel redrawn). Each rebuild follows a
// stroke and a drawn frame, untimed, as in play.
// Rebuilds timed per figure: each follows an untimed stroke and frame, which take longer than a
// rebuild of one cheek, so the count is fixed rather than left to the minimum time.
constexpr int kRebuilds = 60;

void Rebuild(benchmark::State& state, void (MakeUp_View::*rebuild)()) {
    Room room;
    auto* device = dynamic_cast<engine::render::gles2::Gles2Device*>(engine::RenderDevice::current());
    if (!device) {
        state.SkipWithError("no GLES2 device");
        return;
    }
    device->setSavingFill(state.range(0) != 0);
    const bool everywhere = state.range(1) != 0;
    MakeUp_View* view = room.view;
    auto stroke = [&] {
        view->brushStamps.clear();
        if (everywhere) {
            for (float y = 20.0f; y < 768.0f; y += 40.0f) {
                for (float x = 20.0f; x < 1024.0f; x += 40.0f) view->brushStamps.emplace_back(x, y);
            }
        } else {
            for (float x = 520.0f; x <= 600.0f; x += 8.0f) view->brushStamps.emplace_back(x, 160.0f);
        }
        view->drawTexture();
        room.stage->pixel(0.0f, 0.0f);  // a drawn frame
        glFinish();
    };
    double pixelsBefore = 0.0;
    double pixels = 0.0;
    long long rebuilds = 0;
    double cpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        stroke();
        pixelsBefore = device->counts().quadPixels;
        double cpuBefore = processCpuMs();
        state.ResumeTiming();
        (view->*rebuild)();
        glFinish();
        state.PauseTiming();
        cpu += processCpuMs() - cpuBefore;
        pixels += device->counts().quadPixels - pixelsBefore;
        ++rebuilds;
        state.ResumeTiming();
    }
    // The CPU time of every thread (the rasteriser's included), which a busy machine stretches
    // far less than the wall time.
    state.counters["all_threads_ms"] = cpu / double(rebuilds);
    // Quads drawn into the cover per rebuild, in screens (the clear not counted).
    state.counters["screens"] = pixels / double(rebuilds) / (1024.0 * 768.0);
}
BENCHMARK_CAPTURE(Rebuild, clearTexture, &MakeUp_View::clearTexture)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(kRebuilds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rebuild, clearTexture_Blush, &MakeUp_View::clearTexture_Blush)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(kRebuilds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rebuild, clearTexture_Eyeshadow, &MakeUp_View::clearTexture_Eyeshadow)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(kRebuilds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rebuild, clearTexture_Eyebro, &MakeUp_View::clearTexture_Eyebro)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(kRebuilds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rebuild, clearTexture_Lips, &MakeUp_View::clearTexture_Lips)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(kRebuilds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rebuild, clearTexture_Maskara, &MakeUp_View::clearTexture_Maskara)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(kRebuilds)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
