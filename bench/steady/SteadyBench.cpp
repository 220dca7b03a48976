// Steady frames: one screen of the game held still on the headless stage (Mesa llvmpipe, the
// placeholder pack) for N frames drawn as bench_switch draws them (the Director's main loop, then
// glFinish), paced at 60 a second or back to back. Prints per screen the distribution of the
// frame times (median, p90, p99, the longest, each against the median), of the main loop's own
// part and of glFinish (the rasterizer finishing the frame), the noise floor as bench_switch
// takes it (the longest of each run of 60 frames against the median, at the median run), and for
// each frame longer than 1.25x the median its phases. With --threads each long frame also shows
// what the process's threads did in it (from /proc/self/task/*/schedstat: time on a CPU, time
// runnable but waiting for one, and how often each was scheduled), beside the same for the
// median frame, so that a spike can be put down to a thread of ours, to the rasterizer's threads
// waiting for a CPU, or to the same work simply running slower; and the machine's steal time.
//
//     bench_steady [--screens title,selection,map,dress-up,make-up,spa,photo] [--frames N]
//                  [--size WxH] [--unpaced] [--threads] [--idle-gap MS] [--spin] [--pin-rasterizer]
//
// --idle-gap sleeps that long after each frame instead of pacing to 60 a second (0: back to
// back, as --unpaced). --spin keeps the main thread busy in its waits (no sleep), so that its
// CPU stays awake between frames. Each frame's minor page faults are counted (the driver's heap
// given back and faulted in again would show there). llvmpipe's own threads follow
// LP_NUM_THREADS and the allowed CPUs (taskset); --pin-rasterizer puts each of them on a CPU of
// its own among the allowed ones once the screen is reached (a test of where their waits come
// from). Nothing asserts on time. The last line reads
// "steady: longest of 60 / median F (noise floor), p99 / median P, at the median screen".

#include <GLES2/gl2.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProcessThreads.h"
#include "engine/Engine.h"
#include "engine/render/PictureLoader.h"
#include "tools/run/GameStage.h"

namespace {

using bench::ThreadClock;
using bench::ThreadClocks;
using Clock = std::chrono::steady_clock;

struct Tap {
    float x, y;  // design points
};

// How to reach each screen from the title (the taps bench_switch plays).
struct Route {
    const char* screen;
    std::vector<Tap> taps;
};
const Route kRoutes[] = {
    {"title", {}},
    {"selection", {{765, 219}}},
    {"map", {{765, 219}, {647, 224}}},
    {"dress-up", {{765, 219}, {647, 224}, {866, 536}}},
    {"make-up", {{765, 219}, {647, 224}, {804, 215}}},
    {"spa", {{765, 219}, {647, 224}, {192, 249}}},
    {"photo", {{765, 219}, {647, 224}, {212, 546}}},
};

double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    std::size_t at = std::min(values.size() - 1, std::size_t(q * double(values.size())));
    return values[at];
}
double median(const std::vector<double>& values) {
    return quantile(values, 0.5);
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Frame {
    double total = 0.0, own = 0.0, gpu = 0.0;  // ms: all, the main loop, glFinish
    engine::FrameTimes phases;                 // seconds
    std::vector<ThreadClock> threads;          // with --threads
    long faults = 0;                           // the process's minor page faults in it
    int index = 0;
};

struct Options {
    engine::Size size{1024.0f, 768.0f};
    int frames = 600;
    double gapMs = -1.0;  // < 0: paced to 60 a second; else a sleep of this long after each frame
    bool threads = false;
    bool spin = false;
    bool pinRasterizer = false;
};

class Bench {
  public:
    explicit Bench(const Options& options) : options_(options) {
        runner::GameStageOptions stage;
        stage.visibleSize = options.size;
        stage.graphics = true;
        stage.drawEveryFrame = true;
        stage.loadPicturesAhead = true;
        stage.holdFadeWhileLoading = true;
        game_ = std::make_unique<runner::GameStage>(stage);
        next_ = Clock::now();
    }

    // Plays the route's taps and lets every fade and every picture settle.
    void reach(const Route& route) {
        settle();
        for (const Tap& tap : route.taps) {
            game_->stage().tap(game_->stage().design(tap.x, tap.y));
            settle();
        }
    }
    std::string screen() const { return game_->screenName(); }

    Frame frame() {
        wait();
        engine::Director& director = engine::Director::instance();
        ThreadClocks before;
        if (options_.threads) before = bench::readThreads();
        long faultsBefore = minorFaults();
        Clock::time_point start = Clock::now();
        director.mainLoop();
        Clock::time_point drawn = Clock::now();
        glFinish();
        Clock::time_point finished = Clock::now();
        Frame f;
        f.total = std::chrono::duration<double, std::milli>(finished - start).count();
        f.own = std::chrono::duration<double, std::milli>(drawn - start).count();
        f.gpu = std::chrono::duration<double, std::milli>(finished - drawn).count();
        f.phases = director.lastFrameTimes();
        f.faults = minorFaults() - faultsBefore;
        if (options_.threads) f.threads = bench::between(before, bench::readThreads());
        return f;
    }

  private:
    void settle() {
        for (int i = 0; i < 600 && (engine::Director::instance().isFading() ||
                                    engine::PictureLoader::instance().pending() > 0);
             ++i)
            frame();
        for (int i = 0; i < 60; ++i) frame();  // the look-ahead's pass and the warm-up's states
    }

    void wait() {
        if (options_.gapMs == 0.0) return;
        Clock::time_point until =
            options_.gapMs > 0.0
                ? Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double, std::milli>(options_.gapMs))
                : next_;
        if (options_.gapMs < 0.0) {
            next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
            if (next_ < Clock::now()) next_ = Clock::now();
        }
        if (options_.spin) {
            while (Clock::now() < until) {
            }
        } else {
            std::this_thread::sleep_until(until);
        }
    }

    Options options_;
    std::unique_ptr<runner::GameStage> game_;
    Clock::time_point next_;
};

