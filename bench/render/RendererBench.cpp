// The renderer against SDL2's own SDL_Renderer (its opengles2 driver on SDL's offscreen video
// driver), both on this machine's Mesa, in one run: 300 textured 64 x 64 quads from 40 distinct
// 256 x 256 textures in mixed z order on a 1024 x 768 screen, and the cost of one render-texture
// stamp (flush, an alpha-only zero/zero quad) into a 1024 x 768 target. Each frame ends with a
// glFinish-equivalent read so that the time is the GPU's too. Prints both frame times, their
// ratio (goal: at most 1.0), our draw calls against the runs of shared texture (goal: no more)
// and the stamp (goal: under 0.3 ms).

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/headless/EglContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/gles2/Gles2Device.h"
#include "engine/render/gles2/Gles2Textures.h"

namespace {

constexpr int kScreenWide = 1024, kScreenHigh = 768;
constexpr int kTextures = 40, kTextureSide = 256, kQuads = 300, kQuadSide = 64;

struct QuadPlan {
    int texture;
    float x, y;  // lower left, points
};

// The same scene for both renderers: random places, random z, drawn in z order.
std::vector<QuadPlan> scenePlan() {
    std::mt19937 random(20261223);
    struct Placed {
        QuadPlan plan;
        int z;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < kQuads; ++i) {
        QuadPlan plan{int(random() % kTextures), float(random() % (kScreenWide - kQuadSide)),
                      float(random() % (kScreenHigh - kQuadSide))};
        placed.push_back({plan, int(random() % 1000)});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.z < b.z; });
    std::vector<QuadPlan> plan;
    for (const Placed& p : placed) plan.push_back(p.plan);
    return plan;
}

int sharedTextureRuns(const std::vector<QuadPlan>& plan) {
    int runs = 0;
    for (std::size_t i = 0; i < plan.size(); ++i) runs += i == 0 || plan[i].texture != plan[i - 1].texture;
    return runs;
}

std::vector<std::uint8_t> texturePixels(int index) {
    std::vector<std::uint8_t> rgba(std::size_t(kTextureSide) * kTextureSide * 4);
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            std::uint8_t* p = &rgba[(std::size_t(y) * kTextureSide + x) * 4];
            p[0] = std::uint8_t(x + index * 13);
            p[1] = std::uint8_t(y + index * 29);
            p[2] = std::uint8_t((x ^ y) + index);
            p[3] = std::uint8_t(((x / 32 + y / 32) % 2) ? 255 : 160);  // some translucency
        }
    }
    return rgba;
}

void syncGpu() {
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    benchmark::DoNotOptimize(pixel);
}

// Our renderer on an EGL surfaceless context with a framebuffer as the screen.
struct OurRenderer {
    engine::platform::headless::EglContext context;
    unsigned int screenTexture = 0, screenFramebuffer = 0;
    engine::gles2::Gles2Device* device = nullptr;
    std::vector<engine::Texture*> textures;

    bool start() {
        if (!context.create()) return false;
        screenTexture = engine::gles2::createTexture(kScreenWide, kScreenHigh, nullptr);
        screenFramebuffer = engine::gles2::createFramebuffer(screenTexture);
        device = new engine::gles2::Gles2Device({false, screenFramebuffer});
        if (!device->init()) return false;
        engine::RenderDevice::setCurrent(device);
        engine::Director::instance().renderer().setDevice(device);
        for (int i = 0; i < kTextures; ++i) {
            engine::Texture* texture = engine::Texture::createPixels(
                "bench" + std::to_string(i), kTextureSide, kTextureSide, texturePixels(i));
            texture->retain();
            textures.push_back(texture);
        }
        return true;
    }
    void stop() {
        for (engine::Texture* texture : textures) texture->release();
        engine::AutoreleasePool::drain();
        engine::Director::instance().renderer().setDevice(nullptr);
        delete device;
        device = nullptr;
        glDeleteFramebuffers(1, &screenFramebuffer);
        glDeleteTextures(1, &screenTexture);
        context.destroy();
    }
};

void quadAt(engine::Vertex (&quad)[4], float x, float y, float side) {
    quad[0] = {x, y, 0.0f, 1.0f, {}};
    quad[1] = {x + side, y, 1.0f, 1.0f, {}};
    quad[2] = {x, y + side, 0.0f, 0.0f, {}};
    quad[3] = {x + side, y + side, 1.0f, 0.0f, {}};
}

std::map<std::string, double> counterOf;

