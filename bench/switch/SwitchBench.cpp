// Screen switches: the whole tour (title, selection, map, each room and back to the map) played
// twice, cold then warm, on the headless stage with a real GLES2 context (Mesa llvmpipe) and the
// placeholder pack, at 1024 x 768 and 2048 x 1536, drawing every frame as a device does and
// pacing frames at 60 a second (a frame that finishes early waits for its slot, so the picture
// loader's workers get the time a device would give them). Each switch prints: its longest frame,
// frames over 16.7 ms, main-thread time spent loading pictures, decodes, uploads and bytes
// uploaded; each size prints the median frame of the steady screens (the 0.5 s after each fade).
// A frame's time is the main loop's work plus glFinish, so the fill is in it.
//
//     bench_switch [--mode ahead|atdraw|both] [--unpaced] [--switches N] [--sizes 1024x768,...]
//     bench_switch --lookahead [--unpaced]    (what the picture look-ahead asks for; LookaheadFigures.h)
//
// --mode atdraw runs the same tour with pictures decoded and uploaded when first drawn (no loader,
// no hold), for a side-by-side figure; both (the default) runs atdraw first and then ahead.
// --switches N then alternates map and rooms for N switches and prints the bytes decoded and the
// process's resident memory at switch 50 and at the end. Nothing asserts on time. The last line
// reads "switch: worst frame / steady median C cold, W warm" for the loader's mode.

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LookaheadFigures.h"
#include "engine/Engine.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/TextureCache.h"
#include "tools/run/GameStage.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kOverFrame = 1000.0 / 60.0;  // ms

struct Tap {
    const char* label;  // the switch it starts
    float x, y;         // design points
    bool viaMenu;       // through the overlay: gear, then its map button
};

// Title to the map, then each room and back (the overlay's menu button returns to the map).
const Tap kIntro[] = {{"title -> selection", 765, 219, false}, {"selection -> map", 647, 224, false}};
const Tap kRooms[] = {{"map -> dress-up", 866, 536, false}, {"dress-up -> map", 0, 0, true},
                      {"map -> make-up", 804, 215, false},  {"make-up -> map", 0, 0, true},
                      {"map -> spa", 192, 249, false},      {"spa -> map", 0, 0, true},
                      {"map -> photo", 212, 546, false},    {"photo -> map", 0, 0, true}};

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0.0;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct SwitchFigures {
    std::string label;
    double longest = 0.0;  // ms
    int overFrame = 0;
    double loadingMs = 0.0;
    long decodes = 0, uploads = 0;
    double uploadedMb = 0.0;
    int heldFrames = 0;
};

class Tour {
  public:
    Tour(engine::Size size, bool ahead, bool paced) : paced_(paced) {
        runner::GameStageOptions options;
        options.visibleSize = size;
        options.graphics = true;
        options.drawEveryFrame = true;
        options.loadPicturesAhead = ahead;
        options.holdFadeWhileLoading = ahead;
        game_ = std::make_unique<runner::GameStage>(options);
        next_ = Clock::now();
    }

