// What the spa's treatments cost, on the headless stage with a real GLES2 context (Mesa llvmpipe)
// at 1024 x 768 and the placeholder pack:
// - BrushMove/<points>: one move of the orange brush over its mask, <points> from the last one
//   (8: slow, 40: a brisk swipe at 60 events a second, 160: a fling): the move's dispatch, the
//   flush and every eraser stamp along the segment in one draw;
// - CanvasReset/<strokes>: the reset done when a brush is taken up (the canvas made an opaque copy
//   of the room and the face again), after 0 strokes since the last one (a second brush taken up
//   at once), 1 brisk stroke across the face (as in play) or 2 strokes far apart (forehead and
//   chin); the strokes are drawn and finished outside the timing;
// - ShowerMove: one move of the shower (a wash step over drops, mask and pimples; no drawing);
// - SteadyFrame/<brushed>/<hiding>: one frame of the spa as it stands, drawn and finished
//   (brushed 0: a fresh canvas; 1: after a brush stroke across the face, the mask showing through
//   its holes), with the canvas hiding what lies below it (hiding 1, as played) or everything
//   drawn the full way (0), and the area drawn in screens.
// Each drawing iteration ends with glFinish, so the figure includes the renderer's work. Goal on
// this machine: a brush move well under 1 ms, so that a finger at 60 events a second never drops
// a frame.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/render/gles2/Gles2Device.h"
#include "engine/scene/RenderTexture.h"
#include "engine/testing/Stage.h"
#include "src/screens/SPA_View.h"
#include "src/shell/GameState.h"

namespace {

class SpaApp : public engine::Application {
  public:
    bool didFinishLaunching() override {
        engine::GLView* view = engine::GLView::create("My Game");
        if (!view) return false;
        engine::Director::instance().setGLView(view);
        engine::Director::instance().runWithScene(SPA_View::createScene());
        return true;
    }
};

struct Spa {
    SpaApp app;
    std::unique_ptr<engine::testing::Stage> stage;
    SPA_View* view = nullptr;

    Spa() {
        MUSIC = 0;
        Char_Select = 1;
        engine::testing::StageOptions options;
        options.assetFolders = {LAGUNELLA_PACK_DIR};
        options.graphics = true;
        stage = std::make_unique<engine::testing::Stage>(app, options);
        stage->step(1);
        for (engine::Node* child : engine::Director::instance().runningScene()->children())
            if (auto* spa = dynamic_cast<SPA_View*>(child)) view = spa;
        // Every picture decoded and uploaded once, as after the spa's first frame on a device.
        view->orangeMask->setVisible(true);
        stage->pixel(0.0f, 0.0f);
        view->clearTexture();
        glFinish();
    }
};

void BrushMove(benchmark::State& state) {
    Spa spa;
    float step = float(state.range(0));
    engine::Vec2 from(420.0f, 300.0f), to(420.0f + step, 300.0f);
    spa.stage->down(0, spa.stage->design(75.0f, 470.0f));
    spa.stage->move(0, from);
    bool there = false;
    for (auto _ : state) {
        spa.stage->move(0, there ? from : to);
        glFinish();
        there = !there;
    }
    state.counters["stamps"] = double(spa.view->eraserStamps.size());
    spa.stage->up(0, from);
}
BENCHMARK(BrushMove)->Arg(8)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);

// A brush held in the air over the face: each stroke is the finger's moves from `from` to `to`.
void stroke(Spa& spa, engine::Vec2 from, engine::Vec2 to) {
    constexpr int kMoves = 13;  // 20-point moves, as a brisk swipe at 60 events a second
    spa.stage->move(0, from);
    for (int i = 1; i <= kMoves; ++i) spa.stage->move(0, from + (to - from) * (float(i) / float(kMoves)));
}

void CanvasReset(benchmark::State& state) {
    Spa spa;
    spa.stage->down(0, spa.stage->design(75.0f, 470.0f));  // the orange brush taken up
    int strokes = int(state.range(0));
    double erased = 0.0;  // the box the strokes erased, points squared
    for (auto _ : state) {
        if (strokes > 0) {
            state.PauseTiming();
            stroke(spa, {380.0f, 330.0f}, {640.0f, 395.0f});
            if (strokes > 1) stroke(spa, {440.0f, 170.0f}, {600.0f, 170.0f});
            glFinish();
            const engine::Box& hole = spa.view->maskCanvas->texture()->cover.hole;
            erased = hole.isEmpty() ? 0.0 : double(hole.x1 - hole.x0) * double(hole.y1 - hole.y0);
            state.ResumeTiming();
        }
        spa.view->clearTexture();
        glFinish();
    }
    engine::Size size = engine::Director::instance().visibleSize();
    state.counters["erasedBox"] = erased / double(size.width * size.height);  // in screens
    spa.stage->up(0, {600.0f, 170.0f});
}
BENCHMARK(CanvasReset)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void ShowerMove(benchmark::State& state) {
    Spa spa;
    spa.stage->down(0, spa.stage->design(58.0f, 362.0f));
    bool there = false;
    for (auto _ : state) {
        spa.stage->move(0, there ? engine::Vec2(417.0f, 428.0f) : engine::Vec2(418.0f, 428.0f));
        there = !there;
    }
    spa.stage->up(0, {417.0f, 428.0f});
}
BENCHMARK(ShowerMove)->Unit(benchmark::kMicrosecond);

void SteadyFrame(benchmark::State& state) {
    Spa spa;
    if (state.range(0)) {
        spa.stage->down(0, spa.stage->design(75.0f, 470.0f));
        for (float x = 380.0f; x <= 640.0f; x += 20.0f) spa.stage->move(0, {x, 300.0f + (x - 380.0f) / 4.0f});
        spa.stage->up(0, {640.0f, 365.0f});
    }
    spa.view->maskCanvas->setHidesWhatLiesBelow(state.range(1) != 0);
    auto* device = dynamic_cast<engine::render::gles2::Gles2Device*>(engine::RenderDevice::current());
    engine::Director& director = engine::Director::instance();
    director.drawFrame();
    glFinish();
    for (auto _ : state) {
        director.drawFrame();
        glFinish();
    }
    engine::Size size = director.visibleSize();
    if (device) state.counters["screens"] = device->counts().quadPixels / double(size.width * size.height);
}
BENCHMARK(SteadyFrame)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
