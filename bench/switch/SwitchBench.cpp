// Screen switches: the whole tour (title, selection, map, each room and back to the map) played
// twice, cold then warm, on the headless stage with a real GLES2 context (Mesa llvmpipe) and the
// placeholder pack, at 1024 x 768 and 2048 x 1536, drawing every frame as a device does and
// pacing frames at 60 a second (a frame that finishes early waits for its slot, so the picture
// loader's workers get the time a device would give them). Each switch prints: its longest frame,
// frames over 16.7 ms, main-thread time spent loading pictures, decodes, uploads and bytes
// uploaded, pictures drawn before the loader brought them; each size prints the median frame of
// the steady screens (the 0.5 s after each fade), overall and by screen. A frame's time is the
// main loop's work plus glFinish, so the fill is in it. Taps are queued as a device's touches
// are, so the frame that takes the tap (and makes the new screen) is timed too. Each switch's
// longest frame is then shown against the steady median of all screens and of the two screens
// it joins, with its moment in the fade and where its time went (the Director's phases, and the
// rasterizer finishing in glFinish); --frames prints that for every frame.
//
//     bench_switch [--mode ahead|atdraw|both] [--unpaced] [--frames] [--switches N] [--sizes 1024x768,...]
//                  [--repeat N] [--priority normal|low|idle] [--upload-ms CEILING[,FLOOR]] [--pin-rasterizer]
//                  [--threads]
//     bench_switch --lookahead[=off|shown|picks|background] [--unpaced]
//                  (what the picture look-ahead asks for, in each mode or one; LookaheadFigures.h)
//
// Each size also prints how the fades held at black (switches held, frames, the longest hold in
// ms), the frames at full black against the steady median (the longest and the median), and what
// the loader's uploads took per frame: at most in a frame that shows a scene, against that frame's
// budget, and at most in a frame at full black. --repeat N plays each size's tour N
// times and prints the spread of the ratios (lowest, median, highest); the last line then takes
// each size's median ratios. Every tour runs in a process of its own (forked), so that each is
// as cold as the first. --priority runs the loader's workers at that priority (WorkerPriority),
// --upload-ms sets its upload ceiling and floor (ms a frame), for side-by-side figures.
// --pin-rasterizer puts each of llvmpipe's rasterizer threads on a CPU of its own (bench_steady
// shows why: two of them queued on one CPU wait for the scheduler's next tick, 4 ms here);
// --threads prints under each switch's longest frame what each of the process's threads did in
// it (ms on a CPU, ms waiting for one, times run; /proc/self/task/*/schedstat).
// The tour starts once the device has warmed up its states (the driver's first-use compiles and
// the spare target, one a frame on the title); those frames, the first one and any later frame in
// which the device warmed up a state are left out of the steady ones and printed apart.
// Each size also prints the fade's frames against the steady frames of the screen they show,
// split into the main loop's part and glFinish, per switch and at the median half, and each
// switch's longest frame against the steady median of the dearer of the two screens it joins.
//
// --mode atdraw runs the same tour with pictures decoded and uploaded when first drawn (no loader,
// no hold), for a side-by-side figure; both (the default) runs atdraw first and then ahead.
// --switches N then alternates map and rooms for N switches and prints the bytes decoded and the
// process's resident memory at switch 50 and at the end. Nothing asserts on time. The last line
// reads "switch: worst frame / steady median C cold, W warm" for the loader's mode.

#include <GLES2/gl2.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../steady/ProcessThreads.h"
#include "LookaheadFigures.h"
#include "engine/Engine.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gles2/Gles2Device.h"
#include "tools/run/GameStage.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kOverFrame = 1000.0 / 60.0;  // ms
bool g_everyFrame = false;                    // --frames: every frame of every switch is printed
bool g_pinRasterizer = false;                 // --pin-rasterizer: llvmpipe's threads on a CPU each
bool g_threads = false;                       // --threads: what each thread did in the longest frames
engine::PictureLoaderSettings g_loader;       // --priority, --upload-ms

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