void printThreads(const char* label, const std::vector<ThreadClock>& threads) {
    std::printf("      %s:", label);
    for (const ThreadClock& t : threads)
        std::printf("  %s %.2f run %.2f wait %ld", t.name.c_str(), t.running, t.waiting, t.slices);
    std::printf("\n");
}

struct ScreenFigures {
    double floor = 0.0, p99 = 0.0;  // against the median
};

ScreenFigures measure(Bench& bench, const Options& options) {
    std::vector<Frame> frames;
    double stealBefore = bench::stealMs();
    for (int i = 0; i < options.frames; ++i) {
        frames.push_back(bench.frame());
        frames.back().index = i;
    }
    double steal = bench::stealMs() - stealBefore;
    std::vector<double> total, own, gpu;
    for (const Frame& f : frames) {
        total.push_back(f.total);
        own.push_back(f.own);
        gpu.push_back(f.gpu);
    }
    double mid = median(total);
    std::vector<double> windows;
    for (std::size_t at = 0; at + 60 <= total.size(); at += 60)
        windows.push_back(
            *std::max_element(total.begin() + std::ptrdiff_t(at), total.begin() + std::ptrdiff_t(at + 60)) /
            mid);
    ScreenFigures figures;
    figures.floor = median(windows);
    figures.p99 = quantile(total, 0.99) / mid;
    int over = 0;
    for (double t : total) over += t > 1.25 * mid;
    std::printf(
        "  %-12s %d frames: median %.2f ms, p90 %.2fx, p99 %.2fx, longest %.2fx; over 1.25x %d; longest of "
        "60 "
        "%.2fx at the median run, %.2fx at the worst; steal %.0f ms\n",
        bench.screen().c_str(), options.frames, mid, quantile(total, 0.9) / mid, figures.p99,
        *std::max_element(total.begin(), total.end()) / mid, over, figures.floor,
        windows.empty() ? 0.0 : *std::max_element(windows.begin(), windows.end()), steal);
    auto line = [](const char* label, const std::vector<double>& v) {
        std::printf("    %-10s median %5.2f  p90 %5.2f  p99 %5.2f  longest %5.2f ms\n", label, median(v),
                    quantile(v, 0.9), quantile(v, 0.99), *std::max_element(v.begin(), v.end()));
    };
    line("main loop", own);
    line("glFinish", gpu);
    std::vector<double> faults;
    for (const Frame& f : frames) faults.push_back(double(f.faults));
    std::printf("    page faults a frame: median %.0f, p99 %.0f, the most %.0f\n", median(faults),
                quantile(faults, 0.99), *std::max_element(faults.begin(), faults.end()));
    if (options.threads) {
        // The frame nearest the median, for comparison.
        const Frame* typical = &frames.front();
        for (const Frame& f : frames)
            if (std::abs(f.total - mid) < std::abs(typical->total - mid)) typical = &f;
        std::printf("    a median frame: %d, %.2f ms (main loop %.2f, glFinish %.2f); %ld page faults\n",
                    typical->index, typical->total, typical->own, typical->gpu, typical->faults);
        printThreads("threads (ms)", typical->threads);
    }
    for (const Frame& f : frames) {
        if (f.total <= 1.25 * mid) continue;
        std::printf(
            "    frame %4d %6.2f ms (%4.2fx): touches %5.2f loading %5.2f nodes %5.2f drawing %5.2f "
            "releasing %5.2f glFinish %5.2f; %ld page faults\n",
            f.index, f.total, f.total / mid, f.phases.touches * 1e3, f.phases.loading * 1e3,
            f.phases.nodes * 1e3, f.phases.drawing * 1e3, f.phases.releasing * 1e3, f.gpu, f.faults);
        if (options.threads) printThreads("threads (ms)", f.threads);
    }
    return figures;
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) items.push_back(item);
    return items;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> screens = {"title", "map", "spa"};
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        int w = 0, h = 0;
        if (arg == "--screens" && i + 1 < argc) {
            screens = split(argv[++i]);
        } else if (arg == "--frames" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            options.frames = std::atoi(argv[++i]);
        } else if (arg == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 &&
                   w > 0 && h > 0) {
            options.size = engine::Size(float(w), float(h));
            ++i;
        } else if (arg == "--unpaced") {
            options.gapMs = 0.0;
        } else if (arg == "--idle-gap" && i + 1 < argc && std::atof(argv[i + 1]) >= 0.0) {
            options.gapMs = std::atof(argv[++i]);
        } else if (arg == "--threads") {
            options.threads = true;
        } else if (arg == "--pin-rasterizer") {
            options.pinRasterizer = true;
        } else if (arg == "--spin") {
            options.spin = true;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--screens title,selection,map,dress-up,make-up,spa,photo] [--frames N] "
                         "[--size WxH] [--unpaced] [--threads] [--idle-gap MS] [--spin] [--pin-rasterizer]\n",
                         argv[0]);
            return 2;
        }
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    int cpus = bench::allowedCpus();
    std::printf("steady frames at %dx%d, %s%s, LP_NUM_THREADS %s, %d CPUs allowed\n", int(options.size.width),
                int(options.size.height),
                options.gapMs < 0.0    ? "paced at 60 a second"
                : options.gapMs == 0.0 ? "back to back"
                                       : "an idle gap after each frame",
                options.spin ? " (spinning in the waits)" : "", threads ? threads : "unset", cpus);
    std::vector<double> floors, p99s;
    for (const std::string& name : screens) {
        const Route* route = nullptr;
        for (const Route& r : kRoutes)
            if (name == r.screen) route = &r;
        if (!route) {
            std::fprintf(stderr,
                         "--screens: %s is not one of title, selection, map, dress-up, make-up, spa, photo\n",
                         name.c_str());
            return 2;
        }
        Bench bench(options);  // a fresh game for each screen: the route alone leads there
        bench.reach(*route);
        if (options.pinRasterizer)
            std::printf("  %d rasterizer threads pinned, one a CPU\n", bench::pinRasterizer());
        ScreenFigures f = measure(bench, options);
        floors.push_back(f.floor);
        p99s.push_back(f.p99);
    }
    std::printf(
        "steady: longest of 60 / median %.2f (noise floor), p99 / median %.2f, at the median screen\n",
        median(floors), median(p99s));
    return 0;
}
