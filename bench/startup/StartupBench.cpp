// Start-up: from process start to the first drawn frame of the title screen. Each iteration
// spawns lagunella-run with a script of one `shot` (headless, placeholder pack) and waits for it
// to exit, so the figure covers loading the program, the GL context, the title's creation, its
// pictures' decoding and the first frame (and writing it as PNG, a few milliseconds). One
// untimed run first warms the file cache. The goal is under 150 ms, in a release build (a debug
// build's figure is about twice as high). Without the placeholder pack the pictures would be
// cheap placeholders, so the benchmark refuses to run then.
//
// A second figure splits off what happens inside the process: the game booted on a fresh headless
// stage with graphics (GL context, title screen) and its first frame drawn and read back.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tools/run/GameStage.h"

extern char** environ;

namespace {

std::string workFolder() {
    static std::string folder = [] {
        std::string path =
            std::filesystem::temp_directory_path() / ("lagunella-startup-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        std::ofstream(path + "/first-frame.script") << "shot title\n";
        return path;
    }();
    return folder;
}

// Runs lagunella-run once; its exit status, or -1 if it could not be started.
int runOnce() {
    std::string folder = workFolder();
    std::string script = folder + "/first-frame.script";
    std::string out = folder + "/out";
    const char* argv[] = {LAGUNELLA_RUN, "--script", script.c_str(), "--out", out.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, LAGUNELLA_RUN, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_ProcessStartToFirstTitleFrame(benchmark::State& state) {
    if (!std::filesystem::exists(std::string(LAGUNELLA_PACK_DIR) + "/Level_BG_1.png")) {
        state.SkipWithError("no placeholder pack in " LAGUNELLA_PACK_DIR);
        return;
    }
    if (runOnce() != 0) {
        state.SkipWithError("lagunella-run failed");
        return;
    }
    for (auto _ : state) {
        if (runOnce() != 0) {
            state.SkipWithError("lagunella-run failed");
            break;
        }
    }
    bool drawn = std::filesystem::exists(workFolder() + "/out/title.png");
    state.counters["frame_written"] = drawn ? 1.0 : 0.0;
}
BENCHMARK(BM_ProcessStartToFirstTitleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_StageBootToFirstTitleFrame(benchmark::State& state) {
    runner::GameStageOptions options;
    options.graphics = true;
    std::optional<runner::GameStage> game;
    for (auto _ : state) {
        state.PauseTiming();  // the previous stage's teardown is not part of start-up
        game.reset();
        state.ResumeTiming();
        game.emplace(options);
        benchmark::DoNotOptimize(game->stage().pixel(512.0f, 384.0f));
    }
    game.reset();
}
BENCHMARK(BM_StageBootToFirstTitleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