// One frame of a switch: its time and where the main thread spent it (ms).
struct FrameFigures {
    double total = 0.0;
    engine::FrameTimes phases;                // seconds, from the Director
    double gpu = 0.0;                         // glFinish: the rasterizer finishing what the frame drew
    int index = 0;                            // frames since the tap
    const char* moment = "";                  // "tap", "out", "exchange", "in", "end", "held"
    int black = 0;                            // the fade's black after the frame, 0..255
    Clock::time_point start;                  // when its main loop began
    engine::UploadStepFigures upload;         // the loader's step in it (seconds)
    std::vector<bench::ThreadClock> threads;  // with --threads: each thread's time in it
};

// Frames split into the main loop's own part and glFinish (the rasterizer finishing), ms.
struct FrameParts {
    std::vector<double> own, gpu;
    void add(const FrameFigures& f) {
        own.push_back(f.total - f.gpu);
        gpu.push_back(f.gpu);
    }
};

struct SwitchFigures {
    std::string label;
    std::string from, to;        // the screens it joins
    double longest = 0.0;        // ms
    FrameFigures worst;          // the longest frame
    std::vector<double> frames;  // every frame from the tap to the end of the fade, ms
    int overFrame = 0;
    double loadingMs = 0.0;
    double headerMs = 0.0;  // reading new pictures' headers (in the tap's frame)
    long headerReads = 0;   // those pictures
    long decodes = 0, uploads = 0;
    double uploadedMb = 0.0;
    int heldFrames = 0;
    double heldMs = 0.0;  // from the first held frame's start to the start of the frame after the last
    long atDraw = 0;      // pictures drawn before the loader brought them (decoded at once)
    double shownUploadMs = 0.0, shownOverBudgetMs = 0.0, blackUploadMs = 0.0;  // the most in a frame
    std::vector<double> blackFrames;  // the frames at full black (held, or the exchange), ms
    FrameParts out, in;               // the fade's frames that show the old scene, the new one
};

class Tour {
  public:
    Tour(engine::Size size, bool ahead, bool paced) : paced_(paced) {
        runner::GameStageOptions options;
        options.pictureLoader = g_loader;
        options.visibleSize = size;
        options.graphics = true;
        options.drawEveryFrame = true;
        options.loadPicturesAhead = ahead;
        options.holdFadeWhileLoading = ahead;
        game_ = std::make_unique<runner::GameStage>(options);
        next_ = Clock::now();
    }

    // One frame: its time in ms (the main loop and the GPU's work) and its phases.
    FrameFigures frameFigures() {
        if (paced_) {
            std::this_thread::sleep_until(next_);
            next_ +=
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
            if (next_ < Clock::now()) next_ = Clock::now();  // a late frame does not make the next ones rush
        }
        engine::Director& director = engine::Director::instance();
        const bool wasFading = director.isFading();
        const engine::Scene* shownBefore = director.shownScene();
        bench::ThreadClocks threadsBefore;
        if (g_threads) threadsBefore = bench::readThreads();
        Clock::time_point start = Clock::now();
        director.mainLoop();
        engine::UploadStepFigures upload = engine::PictureLoader::instance().lastStep();
        Clock::time_point drawn = Clock::now();
        glFinish();
        Clock::time_point finished = Clock::now();
        FrameFigures figures;
        if (g_threads) figures.threads = bench::between(threadsBefore, bench::readThreads());
        figures.start = start;
        figures.upload = upload;
        figures.total = std::chrono::duration<double, std::milli>(finished - start).count();
        figures.gpu = std::chrono::duration<double, std::milli>(finished - drawn).count();
        figures.phases = director.lastFrameTimes();
        figures.black = director.fadeOpacity();
        if (!wasFading && director.isFading()) {
            figures.moment = "tap";
        } else if (wasFading && !director.isFading()) {
            figures.moment = "end";
        } else if (director.isHoldingFade()) {
            figures.moment = "held";
        } else if (director.isFading()) {
            figures.moment = director.shownScene() != shownBefore               ? "exchange"
                             : director.shownScene() == director.runningScene() ? "in"
                                                                                : "out";
        }
        return figures;
    }
    double frame() { return frameFigures().total; }

