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
//
// The third is the start-up goal itself: from the spawn (CLOCK_MONOTONIC, taken by this process
// just before posix_spawn) to the first drawn title frame (glFinish done, the same clock read by
// the child, first_title_frame, and printed on a pipe), with no PNG encode. Argument 0 makes the
// GL context before launching (no overlap), 1 after (the title's pictures decode on the loader's
// workers while the driver starts), so both orders are measured side by side in one run; the
// in-process figure takes the same argument.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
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

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Spawns first_title_frame; seconds from just before the spawn to its first drawn title frame,
// or a negative number if it failed.
double spawnToFirstFrame(bool contextFirst) {
    int out[2];
    if (pipe(out) != 0) return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* argv[] = {LAGUNELLA_FIRST_FRAME, contextFirst ? "--context-first" : nullptr, nullptr};
    pid_t pid = 0;
    double spawned = monotonicSeconds();
    int failed =
        posix_spawn(&pid, LAGUNELLA_FIRST_FRAME, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string printed;
    char buffer[128];
    for (ssize_t got; !failed && (got = read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, size_t(got));
    close(out[0]);
    if (failed) return -1.0;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || printed.empty()) return -1.0;
    return std::strtod(printed.c_str(), nullptr) - spawned;
}

void BM_SpawnToFirstTitleFrameWithoutEncode(benchmark::State& state) {
    if (!std::filesystem::exists(std::string(LAGUNELLA_PACK_DIR) + "/Level_BG_1.png")) {
        state.SkipWithError("no placeholder pack in " LAGUNELLA_PACK_DIR);
        return;
    }
    bool contextFirst = state.range(0) == 0;
    if (spawnToFirstFrame(contextFirst) < 0.0) {  // warms the file cache
        state.SkipWithError("first_title_frame failed");
        return;
    }
    for (auto _ : state) {
        double seconds = spawnToFirstFrame(contextFirst);
        if (seconds < 0.0) {
            state.SkipWithError("first_title_frame failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetLabel(contextFirst ? "context before launching" : "context after launching (overlap)");
}
// Interleaved orders (0, 1, 0, 1) so that a change in the machine's load shows in both.
BENCHMARK(BM_SpawnToFirstTitleFrameWithoutEncode)
    ->Arg(0)
    ->Arg(1)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

void BM_StageBootToFirstTitleFrame(benchmark::State& state) {
    runner::GameStageOptions options;
    options.graphics = true;
    options.contextAfterLaunching = state.range(0) != 0;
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
BENCHMARK(BM_StageBootToFirstTitleFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
