// What entering the dress-up room and the photo studio costs, on the game's headless stage with a
// real GLES2 context (Mesa llvmpipe) and the placeholder pack:
// - SceneFactory: building the scene (screen, doll, lists, overlay), with the texture cache warm
//   (every picture already known) and empty (every picture's file found and its header read again);
// - FadeSwitchLongestFrame: the longest frame of a whole 1-second fade switch from the map, drawn
//   every frame as on the desktop; the first frame holds the factory, the frame after the exchange
//   draws the new screen for the first time (decoding and uploading its pictures when cold).
// - FrameAfterPicks: one frame of logic (no drawing) after 5,000 dress picks in the room, with the
//   finished sparkles left in the scene ("kept", as the room once did) and taken out ("removed");
//   counters rss_mb (resident memory the picks added) and sparkles (systems left in the room).
// The iteration time of FadeSwitchLongestFrame is that longest frame; 1/60 s is the goal when warm.
// Its counters: worst_ms (the longest of all runs), worst_frame (which frame of its switch that was;
// the exchange is frame 30) and median_ms (a typical frame). llvmpipe draws on every core, so the
// frame figures move with the machine's load.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "src/screens/DressUp_View.h"
#include "src/screens/Map_View.h"
#include "src/screens/Photo_View.h"
#include "src/shell/GameState.h"
#include "tools/run/GameStage.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Cache { Warm, Empty };

// The game booted with graphics, faded once into T and back to the map, so that T's pictures have
// been decoded and drawn (the warm start).
template <typename T>
std::unique_ptr<runner::GameStage> stageThatHasShown() {
    MUSIC = 1;
    Char_Select = 1;
    runner::GameStageOptions options;
    options.graphics = true;
    auto game = std::make_unique<runner::GameStage>(options);
    engine::Director& director = engine::Director::instance();
    director.setDrawEveryFrame(true);
    // Each scene is made just before it is run: an unrun scene is freed at the next frame's end.
    director.replaceScene(T::createScene());
    game->stage().advance(engine::Director::kFadeSeconds + 0.1);
    director.replaceScene(Map_View::createScene());
    game->stage().advance(engine::Director::kFadeSeconds + 0.1);
    return game;
}

template <typename T>
void SceneFactory(benchmark::State& state, Cache cache) {
    auto game = stageThatHasShown<T>();
    for (auto _ : state) {
        if (cache == Cache::Empty) {
            state.PauseTiming();
            engine::TextureCache::instance().removeAll();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(T::createScene());
        state.PauseTiming();
        engine::AutoreleasePool::drain();  // the scene nobody runs is freed here
        state.ResumeTiming();
    }
}

template <typename T>
void FadeSwitchLongestFrame(benchmark::State& state, Cache cache) {
    auto game = stageThatHasShown<T>();
    engine::Director& director = engine::Director::instance();
    double longestOverall = 0.0;
    int worstFrame = 0;          // frames since the switch began
    std::vector<double> frames;  // every frame of every switch, seconds
    for (auto _ : state) {
        // Back on the map (untimed); an empty cache forgets every picture the map does not hold.
        director.replaceScene(Map_View::createScene());
        game->stage().advance(engine::Director::kFadeSeconds + 0.1);
        if (cache == Cache::Empty) engine::TextureCache::instance().removeAll();

        double longest = 0.0;
        for (int frame = 0; frame == 0 || director.isFading(); ++frame) {
            Clock::time_point start = Clock::now();
            if (frame == 0) director.replaceScene(T::createScene());
            director.mainLoop();
            double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            longest = std::max(longest, seconds);
            frames.push_back(seconds);
            if (seconds >= longestOverall) {
                longestOverall = seconds;
                worstFrame = frame;
            }
        }
        state.SetIterationTime(longest);
    }
    state.counters["worst_ms"] = longestOverall * 1000.0;
    state.counters["worst_frame"] = worstFrame;
    std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2] * 1000.0;
}

template <typename T>
void registerScreen(const char* name) {
    for (Cache cache : {Cache::Warm, Cache::Empty}) {
        std::string suffix = std::string(name) + (cache == Cache::Warm ? "/warm" : "/empty");
        benchmark::RegisterBenchmark(("SceneFactory/" + suffix).c_str(), [cache](benchmark::State& state) {
            SceneFactory<T>(state, cache);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            ("FadeSwitchLongestFrame/" + suffix).c_str(),
            [cache](benchmark::State& state) { FadeSwitchLongestFrame<T>(state, cache); })
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
}

// Resident memory of the process, bytes (/proc/self/statm).
double residentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

void FrameAfterPicks(benchmark::State& state, bool keepFinished) {
    MUSIC = 1;
    Char_Select = 1;
    runner::GameStage game;
    engine::Director& director = engine::Director::instance();
    director.replaceScene(DressUp_View::createScene());
    game.stage().advance(engine::Director::kFadeSeconds + 0.1);
    auto* view = dynamic_cast<DressUp_View*>(game.screen());
    game.tapNode("dressTab");
    game.stage().advance(1.0);
    double before = residentBytes();
    for (int pick = 0; pick < 5000; ++pick) {
        game.tapNode("dressButtons[2]");
        if (keepFinished) {
            for (engine::Node* child : view->children()) {
                if (auto* sparkle = dynamic_cast<engine::ParticleSystem*>(child))
                    sparkle->setRemoveWhenDone(false);
            }
        }
    }
    game.stage().advance(3.0);  // every sparkle has finished
    double added = residentBytes() - before;
    int sparkles = 0;
    for (engine::Node* child : view->children())
        sparkles += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
    for (auto _ : state) director.mainLoop();
    state.counters["rss_mb"] = added / 1e6;
    state.counters["sparkles"] = sparkles;
}

}  // namespace

int main(int argc, char** argv) {
    for (bool keep : {true, false}) {
        benchmark::RegisterBenchmark(keep ? "FrameAfterPicks/kept" : "FrameAfterPicks/removed",
                                     [keep](benchmark::State& state) { FrameAfterPicks(state, keep); })
            ->Unit(benchmark::kMicrosecond);
    }
    registerScreen<DressUp_View>("DressUp_View");
    registerScreen<Photo_View>("Photo_View");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