    // Taps (down, a frame, up) and runs frames until the fade is over; figures for the frames.
    SwitchFigures play(const Tap& tap) {
        const engine::TextureCacheStats before = engine::TextureCache::instance().stats();
        SwitchFigures figures;
        figures.label = tap.label;
        figures.from = screen();
        int index = 0;
        bool recording = false;  // from the tap that starts the fade
        bool wasHeld = false;
        Clock::time_point holdStart;
        auto record = [&](FrameFigures frame) {
            if (!recording && std::strcmp(frame.moment, "tap") != 0) return;
            recording = true;
            bool held = std::strcmp(frame.moment, "held") == 0;
            if (held && !wasHeld) holdStart = frame.start;
            if (!held && wasHeld)
                figures.heldMs += std::chrono::duration<double, std::milli>(frame.start - holdStart).count();
            wasHeld = held;
            double spent = frame.upload.spent * 1e3;
            if (frame.black >= 255 || held) {
                figures.blackUploadMs = std::max(figures.blackUploadMs, spent);
                figures.blackFrames.push_back(frame.total);
            } else {
                figures.shownUploadMs = std::max(figures.shownUploadMs, spent);
                figures.shownOverBudgetMs =
                    std::max(figures.shownOverBudgetMs, spent - frame.upload.budget * 1e3);
            }
            if (std::strcmp(frame.moment, "out") == 0 && frame.black < 255) figures.out.add(frame);
            if (std::strcmp(frame.moment, "in") == 0 && frame.black < 255) figures.in.add(frame);
            frame.index = index++;
            figures.frames.push_back(frame.total);
            if (frame.total > figures.longest) {
                figures.longest = frame.total;
                figures.worst = frame;
            }
            figures.overFrame += frame.total > kOverFrame;
            if (g_everyFrame)
                std::printf(
                    "    %-20s %2d %-8s black %3d total %6.2f touches %5.2f loading %5.2f nodes %5.2f "
                    "drawing %5.2f gpu %6.2f releasing %5.2f uploads %5.2f of %5.2f\n",
                    tap.label, frame.index, frame.moment, frame.black, frame.total,
                    frame.phases.touches * 1e3, frame.phases.loading * 1e3, frame.phases.nodes * 1e3,
                    frame.phases.drawing * 1e3, frame.gpu, frame.phases.releasing * 1e3,
                    frame.upload.spent * 1e3, frame.upload.budget * 1e3);
            figures.heldFrames += engine::Director::instance().isHoldingFade();
        };
        engine::testing::Stage& stage = game_->stage();
        // Queued as a device's touches are, so that the frame that takes the tap (and makes the
        // new screen) is timed.
        engine::TouchDispatcher& touches = engine::TouchDispatcher::instance();
        auto touch = [&](float x, float y) {
            engine::Vec2 at = stage.design(x, y);
            touches.queue(engine::TouchDispatcher::Phase::Began, 0, at);
            record(frameFigures());
            touches.queue(engine::TouchDispatcher::Phase::Ended, 0, at);
            record(frameFigures());
        };
        if (tap.viaMenu) {
            touch(965, 588);  // the gear opens the overlay
            for (int i = 0; i < 48; ++i) frame();
            touch(965, 386);  // its map button
        } else {
            touch(tap.x, tap.y);
        }
        for (int i = 0; i < 60 * 10 && engine::Director::instance().isFading(); ++i) record(frameFigures());
        figures.to = screen();
        const engine::TextureCacheStats& after = engine::TextureCache::instance().stats();
        figures.loadingMs = (after.mainThreadLoadingSeconds - before.mainThreadLoadingSeconds) * 1000.0;
        figures.headerMs = (after.headerSeconds - before.headerSeconds) * 1000.0;
        figures.headerReads = after.headerReads - before.headerReads;
        figures.decodes = after.decodes - before.decodes;
        figures.uploads = after.uploads - before.uploads;
        figures.atDraw = after.decodedAtDraw - before.decodedAtDraw;
        figures.uploadedMb = double(after.uploadedBytes - before.uploadedBytes) / (1024.0 * 1024.0);
        return figures;
    }

