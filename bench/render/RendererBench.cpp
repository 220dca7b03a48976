// The renderer against SDL2's own SDL_Renderer (its opengles2 driver, batching on), both on SDL's
// offscreen video driver (EGL) on this machine's Mesa, in one process with the same allocator
// settings, each drawing into the same kinds of target: the window's own surface and a 1024 x 768
// framebuffer object. Two scenes:
// - "300 quads": 300 textured 64 x 64 quads from 40 distinct 256 x 256 textures in mixed z order;
// - "game-like": what a room draws, full-screen and mostly transparent: an opaque background,
//   four full-frame layers that each show a small part (a face, a hair piece, a blush, a bow),
//   a panel and ten round buttons; SDL_Renderer draws the same pictures as they are.
// Ours is measured with its fill saving off (as before it existed) and on. Each frame ends with a
// one-pixel read so that the time is the GPU's too. Also the cost of one render-texture stamp
// (flush, an alpha-only zero/zero quad) into a 1024 x 768 target.
//
// glibc's heap trimming inside the driver (a large per-frame allocation given back and faulted in
// again) would decide the ratio otherwise: the program runs itself again with GLIBC_TUNABLES set
// (kTunables) unless GLIBC_TUNABLES is already set. Goals: ours at most 1.0 of SDL_Renderer on 300
// quads, at most 0.7 on the game-like scene; no more draw calls than runs of shared texture; a
// stamp under 0.3 ms. The last line gives the game-like ratios, window and framebuffer object.
// On a busy machine, --benchmark_repetitions=5 reports the medians, and the CPU time of all threads
// (window / fbo) is printed beside the wall time.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/gles2/Gles2Device.h"
#include "engine/render/gles2/Gles2Textures.h"

namespace {

constexpr const char* kTunables = "glibc.malloc.trim_threshold=1073741824:glibc.malloc.top_pad=67108864";
constexpr int kScreenWide = 1024, kScreenHigh = 768;

enum Scene { kQuads = 0, kGameLike = 1 };
enum Target { kWindow = 0, kFbo = 1 };
const char* const kSceneNames[] = {"300 quads", "game-like"};
const char* const kTargetNames[] = {"window", "fbo"};

// A picture and where it goes; the same for both renderers.
struct Picture {
    int wide, high;
    std::vector<std::uint8_t> rgba;  // top row first, straight alpha
};
struct Draw {
    int picture;
    float x, y, wide, high;  // lower left and size, points
};
struct Plan {
    std::vector<Picture> pictures;
    std::vector<Draw> draws;
};

std::vector<std::uint8_t> checkerPixels(int index, int side) {
    std::vector<std::uint8_t> rgba(std::size_t(side) * std::size_t(side) * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(side) + std::size_t(x)) * 4];
            p[0] = std::uint8_t(x + index * 13);
            p[1] = std::uint8_t(y + index * 29);
            p[2] = std::uint8_t((x ^ y) + index);
            p[3] = std::uint8_t(((x / 32 + y / 32) % 2) ? 255 : 160);  // some translucency
        }
    }
    return rgba;
}

// 300 quads from 40 textures: random places, random z, drawn in z order.
Plan quadsPlan() {
    constexpr int kTextures = 40, kTextureSide = 256, kQuadCount = 300, kQuadSide = 64;
    Plan plan;
    for (int i = 0; i < kTextures; ++i)
        plan.pictures.push_back({kTextureSide, kTextureSide, checkerPixels(i, kTextureSide)});
    std::mt19937 random(20261223);
    struct Placed {
        Draw draw;
        int z;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < kQuadCount; ++i) {
        Draw draw{int(random() % kTextures), float(random() % (kScreenWide - kQuadSide)),
                  float(random() % (kScreenHigh - kQuadSide)), float(kQuadSide), float(kQuadSide)};
        placed.push_back({draw, int(random() % 1000)});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.z < b.z; });
    for (const Placed& p : placed) plan.draws.push_back(p.draw);
    return plan;
}

// A full-frame picture, transparent but for an ellipse of colour inside (x, y, w, h) from the top
// left, with a soft rim.
Picture layerPicture(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Picture picture{kScreenWide, kScreenHigh,
                    std::vector<std::uint8_t>(std::size_t(kScreenWide) * kScreenHigh * 4, 0)};
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            float dx = (float(col) - float(x) - float(w) / 2.0f) / (float(w) / 2.0f);
            float dy = (float(row) - float(y) - float(h) / 2.0f) / (float(h) / 2.0f);
            float d = dx * dx + dy * dy;
            if (d > 1.0f) continue;
            std::uint8_t* p = &picture.rgba[(std::size_t(row) * kScreenWide + std::size_t(col)) * 4];
            p[0] = std::uint8_t(r ^ (col & 15)), p[1] = std::uint8_t(g ^ (row & 15)), p[2] = b;
            p[3] = std::uint8_t(d > 0.9f ? 120 : 255);
        }
    }
    return picture;
}

