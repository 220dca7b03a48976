// What each screen costs to draw at 1024 x 768 on the headless GLES2 renderer (Mesa llvmpipe) and
// the placeholder pack, with the renderer's fill saving off ("before") and on ("after"), side by
// side in one run. Each screen is reached as a player would (with a pick where there is one), then
// drawn once from cold textures (a lost context drops them all): the pictures decoded for that
// frame, their RGBA bytes, the texture bytes uploaded and the area of the quads drawn, in screens;
// then the median of warm frames (each waited for with glFinish). Nothing here asserts.
//
//     bench_fill [repeats]     (warm frames per screen and mode, default 40)

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/headless/HeadlessView.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/gles2/Gles2Device.h"
#include "tools/run/GameStage.h"

namespace {

struct ScreenWalk {
    const char* screen;
    std::vector<const char*> taps;  // nodes tapped in turn, each followed by its fade
};

const ScreenWalk kScreens[] = {
    {"title", {}},
    {"selection", {"playButton"}},
    {"map", {"playButton", "nameSprites[2]"}},
    {"dress-up", {"playButton", "nameSprites[2]", "dressUpSpot", "dressTab", "dressButtons[3]"}},
    {"make-up", {"playButton", "nameSprites[3]", "makeUpSpot", "categoryButtons[2]", "eyeballButtons[2]"}},
    {"spa", {"playButton", "nameSprites[1]", "spaSpot"}},
    {"photo", {"playButton", "nameSprites[4]", "photoSpot", "backdropButton", "nextButton"}},
};

struct Figures {
    long long decodes = 0;
    double decodedMB = 0.0, textureMB = 0.0, screens = 0.0, frameMs = 0.0;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

Figures measure(engine::render::gles2::Gles2Device& device, engine::platform::headless::HeadlessView& view,
                engine::testing::Stage& stage, bool saving, int repeats, double screenPixels) {
    device.setSavingFill(saving);
    stage.loseContext();
    engine::render::gles2::Gles2Counts before = device.counts();
    view.drawFrame();
    glFinish();
    engine::render::gles2::Gles2Counts after = device.counts();
    Figures figures;
    figures.decodes = after.decodes - before.decodes;
    figures.decodedMB = double(after.decodedBytes - before.decodedBytes) / 1e6;
    figures.textureMB = double(after.textureBytes - before.textureBytes) / 1e6;
    figures.screens = after.quadPixels / screenPixels;
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        auto start = std::chrono::steady_clock::now();
        view.drawFrame();
        glFinish();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    figures.frameMs = median(times);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const engine::Size size{1024.0f, 768.0f};
    std::printf("Each screen at %.0fx%.0f, before (fill saving off) and after (on); %d warm frames each\n",
                double(size.width), double(size.height), repeats);
    std::printf("%-10s %15s %17s %17s %15s %17s\n", "", "decodes", "decoded MB", "texture MB",
                "area (screens)", "frame ms (median)");
    std::printf("%-10s %7s %7s %8s %8s %8s %8s %7s %7s %8s %8s\n", "screen", "before", "after", "before",
                "after", "before", "after", "before", "after", "before", "after");
    double worstBefore = 0.0, worstAfter = 0.0;
    for (const ScreenWalk& walk : kScreens) {
        runner::GameStageOptions options;
        options.visibleSize = size;
        options.graphics = true;
        runner::GameStage game(options);
        engine::testing::Stage& stage = game.stage();
        stage.step(2);
        bool lost = false;
        for (const char* name : walk.taps) {
            if (!game.tapNode(name)) lost = true;
            stage.advance(engine::Director::kFadeSeconds + 0.05);
        }
        stage.advance(0.3);
        auto* device = dynamic_cast<engine::render::gles2::Gles2Device*>(engine::RenderDevice::current());
        auto* view =
            dynamic_cast<engine::platform::headless::HeadlessView*>(engine::Director::instance().glView());
        if (lost || !device || !view) {
            std::printf("%-10s not reached (or no GLES2 context)\n", walk.screen);
            continue;
        }
        double screenPixels = double(size.width) * double(size.height);
        Figures before = measure(*device, *view, stage, false, repeats, screenPixels);
        Figures after = measure(*device, *view, stage, true, repeats, screenPixels);
        std::printf("%-10s %7lld %7lld %8.1f %8.1f %8.1f %8.1f %7.2f %7.2f %8.2f %8.2f\n", walk.screen,
                    before.decodes, after.decodes, before.decodedMB, after.decodedMB, before.textureMB,
                    after.textureMB, before.screens, after.screens, before.frameMs, after.frameMs);
        worstBefore = std::max(worstBefore, before.screens);
        worstAfter = std::max(worstAfter, after.screens);
    }
    std::printf("fill: most area drawn on a screen %.2f screens before, %.2f after\n", worstBefore,
                worstAfter);
    return 0;
}