    // Half a second of the steady screen; its frame times go to `steady`, and by screen to
    // `byScreen` (whole) and `parts` (split). A frame in which the device warmed up one of its
    // states (the driver's first-use compiles and the spare target, should any be left after
    // warmUp) is no steady frame: it goes to `warmUps` instead.
    void rest(std::vector<double>& steady, std::map<std::string, std::vector<double>>& byScreen,
              std::map<std::string, FrameParts>& parts, std::vector<double>& warmUps) {
        std::vector<double>& own = byScreen[screen()];
        FrameParts& split = parts[screen()];
        auto* device = dynamic_cast<engine::render::gles2::Gles2Device*>(
            engine::Director::instance().renderer().device());
        for (int i = 0; i < 30; ++i) {
            int warmUpsBefore = device ? device->warmUpsLeft() : 0;
            FrameFigures f = frameFigures();
            if (device && device->warmUpsLeft() != warmUpsBefore) {
                warmUps.push_back(f.total);
                continue;
            }
            steady.push_back(f.total);
            own.push_back(f.total);
            split.add(f);
        }
    }

    // The title's frames until the device has warmed up all its states (a player looks at the
    // title meanwhile): the first frame and the warm-up's own are no steady frames; to `warmUps`.
    void warmUp(std::vector<double>& warmUps) {
        auto* device = dynamic_cast<engine::render::gles2::Gles2Device*>(
            engine::Director::instance().renderer().device());
        for (int i = 0; i < 240 && (i == 0 || (device && device->warmUpsLeft() > 0)); ++i)
            warmUps.push_back(frame());
    }

    std::string screen() const { return game_->screenName(); }

  private:
    std::unique_ptr<runner::GameStage> game_;
    bool paced_;
    Clock::time_point next_;
};

void print(const SwitchFigures& f) {
    std::printf(
        "  %-20s longest %6.1f ms  over-16.7 %3d  held %3d (%5.1f ms)  loading %6.1f ms  headers %4.2f ms "
        "(%3ld)  "
        "decodes %3ld  uploads %3ld  uploaded %6.1f MB  at draw %2ld\n",
        f.label.c_str(), f.longest, f.overFrame, f.heldFrames, f.heldMs, f.loadingMs, f.headerMs,
        f.headerReads, f.decodes, f.uploads, f.uploadedMb, f.atDraw);
}

// Where the longest frame went: its moment in the fade and its phases (ms).
void printWorst(const SwitchFigures& f, double joinedMedian, double steadyMedian) {
    const FrameFigures& w = f.worst;
    std::printf(
        "  %-20s %5.2fx all, %5.2fx joined (median frame %4.2fx joined): frame %2d %-8s black %3d  touches "
        "%5.2f "
        "loading %5.2f nodes %5.2f drawing %5.2f gpu %5.2f releasing %5.2f\n",
        f.label.c_str(), f.longest / steadyMedian, f.longest / joinedMedian, median(f.frames) / joinedMedian,
        w.index, w.moment, w.black, w.phases.touches * 1e3, w.phases.loading * 1e3, w.phases.nodes * 1e3,
        w.phases.drawing * 1e3, w.gpu, w.phases.releasing * 1e3);
    if (!w.threads.empty()) {
        std::printf("  %-20s threads (ms on a CPU, waiting for one, times run):", "");
        for (const bench::ThreadClock& t : w.threads)
            std::printf("  %s %.2f %.2f %ld", t.name.c_str(), t.running, t.waiting, t.slices);
        std::printf("\n");
    }
}

struct RunFigures {
    double coldWorst = 0.0, warmWorst = 0.0, steadyMedian = 0.0;
    double longestHoldMs = 0.0;
    double coldAgainstWarm = 0.0, coldMedianAgainstWarm = 0.0;  // medians over the switches played both ways
    double cold() const { return coldWorst / steadyMedian; }
    double warm() const { return warmWorst / steadyMedian; }
};

// Lowest, median and highest of `values`.
std::string spread(std::vector<double> values, const char* format) {
    std::sort(values.begin(), values.end());
    char text[96];
    std::snprintf(text, sizeof text, format, values.front(), values[values.size() / 2], values.back());
    return text;
}