    // One frame: its time in ms (the main loop and the GPU's work).
    double frame() {
        if (paced_) {
            std::this_thread::sleep_until(next_);
            next_ +=
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
            if (next_ < Clock::now()) next_ = Clock::now();  // a late frame does not make the next ones rush
        }
        Clock::time_point start = Clock::now();
        engine::Director::instance().mainLoop();
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    // Taps (down, a frame, up) and runs frames until the fade is over; figures for the frames.
    SwitchFigures play(const Tap& tap) {
        const engine::TextureCacheStats before = engine::TextureCache::instance().stats();
        SwitchFigures figures;
        figures.label = tap.label;
        auto record = [&](double ms) {
            figures.longest = std::max(figures.longest, ms);
            figures.overFrame += ms > kOverFrame;
            figures.heldFrames += engine::Director::instance().isHoldingFade();
        };
        engine::testing::Stage& stage = game_->stage();
        auto touch = [&](float x, float y) {
            engine::Vec2 at = stage.design(x, y);
            stage.down(0, at);
            record(frame());
            stage.up(0, at);
            record(frame());
        };
        if (tap.viaMenu) {
            touch(965, 588);  // the gear opens the overlay
            for (int i = 0; i < 48; ++i) frame();
            touch(965, 386);  // its map button
        } else {
            touch(tap.x, tap.y);
        }
        for (int i = 0; i < 60 * 10 && engine::Director::instance().isFading(); ++i) record(frame());
        const engine::TextureCacheStats& after = engine::TextureCache::instance().stats();
        figures.loadingMs = (after.mainThreadLoadingSeconds - before.mainThreadLoadingSeconds) * 1000.0;
        figures.decodes = after.decodes - before.decodes;
        figures.uploads = after.uploads - before.uploads;
        figures.uploadedMb = double(after.uploadedBytes - before.uploadedBytes) / (1024.0 * 1024.0);
        return figures;
    }

    // Half a second of the steady screen; its frame times go to `steady`.
    void rest(std::vector<double>& steady) {
        for (int i = 0; i < 30; ++i) steady.push_back(frame());
    }

    std::string screen() const { return game_->screenName(); }

  private:
    std::unique_ptr<runner::GameStage> game_;
    bool paced_;
    Clock::time_point next_;
};

void print(const SwitchFigures& f) {
    std::printf(
        "  %-20s longest %6.1f ms  over-16.7 %3d  held %3d  loading %6.1f ms  decodes %3ld  uploads %3ld  "
        "uploaded %6.1f MB\n",
        f.label.c_str(), f.longest, f.overFrame, f.heldFrames, f.loadingMs, f.decodes, f.uploads,
        f.uploadedMb);
}

struct RunFigures {
    double coldWorst = 0.0, warmWorst = 0.0, steadyMedian = 0.0;
};

RunFigures tour(engine::Size size, bool ahead, bool paced) {
    std::printf("%s, %dx%d%s\n", ahead ? "loaded ahead" : "loaded at first draw", int(size.width),
                int(size.height), paced ? "" : ", unpaced");
    Tour tour(size, ahead, paced);
    std::vector<double> steady;
    tour.rest(steady);
    RunFigures run;
    std::printf(" cold\n");
    for (const Tap& tap : kIntro) {
        SwitchFigures f = tour.play(tap);
        print(f);
        run.coldWorst = std::max(run.coldWorst, f.longest);
        tour.rest(steady);
    }
    for (int round = 0; round < 2; ++round) {
        if (round == 1) std::printf(" warm\n");
        for (const Tap& tap : kRooms) {
            SwitchFigures f = tour.play(tap);
            print(f);
            (round == 0 ? run.coldWorst : run.warmWorst) =
                std::max(round == 0 ? run.coldWorst : run.warmWorst, f.longest);
            tour.rest(steady);
        }
    }
    run.steadyMedian = median(steady);
    const engine::TextureCacheStats& stats = engine::TextureCache::instance().stats();
    std::printf(
        " steady median %.2f ms; worst switch frame cold %.1f ms (%.2fx), warm %.1f ms (%.2fx); resident "
        "%.1f MB on %s\n",
        run.steadyMedian, run.coldWorst, run.coldWorst / run.steadyMedian, run.warmWorst,
        run.warmWorst / run.steadyMedian, double(stats.residentBytes) / (1024.0 * 1024.0),
        tour.screen().c_str());
    return run;
}

void manySwitches(int switches, bool ahead) {
    Tour tour(engine::Size(1024.0f, 768.0f), ahead, false);
    std::vector<double> ignored;
    for (const Tap& tap : kIntro) tour.play(tap);
    std::uint64_t decodedStart = engine::TextureCache::instance().stats().decodedBytes;
    double rssAt50 = 0.0;
    long decodes = 0;
    for (int n = 1; n <= switches; ++n) {
        SwitchFigures f = tour.play(kRooms[(n - 1) % (sizeof kRooms / sizeof kRooms[0])]);
        decodes += f.decodes;
        if (n == 50) rssAt50 = residentMegabytes();
    }
    double rssEnd = residentMegabytes();
    double decodedGb = double(engine::TextureCache::instance().stats().decodedBytes - decodedStart) / 1e9;
    std::printf(
        "%d switches, %s: decoded %.2f GB (%ld decodes), RSS %.1f MB at switch 50, %.1f MB at %d "
        "(%+.1f%%)\n",
        switches, ahead ? "loaded ahead" : "loaded at first draw", decodedGb, decodes, rssAt50, rssEnd,
        switches, (rssEnd - rssAt50) / rssAt50 * 100.0);
}

std::vector<engine::Size> parseSizes(const std::string& text) {
    std::vector<engine::Size> sizes;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        int w = 0, h = 0;
        if (std::sscanf(item.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
            sizes.emplace_back(float(w), float(h));
    }
    return sizes;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = "both";
    bool paced = true;
    int switches = 0;
    std::vector<engine::Size> sizes = {{1024.0f, 768.0f}, {2048.0f, 1536.0f}};
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--mode" && i + 1 < argc) {
            mode = argv[++i];
        } else if (arg == "--unpaced") {
            paced = false;
        } else if (arg == "--switches" && i + 1 < argc) {
            switches = std::atoi(argv[++i]);
        } else if (arg == "--lookahead") {
            mode = "lookahead";
        } else if (arg == "--sizes" && i + 1 < argc) {
            sizes = parseSizes(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: %s [--mode ahead|atdraw|both] [--unpaced] [--switches N] [--sizes WxH,...] "
                         "[--lookahead]\n",
                         argv[0]);
            return 2;
        }
    }
    if (mode == "lookahead") {
        printLookaheadFigures(paced);
        return 0;
    }
    if (mode != "ahead" && mode != "atdraw" && mode != "both") {
        std::fprintf(stderr, "--mode: ahead, atdraw or both\n");
        return 2;
    }
    std::printf(
        "picture loader: %u cores, %d workers when loading ahead, upload budget %.1f ms a frame, texture "
        "budget %zu MB\n",
        std::thread::hardware_concurrency(), std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 4),
        engine::PictureLoaderSettings().uploadSecondsPerFrame * 1000.0,
        engine::TextureCache::kDefaultBudgetBytes >> 20);
    if (switches > 0) {
        if (mode != "ahead") manySwitches(switches, false);
        if (mode != "atdraw") manySwitches(switches, true);
        return 0;
    }
    double worstCold = 0.0, worstWarm = 0.0;
    for (bool ahead : {false, true}) {
        if ((ahead && mode == "atdraw") || (!ahead && mode == "ahead")) continue;
        double cold = 0.0, warm = 0.0;
        for (engine::Size size : sizes) {
            RunFigures run = tour(size, ahead, paced);
            cold = std::max(cold, run.coldWorst / run.steadyMedian);
            warm = std::max(warm, run.warmWorst / run.steadyMedian);
        }
        std::printf("%s: worst switch frame / steady median %.2f cold, %.2f warm\n",
                    ahead ? "loaded ahead" : "loaded at first draw", cold, warm);
        worstCold = cold;
        worstWarm = warm;
    }
    std::printf("switch: worst frame / steady median %.2f cold, %.2f warm\n", worstCold, worstWarm);
    return 0;
}