void BM_OurRenderer(benchmark::State& state) {
    OurRenderer ours;
    if (!ours.start()) {
        state.SkipWithError("no GLES2 context");
        return;
    }
    std::vector<QuadPlan> plan = scenePlan();
    engine::Renderer& renderer = engine::Director::instance().renderer();
    auto frame = [&] {
        ours.device->beginFrame(engine::Size(kScreenWide, kScreenHigh), kScreenWide, kScreenHigh);
        engine::Vertex quad[4];
        for (const QuadPlan& p : plan) {
            quadAt(quad, p.x, p.y, float(kQuadSide));
            renderer.addQuad(ours.textures[std::size_t(p.texture)], engine::BlendFunc::alphaStraight(), quad);
        }
        renderer.flush();
        ours.device->endFrame();
        syncGpu();
    };
    frame();  // uploads the textures
    for (auto _ : state) frame();
    state.counters["draw_calls"] = ours.device->drawCallsThisFrame();
    state.counters["texture_runs"] = sharedTextureRuns(plan);
    ours.stop();
}

void BM_SdlRenderer(benchmark::State& state) {
    // Set each time: SDL_Quit clears every hint, and the benchmark may be run more than once.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kScreenWide, kScreenHigh, SDL_WINDOW_OPENGL);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (!sdl || SDL_GetRendererInfo(sdl, &info) != 0 || std::string(info.name) != "opengles2") {
        std::string why = std::string("no SDL_Renderer on opengles2: ") + (sdl ? info.name : SDL_GetError());
        state.SkipWithError(why.c_str());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return;
    }
    std::vector<SDL_Texture*> textures;
    for (int i = 0; i < kTextures; ++i) {
        SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 kTextureSide, kTextureSide);
        std::vector<std::uint8_t> rgba = texturePixels(i);
        SDL_UpdateTexture(texture, nullptr, rgba.data(), kTextureSide * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        textures.push_back(texture);
    }
    std::vector<QuadPlan> plan = scenePlan();
    auto frame = [&] {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const QuadPlan& p : plan) {
            // SDL's y runs down from the top; the same places as ours.
            SDL_FRect to{p.x, float(kScreenHigh) - p.y - float(kQuadSide), float(kQuadSide),
                         float(kQuadSide)};
            SDL_RenderCopyF(sdl, textures[std::size_t(p.texture)], nullptr, &to);
        }
        SDL_RenderFlush(sdl);
        unsigned char pixel[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
        benchmark::DoNotOptimize(pixel);
    };
    frame();
    for (auto _ : state) frame();
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

// Argument 1: every stamp waits for the GPU (the worst case, a stamp with nothing to overlap);
// argument 0: stamps follow each other as a drag makes them, waited for once at the end.
void BM_RenderTextureStamp(benchmark::State& state) {
    bool waitEach = state.range(0) != 0;
    OurRenderer ours;
    if (!ours.start()) {
        state.SkipWithError("no GLES2 context");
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
        quadAt(quad, float(random() % 960), float(random() % 700), 60.0f);
        renderer.addQuad(brush, engine::BlendFunc::zeroZero(), quad);
        renderer.setColorMask(true, true, true, true);
        renderer.endTarget();
        if (waitEach) glFinish();
    }
    glFinish();
    canvas->release();
    ours.stop();
}

BENCHMARK(BM_SdlRenderer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_OurRenderer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_RenderTextureStamp)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// Keeps each benchmark's time per iteration (ms) and counters for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            std::string name = run.benchmark_name();
            milliseconds[name] = run.GetAdjustedRealTime();
            for (const auto& [key, counter] : run.counters) counters[name + "." + key] = counter.value;
        }
    }
    std::map<std::string, double> milliseconds;
    std::map<std::string, double> counters;
};

}  // namespace

int main(int argc, char** argv) {
    // SDL's renderer on its offscreen (EGL) video driver, on the same Mesa as ours.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto& ms = reporter.milliseconds;
    std::string sdlName = "BM_SdlRenderer/min_time:1.000/real_time",
                ourName = "BM_OurRenderer/min_time:1.000/real_time";
    std::string waitedStamp = "BM_RenderTextureStamp/1/min_time:0.500/real_time";
    std::string sustainedStamp = "BM_RenderTextureStamp/0/min_time:0.500/real_time";
    std::printf("\n300 quads, 40 textures, 1024x768:\n");
    if (ms.count(ourName)) std::printf("  ours          %8.3f ms a frame\n", ms[ourName]);
    if (ms.count(sdlName)) std::printf("  SDL_Renderer  %8.3f ms a frame\n", ms[sdlName]);
    if (ms.count(ourName) && ms.count(sdlName) && ms[sdlName] > 0.0)
        std::printf("  ratio ours / SDL_Renderer: %.3f (goal: at most 1.0)\n", ms[ourName] / ms[sdlName]);
    if (reporter.counters.count(ourName + ".draw_calls"))
        std::printf("  draw calls: %.0f for %.0f runs of shared texture and blend (goal: no more)\n",
                    reporter.counters[ourName + ".draw_calls"], reporter.counters[ourName + ".texture_runs"]);
    if (ms.count(waitedStamp) && ms.count(sustainedStamp))
        std::printf(
            "render-texture stamp at 1024x768 (goal: under 0.3 ms): %.4f ms waited for alone, "
            "%.4f ms one after another\n",
            ms[waitedStamp], ms[sustainedStamp]);
    return 0;
}