RunFigures tour(engine::Size size, bool ahead, bool paced) {
    std::printf("%s, %dx%d%s\n", ahead ? "loaded ahead" : "loaded at first draw", int(size.width),
                int(size.height), paced ? "" : ", unpaced");
    Tour tour(size, ahead, paced);
    if (g_pinRasterizer) std::printf(" %d rasterizer threads pinned, one a CPU\n", bench::pinRasterizer());
    std::vector<double> steady;
    std::map<std::string, std::vector<double>> byScreen;
    std::map<std::string, FrameParts> parts;
    std::vector<double> warmUps;
    std::vector<SwitchFigures> cold, warm;
    tour.warmUp(warmUps);
    tour.rest(steady, byScreen, parts, warmUps);
    for (const Tap& tap : kIntro) {
        cold.push_back(tour.play(tap));
        tour.rest(steady, byScreen, parts, warmUps);
    }
    for (int round = 0; round < 2; ++round) {
        for (const Tap& tap : kRooms) {
            (round == 0 ? cold : warm).push_back(tour.play(tap));
            tour.rest(steady, byScreen, parts, warmUps);
        }
    }
    RunFigures run;
    run.steadyMedian = median(steady);
    auto joined = [&byScreen](const SwitchFigures& f) {
        std::vector<double> both = byScreen[f.from];
        both.insert(both.end(), byScreen[f.to].begin(), byScreen[f.to].end());
        return median(both);
    };
    for (auto* list : {&cold, &warm}) {
        std::printf(list == &cold ? " cold\n" : " warm\n");
        for (const SwitchFigures& f : *list) print(f);
    }
    if (!warmUps.empty())
        std::printf(
            " the first frame and the warm-up's, left out of the steady ones: %zu, the longest %.2f ms, the "
            "median "
            "%.2f ms\n",
            warmUps.size(), *std::max_element(warmUps.begin(), warmUps.end()), median(warmUps));
    std::printf(" steady median by screen:");
    for (const auto& [name, frames] : byScreen) std::printf(" %s %.2f", name.c_str(), median(frames));
    std::printf(
        " ms\n longest frames (x the steady median of all screens, of the two joined), phases in ms:\n");
    std::vector<double> joinedWorst, joinedMedian;
    for (auto* list : {&cold, &warm}) {
        for (const SwitchFigures& f : *list) {
            printWorst(f, joined(f), run.steadyMedian);
            double& worst = list == &cold ? run.coldWorst : run.warmWorst;
            worst = std::max(worst, f.longest);
            joinedWorst.push_back(f.longest / joined(f));
            joinedMedian.push_back(median(f.frames) / joined(f));
        }
    }
    // Less at the mercy of one late frame on a shared machine than the worst frame.
    std::printf(
        " against the two joined screens: longest frame %.2fx at the median switch, %.2fx at the worst; "
        "a switch's median frame %.2fx at the median switch\n",
        median(joinedWorst), *std::max_element(joinedWorst.begin(), joinedWorst.end()), median(joinedMedian));
    // The two joined screens' frames pooled are mostly the map's (it rests after every room, and
    // draws least), and so are all screens' together: a room's own steady frame is already well
    // over either median. Against the dearer screen of the two, a switch's frames are set against
    // the most that either side costs when nothing moves.
    std::vector<double> dearerWorst;
    double dearest = 0.0;
    for (auto* list : {&cold, &warm})
        for (const SwitchFigures& f : *list)
            dearerWorst.push_back(f.longest / std::max(median(byScreen[f.from]), median(byScreen[f.to])));
    for (const auto& [name, frames] : byScreen) dearest = std::max(dearest, median(frames));
    if (!dearerWorst.empty())
        std::printf(
            " against the dearer of the two joined screens: longest frame %.2fx at the median switch, %.2fx "
            "at "
            "the worst (the dearest screen's steady median is %.2fx the steady median of all screens)\n",
            median(dearerWorst), *std::max_element(dearerWorst.begin(), dearerWorst.end()),
            dearest / run.steadyMedian);
    // A fade's frames against the steady frames of the screen they show, whole and split, so that
    // what a fade adds to the main loop and to the rasterizer's part can be told apart.
    std::printf(
        " fade frames against the steady frames of the screen they show (medians, ms: main loop + "
        "glFinish):\n");
    std::vector<double> fadeWhole, fadeOwn, fadeGpu;
    auto against = [&](const char* half, const FrameParts& fade, const FrameParts& screen) {
        if (fade.own.empty() || screen.own.empty()) return std::string();
        double own = median(fade.own), gpu = median(fade.gpu);
        double steadyOwn = median(screen.own), steadyGpu = median(screen.gpu);
        fadeWhole.push_back((own + gpu) / (steadyOwn + steadyGpu));
        fadeOwn.push_back(own - steadyOwn);
        fadeGpu.push_back(gpu / steadyGpu);
        char text[160];
        std::snprintf(text, sizeof text, "  %s %4.2f + %4.2f against %4.2f + %4.2f (%4.2fx)", half, own, gpu,
                      steadyOwn, steadyGpu, (own + gpu) / (steadyOwn + steadyGpu));
        return std::string(text);
    };
    for (auto* list : {&cold, &warm}) {
        for (const SwitchFigures& f : *list) {
            std::string out = against("out", f.out, parts[f.from]);
            std::string in = against("in", f.in, parts[f.to]);
            std::printf("  %-20s %s%s%s\n", f.label.c_str(), list == &cold ? "cold" : "warm", out.c_str(),
                        in.c_str());
        }
    }
    if (!fadeWhole.empty())
        std::printf(
            " a fade frame against the steady frame of its screen: %.2fx at the median half (the main loop "
            "%+.2f ms, glFinish %.2fx)\n",
            median(fadeWhole), median(fadeOwn), median(fadeGpu));
    // The noise floor: what any run of steady frames as long as a switch already reaches against
    // the steady median on this machine (windows of the steady frames in the order they ran).
    std::vector<std::size_t> lengths;
    for (auto* list : {&cold, &warm})
        for (const SwitchFigures& f : *list) lengths.push_back(f.frames.size());
    std::sort(lengths.begin(), lengths.end());
    std::size_t window = lengths.empty() ? 0 : lengths[lengths.size() / 2];
    std::vector<double> windowWorst;
    for (std::size_t at = 0; window > 0 && at + window <= steady.size(); at += window)
        windowWorst.push_back(*std::max_element(steady.begin() + std::ptrdiff_t(at),
                                                steady.begin() + std::ptrdiff_t(at + window)) /
                              run.steadyMedian);
    if (!windowWorst.empty())
        std::printf(
            " noise floor: the longest steady frame of each of %zu runs of %zu steady frames (a switch's "
            "length) is %.2fx the steady median at the median run, %.2fx at the worst\n",
            windowWorst.size(), window, median(windowWorst),
            *std::max_element(windowWorst.begin(), windowWorst.end()));
    // What loading costs the frames: each switch played cold against the same switch warm.
    std::vector<double> coldLongest, coldMedian;
    for (const SwitchFigures& c : cold) {
        for (const SwitchFigures& w : warm) {
            if (w.label != c.label) continue;
            coldLongest.push_back(c.longest / w.longest);
            coldMedian.push_back(median(c.frames) / median(w.frames));
        }
    }
    if (!coldLongest.empty())
        std::printf(
            " cold against warm, the same %zu switches: longest frame %.2fx at the median switch (%.2fx at "
            "the "
            "most), median frame %.2fx\n",
            coldLongest.size(), median(coldLongest),
            *std::max_element(coldLongest.begin(), coldLongest.end()), median(coldMedian));
    run.coldAgainstWarm = coldLongest.empty() ? 0.0 : median(coldLongest);
    run.coldMedianAgainstWarm = coldMedian.empty() ? 0.0 : median(coldMedian);
    int heldSwitches = 0, heldFrames = 0;
    double longestHoldMs = 0.0, shownUpload = 0.0, shownOver = 0.0, blackUpload = 0.0;
    for (auto* list : {&cold, &warm}) {
        for (const SwitchFigures& f : *list) {
            heldSwitches += f.heldFrames > 0;
            heldFrames += f.heldFrames;
            longestHoldMs = std::max(longestHoldMs, f.heldMs);
            shownUpload = std::max(shownUpload, f.shownUploadMs);
            shownOver = std::max(shownOver, f.shownOverBudgetMs);
            blackUpload = std::max(blackUpload, f.blackUploadMs);
        }
    }
    std::printf(" holds at black: %d of %zu switches, %d frames in all, the longest %.1f ms\n", heldSwitches,
                cold.size() + warm.size(), heldFrames, longestHoldMs);
    // The frames at full black draw nothing but the device's clear: their time is the loader's
    // uploads, the device's own work (a canvas painted, a target made) and the nodes' updates.
    std::vector<double> blackFrames;
    for (auto* list : {&cold, &warm})
        for (const SwitchFigures& f : *list)
            blackFrames.insert(blackFrames.end(), f.blackFrames.begin(), f.blackFrames.end());
    if (!blackFrames.empty())
        std::printf(
            " frames at full black: %zu, the longest %.2f ms (%.2fx the steady median), the median %.2f ms "
            "(%.2fx)\n",
            blackFrames.size(), *std::max_element(blackFrames.begin(), blackFrames.end()),
            *std::max_element(blackFrames.begin(), blackFrames.end()) / run.steadyMedian, median(blackFrames),
            median(blackFrames) / run.steadyMedian);
    std::printf(
        " uploads a frame: at most %.2f ms in a frame showing a scene (%+.2f ms against its budget at "
        "most), %.2f ms in a frame at full black\n",
        shownUpload, shownOver, blackUpload);
    run.longestHoldMs = longestHoldMs;
    const engine::TextureCacheStats& stats = engine::TextureCache::instance().stats();
    std::printf(
        " steady median %.2f ms; worst switch frame cold %.1f ms (%.2fx), warm %.1f ms (%.2fx); resident "
        "%.1f MB on %s\n",
        run.steadyMedian, run.coldWorst, run.coldWorst / run.steadyMedian, run.warmWorst,
        run.warmWorst / run.steadyMedian, double(stats.residentBytes) / (1024.0 * 1024.0),
        tour.screen().c_str());
    return run;
}