Plan gameLikePlan() {
    Plan plan;
    Picture background{kScreenWide, kScreenHigh,
                       std::vector<std::uint8_t>(std::size_t(kScreenWide) * kScreenHigh * 4)};
    for (std::size_t i = 0; i < background.rgba.size(); i += 4) {
        std::size_t texel = i / 4;
        background.rgba[i] = std::uint8_t(250 - texel / kScreenWide / 8);
        background.rgba[i + 1] = std::uint8_t(200 + (texel % kScreenWide) / 32);
        background.rgba[i + 2] = 220;
        background.rgba[i + 3] = 255;
    }
    plan.pictures.push_back(std::move(background));
    plan.pictures.push_back(layerPicture(380, 120, 500, 600, 240, 190, 150));  // face
    plan.pictures.push_back(layerPicture(560, 80, 200, 138, 110, 60, 30));     // hair piece
    plan.pictures.push_back(layerPicture(470, 480, 120, 80, 250, 120, 140));   // blush
    plan.pictures.push_back(layerPicture(600, 40, 160, 90, 200, 60, 200));     // bow
    Picture panel{150, 700, std::vector<std::uint8_t>(150 * 700 * 4)};
    for (std::size_t i = 0; i < panel.rgba.size(); i += 4) {
        panel.rgba[i] = 230, panel.rgba[i + 1] = 220, panel.rgba[i + 2] = 255, panel.rgba[i + 3] = 230;
    }
    plan.pictures.push_back(std::move(panel));
    Picture button{100, 100, std::vector<std::uint8_t>(100 * 100 * 4, 0)};
    for (int row = 0; row < 100; ++row) {
        for (int col = 0; col < 100; ++col) {
            float d = std::hypot(float(col) - 49.5f, float(row) - 49.5f);
            std::uint8_t* p = &button.rgba[(std::size_t(row) * 100 + std::size_t(col)) * 4];
            p[0] = 255, p[1] = std::uint8_t(120 + row), p[2] = std::uint8_t(100 + col);
            p[3] = d < 46.0f ? 255 : d < 50.0f ? 100 : 0;
        }
    }
    plan.pictures.push_back(std::move(button));
    for (int i = 0; i < 5; ++i) plan.draws.push_back({i, 0.0f, 0.0f, float(kScreenWide), float(kScreenHigh)});
    plan.draws.push_back({5, 10.0f, 34.0f, 150.0f, 700.0f});
    for (int i = 0; i < 10; ++i)
        plan.draws.push_back({6, i < 5 ? 35.0f : 930.0f, 60.0f + float(i % 5) * 140.0f, 100.0f, 100.0f});
    return plan;
}

const Plan& planFor(int scene) {
    static const Plan quads = quadsPlan();
    static const Plan gameLike = gameLikePlan();
    return scene == kQuads ? quads : gameLike;
}

int sharedTextureRuns(const Plan& plan) {
    int runs = 0;
    for (std::size_t i = 0; i < plan.draws.size(); ++i)
        runs += i == 0 || plan.draws[i].picture != plan.draws[i - 1].picture;
    return runs;
}

// SDL on its offscreen video driver with a 1024 x 768 window; with a GLES2 context of its own for
// ours, or an SDL_Renderer.
struct SdlWindow {
    SDL_Window* window = nullptr;
    std::string fault;

    bool open() {
        // Set each time: SDL_Quit clears every hint, and the benchmarks run one after another.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");  // asking for a driver turns it off otherwise
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            fault = SDL_GetError();
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("bench", 0, 0, kScreenWide, kScreenHigh, SDL_WINDOW_OPENGL);
        if (!window) fault = SDL_GetError();
        return window != nullptr;
    }
    void close() {
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        SDL_Quit();
    }
};