// One tour in a process of its own: the driver makes a texture in memory the process never had
// (most of a cold upload's cost), and a tour after another in the same process would reuse the
// pages the first one freed, so its cold switches would not be cold.
RunFigures tourInItsOwnProcess(engine::Size size, bool ahead, bool paced) {
    std::fflush(stdout);
    int channel[2];
    if (pipe(channel) != 0) return tour(size, ahead, paced);
    pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return tour(size, ahead, paced);
    }
    if (child == 0) {
        close(channel[0]);
        RunFigures run = tour(size, ahead, paced);
        std::fflush(stdout);
        bool written = write(channel[1], &run, sizeof run) == ssize_t(sizeof run);
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    RunFigures run;
    bool read = ::read(channel[0], &run, sizeof run) == ssize_t(sizeof run);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!read) std::fprintf(stderr, "bench_switch: a tour's process ended without its figures\n");
    return run;
}

void manySwitches(int switches, bool ahead) {
    Tour tour(engine::Size(1024.0f, 768.0f), ahead, false);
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
    int repeat = 1;
    std::string lookaheadOnly;  // --lookahead=MODE: that mode alone
    std::vector<engine::Size> sizes = {{1024.0f, 768.0f}, {2048.0f, 1536.0f}};
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--mode" && i + 1 < argc) {
            mode = argv[++i];
        } else if (arg == "--frames") {
            g_everyFrame = true;
        } else if (arg == "--unpaced") {
            paced = false;
        } else if (arg == "--pin-rasterizer") {
            g_pinRasterizer = true;
        } else if (arg == "--threads") {
            g_threads = true;
        } else if (arg == "--switches" && i + 1 < argc) {
            switches = std::atoi(argv[++i]);
        } else if (arg == "--lookahead" || arg.rfind("--lookahead=", 0) == 0) {
            mode = "lookahead";
            lookaheadOnly = arg.size() > 12 ? arg.substr(12) : "";
        } else if (arg == "--sizes" && i + 1 < argc) {
            sizes = parseSizes(argv[++i]);
        } else if (arg == "--repeat" && i + 1 < argc) {
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--priority" && i + 1 < argc) {
            std::string priority = argv[++i];
            if (priority != "normal" && priority != "low" && priority != "idle") {
                std::fprintf(stderr, "--priority: normal, low or idle\n");
                return 2;
            }
            g_loader.workerPriority = priority == "low"    ? engine::WorkerPriority::Low
                                      : priority == "idle" ? engine::WorkerPriority::Idle
                                                           : engine::WorkerPriority::Normal;
        } else if (arg == "--upload-ms" && i + 1 < argc) {
            double ceiling = 0.0, floor = 0.0;
            int read = std::sscanf(argv[++i], "%lf,%lf", &ceiling, &floor);
            if (read < 1 || ceiling <= 0.0) {
                std::fprintf(stderr, "--upload-ms: CEILING[,FLOOR] in ms\n");
                return 2;
            }
            g_loader.uploadSecondsPerFrame = ceiling / 1000.0;
            if (read == 2) g_loader.uploadSecondsAtLeast = floor / 1000.0;
        } else {
            std::fprintf(
                stderr,
                "usage: %s [--mode ahead|atdraw|both] [--unpaced] [--frames] [--switches N] "
                "[--sizes WxH,...] [--repeat N] [--priority normal|low|idle] [--pin-rasterizer] [--threads] "
                "[--upload-ms CEILING[,FLOOR]] [--lookahead[=off|shown|picks|background]]\n",
                argv[0]);
            return 2;
        }
    }
    if (mode == "lookahead") {
        if (printLookaheadFigures(paced, lookaheadOnly)) return 0;
        std::fprintf(stderr, "--lookahead=MODE: off, shown, picks or background\n");
        return 2;
    }
    if (mode != "ahead" && mode != "atdraw" && mode != "both") {
        std::fprintf(stderr, "--mode: ahead, atdraw or both\n");
        return 2;
    }
    const char* priorities[] = {"normal", "low", "idle"};
    std::printf(
        "picture loader: %d workers when loading ahead (priority %s), uploads %.2f-%.2f ms a frame "
        "(the most at full black), texture budget %zu MB\n",
        engine::PictureLoader::hardwareWorkers(), priorities[int(g_loader.workerPriority)],
        g_loader.uploadSecondsAtLeast * 1000.0, g_loader.uploadSecondsPerFrame * 1000.0,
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
            std::vector<RunFigures> runs;
            for (int n = 0; n < repeat; ++n) runs.push_back(tourInItsOwnProcess(size, ahead, paced));
            std::vector<double> colds, warms, steadies, holds, againstWarm, medianAgainstWarm;
            for (const RunFigures& r : runs) {
                colds.push_back(r.cold());
                warms.push_back(r.warm());
                steadies.push_back(r.steadyMedian);
                holds.push_back(r.longestHoldMs);
                againstWarm.push_back(r.coldAgainstWarm);
                medianAgainstWarm.push_back(r.coldMedianAgainstWarm);
            }
            if (repeat > 1)
                std::printf(
                    "%s, %dx%d, %d runs (lowest / median / highest): worst frame / steady median %s cold, %s "
                    "warm; steady median %s ms; longest hold %s ms; cold against warm: longest frame %s, "
                    "median frame %s\n",
                    ahead ? "loaded ahead" : "loaded at first draw", int(size.width), int(size.height),
                    repeat, spread(colds, "%.2f / %.2f / %.2f").c_str(),
                    spread(warms, "%.2f / %.2f / %.2f").c_str(),
                    spread(steadies, "%.2f / %.2f / %.2f").c_str(),
                    spread(holds, "%.0f / %.0f / %.0f").c_str(),
                    spread(againstWarm, "%.2f / %.2f / %.2f").c_str(),
                    spread(medianAgainstWarm, "%.2f / %.2f / %.2f").c_str());
            // Each size counts with its median runs' ratios.
            cold = std::max(cold, median(colds));
            warm = std::max(warm, median(warms));
        }
        std::printf("%s: worst switch frame / steady median %.2f cold, %.2f warm\n",
                    ahead ? "loaded ahead" : "loaded at first draw", cold, warm);
        worstCold = cold;
        worstWarm = warm;
    }
    std::printf("switch: worst frame / steady median %.2f cold, %.2f warm\n", worstCold, worstWarm);
    return 0;
}