// The CPU time of every thread of the process (the rasteriser's included), in ms: a busy machine
// stretches it far less than the wall time.
double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](timeval t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void syncGpu() {
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    benchmark::DoNotOptimize(pixel);
}

// Our renderer on an SDL GLES2 context, drawing into the window or a framebuffer object.
struct Ours {
    SdlWindow sdl;
    SDL_GLContext context = nullptr;
    unsigned int fboTexture = 0, fbo = 0;
    engine::render::gles2::Gles2Device* device = nullptr;
    std::vector<engine::Texture*> textures;

    bool start(int target, const Plan& plan, bool saving) {
        if (!sdl.open()) return false;
        context = SDL_GL_CreateContext(sdl.window);
        if (!context) {
            sdl.fault = SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(sdl.window, context);
        SDL_GL_SetSwapInterval(0);
        if (target == kFbo) {
            fboTexture = engine::render::gles2::createTexture(kScreenWide, kScreenHigh, nullptr);
            fbo = engine::render::gles2::createFramebuffer(fboTexture);
        }
        engine::render::gles2::Gles2Settings settings;
        settings.screenFramebuffer = fbo;
        settings.savingFill = saving;
        device = new engine::render::gles2::Gles2Device(settings);
        if (!device->init()) {
            sdl.fault = "the GLES2 device does not start";
            return false;
        }
        engine::RenderDevice::setCurrent(device);
        engine::Director::instance().renderer().setDevice(device);
        for (std::size_t i = 0; i < plan.pictures.size(); ++i) {
            const Picture& picture = plan.pictures[i];
            engine::Texture* texture = engine::Texture::createPixels(
                "bench" + std::to_string(i), picture.wide, picture.high, picture.rgba);
            texture->retain();
            textures.push_back(texture);
        }
        return true;
    }
    void stop() {
        for (engine::Texture* texture : textures) texture->release();
        textures.clear();
        engine::AutoreleasePool::drain();
        engine::Director::instance().renderer().setDevice(nullptr);
        delete device;
        device = nullptr;
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (fboTexture) glDeleteTextures(1, &fboTexture);
        fbo = fboTexture = 0;
        if (context) SDL_GL_DeleteContext(context);
        context = nullptr;
        sdl.close();
    }
};

void quadAt(engine::Vertex (&quad)[4], float x, float y, float wide, float high) {
    quad[0] = {x, y, 0.0f, 1.0f, {}};
    quad[1] = {x + wide, y, 1.0f, 1.0f, {}};
    quad[2] = {x, y + high, 0.0f, 0.0f, {}};
    quad[3] = {x + wide, y + high, 1.0f, 0.0f, {}};
}

// Arguments: scene, target, fill saving (0 off, 1 on).
void BM_OurRenderer(benchmark::State& state) {
    int scene = int(state.range(0)), target = int(state.range(1));
    const Plan& plan = planFor(scene);
    Ours ours;
    if (!ours.start(target, plan, state.range(2) != 0)) {
        state.SkipWithError(("no GLES2 context: " + ours.sdl.fault).c_str());
        ours.stop();
        return;
    }
    engine::Renderer& renderer = engine::Director::instance().renderer();
    auto frame = [&] {
        ours.device->beginFrame(engine::Size(kScreenWide, kScreenHigh), kScreenWide, kScreenHigh);
        engine::Vertex quad[4];
        for (const Draw& d : plan.draws) {
            quadAt(quad, d.x, d.y, d.wide, d.high);
            renderer.addQuad(ours.textures[std::size_t(d.picture)], engine::BlendFunc::alphaStraight(), quad);
        }
        renderer.flush();
        ours.device->endFrame();
        syncGpu();
    };
    frame();  // uploads the textures
    double cpuBefore = processCpuMs();
    for (auto _ : state) frame();
    state.counters["all_threads_ms"] = (processCpuMs() - cpuBefore) / double(state.iterations());
    state.counters["draw_calls"] = ours.device->drawCallsThisFrame();
    state.counters["texture_runs"] = sharedTextureRuns(plan);
    state.counters["screens"] = ours.device->counts().quadPixels / double(kScreenWide * kScreenHigh);
    ours.stop();
}

// Arguments: scene, target.
void BM_SdlRenderer(benchmark::State& state) {
    int scene = int(state.range(0)), target = int(state.range(1));
    const Plan& plan = planFor(scene);
    SdlWindow window;
    if (!window.open()) {
        state.SkipWithError(window.fault.c_str());
        window.close();
        return;
    }
    SDL_Renderer* sdl = SDL_CreateRenderer(window.window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    if (!sdl || SDL_GetRendererInfo(sdl, &info) != 0 || std::string(info.name) != "opengles2") {
        std::string why = std::string("no SDL_Renderer on opengles2: ") + (sdl ? info.name : SDL_GetError());
        state.SkipWithError(why.c_str());
        if (sdl) SDL_DestroyRenderer(sdl);
        window.close();
        return;
    }
    SDL_Texture* canvas = nullptr;
    if (target == kFbo) {
        canvas = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kScreenWide,
                                   kScreenHigh);
        if (!canvas || SDL_SetRenderTarget(sdl, canvas) != 0) {
            state.SkipWithError(SDL_GetError());
            if (canvas) SDL_DestroyTexture(canvas);
            SDL_DestroyRenderer(sdl);
            window.close();
            return;
        }
    }
    std::vector<SDL_Texture*> textures;
    for (const Picture& picture : plan.pictures) {
        SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 picture.wide, picture.high);
        SDL_UpdateTexture(texture, nullptr, picture.rgba.data(), picture.wide * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        textures.push_back(texture);
    }
    auto frame = [&] {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Draw& d : plan.draws) {
            // SDL's y runs down from the top; the same places as ours.
            SDL_FRect to{d.x, float(kScreenHigh) - d.y - d.high, d.wide, d.high};
            SDL_RenderCopyF(sdl, textures[std::size_t(d.picture)], nullptr, &to);
        }
        SDL_RenderFlush(sdl);
        unsigned char pixel[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
        benchmark::DoNotOptimize(pixel);
    };
    frame();
    double cpuBefore = processCpuMs();
    for (auto _ : state) frame();
    state.counters["all_threads_ms"] = (processCpuMs() - cpuBefore) / double(state.iterations());
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    if (canvas) SDL_DestroyTexture(canvas);
    SDL_DestroyRenderer(sdl);
    window.close();
}

// Argument 1: every stamp waits for the GPU (the worst case, a stamp with nothing to overlap);
// argument 0: stamps follow each other as a drag makes them, waited for once at the end.
void BM_RenderTextureStamp(benchmark::State& state) {
    bool waitEach = state.range(0) != 0;
    Ours ours;
    if (!ours.start(kFbo, planFor(kQuads), true)) {
        state.SkipWithError(("no GLES2 context: " + ours.sdl.fault).c_str());
        ours.stop();
        return;
    }
    engine::Renderer& renderer = engine::Director::instance().renderer();
    engine::Texture* canvas = engine::Texture::createTarget(kScreenWide, kScreenHigh);
    canvas->retain();
    renderer.beginTarget(canvas);
    renderer.clear(engine::Color4F{0.0f, 0.0f, 0.0f, 1.0f});
    renderer.endTarget();
    std::mt19937 random(7);
    engine::Texture* brush = ours.textures[0];
    engine::Vertex quad[4];
    for (auto _ : state) {
        renderer.flush();
        renderer.beginTarget(canvas);
        renderer.setColorMask(false, false, false, true);
        quadAt(quad, float(random() % 960), float(random() % 700), 60.0f, 60.0f);
        renderer.addQuad(brush, engine::BlendFunc::zeroZero(), quad);
        renderer.setColorMask(true, true, true, true);
        renderer.endTarget();
        if (waitEach) glFinish();
    }
    glFinish();
    canvas->release();
    ours.stop();
}

void sceneArguments(benchmark::internal::Benchmark* benchmark, bool withSaving) {
    for (int scene : {kQuads, kGameLike}) {
        for (int target : {kWindow, kFbo}) {
            if (withSaving) {
                benchmark->Args({scene, target, 0});
                benchmark->Args({scene, target, 1});
            } else {
                benchmark->Args({scene, target});
            }
        }
    }
}

BENCHMARK(BM_SdlRenderer)
    ->Apply([](benchmark::internal::Benchmark* b) { sceneArguments(b, false); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK(BM_OurRenderer)
    ->Apply([](benchmark::internal::Benchmark* b) { sceneArguments(b, true); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK(BM_RenderTextureStamp)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// Keeps each benchmark's time per iteration (ms) and counters for the summary, by its arguments.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // With --benchmark_repetitions the median stands for the repetitions (it comes last).
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            std::string name = run.run_name.function_name + "/" + run.run_name.args;
            milliseconds[name] = run.GetAdjustedRealTime();
            for (const auto& [key, counter] : run.counters) counters[name + "." + key] = counter.value;
        }
    }
    std::map<std::string, double> milliseconds;
    std::map<std::string, double> counters;
};

std::string key(const char* function, int scene, int target, int saving = -1) {
    std::string name = std::string(function) + "/" + std::to_string(scene) + "/" + std::to_string(target);
    return saving < 0 ? name : name + "/" + std::to_string(saving);
}

}  // namespace

int main(int argc, char** argv) {
    // The same allocator settings for both renderers, fixed before the process starts.
    if (!std::getenv("GLIBC_TUNABLES")) {
        setenv("GLIBC_TUNABLES", kTunables, 1);
        execv("/proc/self/exe", argv);
        std::perror("render_bench: cannot run itself again with GLIBC_TUNABLES");
    }
    // SDL's renderer and ours on its offscreen (EGL) video driver, on the same Mesa.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto& ms = reporter.milliseconds;
    auto& counters = reporter.counters;
    auto figure = [&](const std::string& name) { return ms.count(name) ? ms[name] : -1.0; };
    std::printf("\nGLIBC_TUNABLES=%s\n", std::getenv("GLIBC_TUNABLES"));
    double gameLike[2] = {-1.0, -1.0};
    for (int scene : {kQuads, kGameLike}) {
        std::printf("%s scene at %dx%d, ms a frame:       window        fbo\n", kSceneNames[scene],
                    kScreenWide, kScreenHigh);
        std::printf("  SDL_Renderer (batching on)       %8.3f   %8.3f\n",
                    figure(key("BM_SdlRenderer", scene, 0)), figure(key("BM_SdlRenderer", scene, 1)));
        std::printf("  ours, fill saving off            %8.3f   %8.3f\n",
                    figure(key("BM_OurRenderer", scene, 0, 0)), figure(key("BM_OurRenderer", scene, 1, 0)));
        std::printf("  ours                             %8.3f   %8.3f\n",
                    figure(key("BM_OurRenderer", scene, 0, 1)), figure(key("BM_OurRenderer", scene, 1, 1)));
        double ratios[2][2] = {{-1.0, -1.0}, {-1.0, -1.0}};
        for (int target : {kWindow, kFbo}) {
            double sdl = figure(key("BM_SdlRenderer", scene, target));
            for (int saving : {0, 1}) {
                double ours = figure(key("BM_OurRenderer", scene, target, saving));
                if (sdl > 0.0 && ours > 0.0) ratios[saving][target] = ours / sdl;
            }
        }
        std::printf("  ours / SDL_Renderer, saving off  %8.3f   %8.3f\n", ratios[0][0], ratios[0][1]);
        std::printf("  ours / SDL_Renderer              %8.3f   %8.3f   (goal: at most %s)\n", ratios[1][0],
                    ratios[1][1], scene == kQuads ? "1.0" : "0.7");
        auto cpu = [&](const std::string& name) {
            return counters.count(name + ".all_threads_ms") ? counters[name + ".all_threads_ms"] : -1.0;
        };
        std::printf(
            "  CPU of all threads, ms a frame:  SDL_Renderer %.3f / %.3f, ours %.3f / %.3f (saving off "
            "%.3f / %.3f)\n",
            cpu(key("BM_SdlRenderer", scene, 0)), cpu(key("BM_SdlRenderer", scene, 1)),
            cpu(key("BM_OurRenderer", scene, 0, 1)), cpu(key("BM_OurRenderer", scene, 1, 1)),
            cpu(key("BM_OurRenderer", scene, 0, 0)), cpu(key("BM_OurRenderer", scene, 1, 0)));
        std::string ours = key("BM_OurRenderer", scene, 1, 1);
        if (counters.count(ours + ".draw_calls"))
            std::printf(
                "  draw calls: %.0f for %.0f runs of shared texture and blend (goal: no more); "
                "area drawn %.2f screens (%.2f with the saving off)\n",
                counters[ours + ".draw_calls"], counters[ours + ".texture_runs"], counters[ours + ".screens"],
                counters[key("BM_OurRenderer", scene, 1, 0) + ".screens"]);
        if (scene == kGameLike) gameLike[0] = ratios[1][0], gameLike[1] = ratios[1][1];
    }
    double waited = figure("BM_RenderTextureStamp/1"), sustained = figure("BM_RenderTextureStamp/0");
    std::printf(
        "render-texture stamp at 1024x768 (goal: under 0.3 ms): %.4f ms waited for alone, "
        "%.4f ms one after another\n",
        waited, sustained);
    std::printf("render: game-like scene / SDL_Renderer %.3f window, %.3f fbo\n", gameLike[0], gameLike[1]);
    return 0;
}
