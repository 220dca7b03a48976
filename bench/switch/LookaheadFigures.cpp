#include "LookaheadFigures.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/PictureLookahead.h"
#include "src/shell/PickWait.h"
#include "src/shell/Screen.h"
#include "tools/run/GameStage.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kMb = 1024.0 * 1024.0;

// A step that is not a node's name: a touch down on the left cheek, a drag across it and the lift
// (taking up an armed tool, rebuilding the cover, painting).
constexpr const char* kPaintTheCheek = "(paint the cheek)";

struct Step {
    const char* label;
    float x, y;    // design points of the tap; negative: no switch (the taps only, on the shown screen)
    bool viaMenu;  // through the overlay: gear, then its map button
    // Then tapped in turn on the new screen: nodes whose taps show hidden or parked layers.
    std::vector<const char*> show;
};

// clang-format off
const Step kTour[] = {
    {"title", -1, -1, false, {"soundButton", "soundButton"}},
    {"title -> selection", 765, 219, false, {}},
    {"selection -> map", 647, 224, false, {}},
    {"map -> dress-up", 866, 536, false,
     {"dressTab", "dressButtons[3]", "bagTab", "bagButtons[2]", "braceletTab", "braceletButtons[4]",
      "necklaceTab", "necklaceButtons[5]", "shoesTab", "shoesButtons[2]"}},
    {"dress-up -> map", 0, 0, true, {}},
    {"map -> make-up", 804, 215, false,
     {"categoryButtons[1]", "blushButtons[6]", kPaintTheCheek, "categoryButtons[7]", "hairButtons[5]",
      "hairButtons[2]", "categoryButtons[2]", "eyeballButtons[2]", "categoryButtons[8]", "earringButtons[3]",
      "categoryButtons[6]"}},
    {"make-up -> map", 0, 0, true, {}},
    {"map -> spa", 192, 249, false, {"nextArrow", "nextArrow", "prevArrow", "trayIcon"}},
    {"spa -> map", 0, 0, true, {}},
    {"map -> photo", 212, 546, false, {"backdropButton", "nextButton", "nextButton", "backdropPreview"}},
    {"photo -> map", 0, 0, true, {}},
};
// clang-format on

struct Picture {
    std::string name;
    double decodedMb = 0.0;
    double residentMb = 0.0;
    bool drawnFirst = false;
    bool drawnSettled = false;
};

// Where one frame's time went (ms): the Director's phases and the rasterizer finishing.
struct FrameCost {
    double total = 0.0;
    engine::FrameTimes phases;  // seconds
    double gpu = 0.0;
};

// What a screen keeps on the device against what it draws, at one moment.
struct Residency {
    struct Held {
        std::string name;
        double decodedMb = 0.0;
        double residentMb = 0.0;  // its texture on the device
        bool drawn = false;       // on screen, or into its canvas by a node that is shown
    };
    std::vector<Held> held;    // the pictures its nodes hold
    double elsewhereMb = 0.0;  // texture bytes of pictures held by something else (an animation's frames)
    // The largest families of pictures resident but not drawn ("MakeUp_Use_Blush_%d.png"), MB.
    std::vector<std::pair<std::string, double>> notDrawn;
};

struct TapFigures {
    std::string node;
    FrameCost longest;            // the longest of the tap's frames (down, up and 10 more)
    double longestMainMs = 0.0;   // the longest main loop of them (the frame less the rasterizer's finish)
    double steadyBeforeMs = 0.0;  // the median of the 30 frames before the tap
    double noiseBeforeMs = 0.0;   // the longest of the last 12 of them: as many steady frames
    long decodes = 0;             // on the workers and the main thread, in the tap's frames
    long atDraw = 0;              // pictures a frame drew before they had loaded (decoded then)
    int waitFrames = 0;           // frames from the lift to the pick's new look (its pictures in)
    double mainThreadLoadingMs = 0.0;  // decoding and uploading on the main thread meanwhile
    Residency after;                   // half a second after the tap
};

struct ScreenFigures {
    std::string label;
    double uploadedInFadeMb = 0.0;
    double residentAllMb = 0.0;  // every picture on the device, kept by the budget included
    std::vector<Picture> held;   // every picture the screen holds, hidden and parked included
    Residency settled;           // a second after the fade
    std::vector<TapFigures> taps;
    int nodes = 0;
    int heldBack = 0;               // pictures the loader holds back once the screen has settled
    double passMicroseconds = 0.0;  // one look-ahead pass over the settled screen
};

int countNodes(const engine::Node* node) {
    int count = 1;
    for (const engine::Node* child : node->children()) count += countNodes(child);
    return count;
}

void collect(const engine::Node* node, std::set<engine::Texture*>& pictures) {
    std::vector<engine::Texture*> drawn, others;
    node->collectPictures(drawn, others);
    for (engine::Texture* t : drawn) pictures.insert(t);
    for (engine::Texture* t : others) pictures.insert(t);
    for (const engine::Node* child : node->children()) collect(child, pictures);
}

// The pictures of the nodes shown in the view (visible all the way up, box meeting the view),
// covered by a canvas or not.
void collectShown(engine::Node* node, const engine::Transform& parentToWorld, engine::Rect view,
                  std::set<engine::Texture*>& shown) {
    if (!node->isVisible()) return;
    engine::Transform toWorld = parentToWorld * node->nodeToParentTransform();
    engine::Size size = node->contentSize();
    if (toWorld.applyToRect(engine::Rect(0.0f, 0.0f, size.width, size.height)).intersectsRect(view)) {
        std::vector<engine::Texture*> drawn, others;
        node->collectPictures(drawn, others);
        shown.insert(drawn.begin(), drawn.end());
    }
    for (engine::Node* child : node->children()) collectShown(child, toWorld, view, shown);
}

// "MakeUp_Use_Blush_3.png" -> "MakeUp_Use_Blush_%d.png".
std::string family(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] >= '0' && name[i] <= '9') {
            while (i + 1 < name.size() && name[i + 1] >= '0' && name[i + 1] <= '9') ++i;
            out += "%d";
        } else {
            out += name[i];
        }
    }
    return out;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class LookaheadTour {
  public:
    LookaheadTour(bool paced) : paced_(paced) {
        runner::GameStageOptions options;
        options.graphics = true;
        options.drawEveryFrame = true;
        options.loadPicturesAhead = true;
        options.holdFadeWhileLoading = true;
        game_ = std::make_unique<runner::GameStage>(options);
        next_ = Clock::now();
    }

    double frame() {
        if (paced_) {
            std::this_thread::sleep_until(next_);
            next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
            if (next_ < Clock::now()) next_ = Clock::now();
        }
        Clock::time_point start = Clock::now();
        engine::Director::instance().mainLoop();
        Clock::time_point drawn = Clock::now();
        glFinish();
        Clock::time_point finished = Clock::now();
        last_.total = std::chrono::duration<double, std::milli>(finished - start).count();
        last_.gpu = std::chrono::duration<double, std::milli>(finished - drawn).count();
        last_.phases = engine::Director::instance().lastFrameTimes();
        return last_.total;
    }

    void touch(float x, float y) {
        engine::testing::Stage& stage = game_->stage();
        engine::Vec2 at = stage.design(x, y);
        stage.down(0, at);
        frame();
        stage.up(0, at);
        frame();
    }

    // The pictures drawn by the frame just run.
    static std::set<engine::Texture*> drawnNow(const std::set<engine::Texture*>& held) {
        std::set<engine::Texture*> drawn;
        std::uint64_t tick = engine::TextureCache::instance().frameTick();
        for (engine::Texture* t : held) {
            if (t->lastDrawn == tick) drawn.insert(t);
        }
        return drawn;
    }

    // What the shown screen keeps on the device against what it draws. Drawn: what the last frame
    // drew, and what a shown node draws that was drawn since the screen came in (the pictures
    // under a canvas are drawn into it, not on screen, in every frame).
    Residency residency() {
        engine::Director& director = engine::Director::instance();
        const engine::TextureCache& cache = engine::TextureCache::instance();
        std::set<engine::Texture*> held, shown;
        collect(director.shownScene(), held);
        engine::Size visible = director.visibleSize();
        collectShown(director.shownScene(), engine::Transform::identity(),
                     engine::Rect(0.0f, 0.0f, visible.width, visible.height), shown);
        std::uint64_t tick = cache.frameTick();
        Residency r;
        std::map<std::string, double> notDrawn;
        for (engine::Texture* t : held) {
            if (t->kind() != engine::Texture::Kind::Picture) continue;
            Residency::Held h;
            h.name = t->name();
            h.decodedMb = double(t->pixelsWide()) * double(t->pixelsHigh()) * 4.0 / kMb;
            h.residentMb = double(t->gpuBytes) / kMb;
            h.drawn = t->lastDrawn == tick || (shown.count(t) > 0 && t->lastDrawn >= screenTick_);
            if (!h.drawn && t->gpuBytes > 0) notDrawn[family(t->name())] += double(t->gpuBytes) / kMb;
            r.held.push_back(h);
        }
        // Every picture something holds, less the nodes' own: an animation's other frames, pictures
        // the screen keeps ready for a tap without a node.
        std::size_t evictable = 0;
        for (engine::Texture* t : cache.evictable()) evictable += t->gpuBytes;
        double nodes = 0.0;
        for (const Residency::Held& h : r.held) nodes += h.residentMb;
        r.elsewhereMb = std::max(0.0, double(cache.stats().residentBytes - evictable) / kMb - nodes);
        r.notDrawn.assign(notDrawn.begin(), notDrawn.end());
        std::sort(r.notDrawn.begin(), r.notDrawn.end(),
                  [](const auto& a, const auto& b) { return a.second > b.second; });
        if (r.notDrawn.size() > 4) r.notDrawn.resize(4);
        return r;
    }

    // Drags the scroll view holding `node` (if one does) until the node lies wholly in its window,
    // as a child scrolls a list, then lets it settle.
    void scrollIntoView(engine::Node* node) {
        engine::Node* inner = node->parent();
        auto* list = inner ? dynamic_cast<engine::ui::ScrollView*>(inner->parent()) : nullptr;
        if (!list) return;
        engine::TouchDispatcher& touches = engine::TouchDispatcher::instance();
        using Phase = engine::TouchDispatcher::Phase;
        float screenTop = engine::Director::instance().visibleSize().height;
        for (int attempt = 0; attempt < 12; ++attempt) {
            engine::Rect window = list->windowRect();
            float bottom = std::max(window.minY(), 0.0f), top = std::min(window.maxY(), screenTop);
            engine::Rect box = inner->nodeToWorldTransform().applyToRect(node->boundingBox());
            if (box.minY() >= bottom && box.maxY() <= top) return;
            float needed = box.minY() < bottom ? bottom - box.minY() + 10.0f : top - box.maxY() - 10.0f;
            float reach = top - bottom - 30.0f;
            float by = std::clamp(needed, -reach, reach);
            engine::Vec2 from(window.midX(), by > 0.0f ? bottom + 15.0f : top - 15.0f);
            touches.queue(Phase::Began, 0, from);
            frame();
            for (int i = 1; i <= 20; ++i) {
                touches.queue(Phase::Moved, 0, from + engine::Vec2(0.0f, by * float(i) / 20.0f));
                frame();
            }
            touches.queue(Phase::Ended, 0, from + engine::Vec2(0.0f, by));
            for (int i = 0; i < 60; ++i) frame();
        }
    }

    // A tap on the node's centre (or the cheek painted), queued as a device's touches are, so that
    // the frame that takes it is timed; then 10 more frames.
    TapFigures tap(const char* name) {
        const engine::TextureCache& cache = engine::TextureCache::instance();
        engine::TouchDispatcher& touches = engine::TouchDispatcher::instance();
        using Phase = engine::TouchDispatcher::Phase;
        TapFigures tap;
        tap.node = name;
        engine::testing::Stage& stage = game_->stage();
        engine::Node* node = std::string(name) == kPaintTheCheek ? nullptr : stage.find(name);
        if (node) scrollIntoView(node);
        std::vector<double> before;
        for (int i = 0; i < 30; ++i) before.push_back(frame());
        tap.steadyBeforeMs = median(before);
        tap.noiseBeforeMs = *std::max_element(before.end() - 12, before.end());
        long decodes = cache.stats().decodes;
        long atDraw = cache.stats().decodedAtDraw;
        double loading = cache.stats().mainThreadLoadingSeconds;
        auto timed = [&] {
            frame();
            if (last_.total > tap.longest.total) tap.longest = last_;
            tap.longestMainMs = std::max(tap.longestMainMs, last_.total - last_.gpu);
        };
        if (std::string(name) == kPaintTheCheek) {
            engine::Vec2 from = stage.design(640.0f, 170.0f), to = stage.design(760.0f, 170.0f);
            touches.queue(Phase::Began, 0, from);
            timed();
            for (int i = 1; i <= 12; ++i) {
                touches.queue(Phase::Moved, 0, from + (to - from) * (float(i) / 12.0f));
                timed();
            }
            touches.queue(Phase::Ended, 0, to);
            timed();
        } else if (node) {
            engine::Rect box = node->parent()
                                   ? node->parent()->nodeToWorldTransform().applyToRect(node->boundingBox())
                                   : node->boundingBox();
            engine::Size visible = engine::Director::instance().visibleSize();
            if (!box.intersectsRect(engine::Rect(0.0f, 0.0f, visible.width, visible.height)))
                tap.node += " (off screen)";
            touches.queue(Phase::Began, 0, {box.midX(), box.midY()});
            timed();
            touches.queue(Phase::Ended, 0, {box.midX(), box.midY()});
            timed();
            for (int i = 0; i < 60 && game_->screen() && game_->screen()->isPickWaiting(); ++i) {
                ++tap.waitFrames;
                timed();
            }
        } else {
            tap.node += " (not found)";
        }
        for (int i = 0; i < 10; ++i) timed();
        tap.decodes = cache.stats().decodes - decodes;
        tap.atDraw = cache.stats().decodedAtDraw - atDraw;
        tap.mainThreadLoadingMs = (cache.stats().mainThreadLoadingSeconds - loading) * 1000.0;
        for (int i = 0; i < 30; ++i) frame();
        return tap;
    }

    ScreenFigures play(const Step& step) {
        engine::Director& director = engine::Director::instance();
        const engine::TextureCache& cache = engine::TextureCache::instance();
        ScreenFigures figures;
        figures.label = step.label;
        std::uint64_t uploadedBefore = cache.stats().uploadedBytes;
        if (step.x < 0.0f) {
        } else if (step.viaMenu) {
            touch(965, 588);
            for (int i = 0; i < 48; ++i) frame();
            touch(965, 386);
        } else {
            touch(step.x, step.y);
        }
        engine::Scene* old = director.shownScene();
        screenTick_ = cache.frameTick();
        std::set<engine::Texture*> first;
        for (int i = 0; i < 600 && director.isFading(); ++i) {
            frame();
            if (first.empty() && director.shownScene() != old) {
                std::set<engine::Texture*> held;
                collect(director.shownScene(), held);
                first = drawnNow(held);
            }
        }
        figures.uploadedInFadeMb = double(cache.stats().uploadedBytes - uploadedBefore) / kMb;
        for (int i = 0; i < 60; ++i) frame();  // a second of the steady screen
        figures.heldBack = engine::PictureLoader::instance().heldCount();
        std::set<engine::Texture*> held;
        collect(director.shownScene(), held);
        std::set<engine::Texture*> settled = drawnNow(held);
        for (engine::Texture* t : held) {
            if (t->kind() != engine::Texture::Kind::Picture) continue;
            Picture p;
            p.name = t->name();
            p.decodedMb = double(t->pixelsWide()) * double(t->pixelsHigh()) * 4.0 / kMb;
            p.residentMb = double(t->gpuBytes) / kMb;
            p.drawnFirst = first.count(t) > 0;
            p.drawnSettled = settled.count(t) > 0;
            figures.held.push_back(p);
        }
        figures.residentAllMb = double(cache.stats().residentBytes) / kMb;
        figures.settled = residency();
        figures.nodes = countNodes(director.shownScene());
        std::vector<engine::Node*> scenes = {director.shownScene()};
        constexpr int kPasses = 200;
        Clock::time_point start = Clock::now();
        for (int i = 0; i < kPasses; ++i)
            engine::PictureLookahead::instance().sort(scenes, director.visibleSize(), false);
        figures.passMicroseconds =
            std::chrono::duration<double, std::micro>(Clock::now() - start).count() / double(kPasses);
        for (const char* name : step.show) {
            figures.taps.push_back(tap(name));
            figures.taps.back().after = residency();
        }
        return figures;
    }

  private:
    std::unique_ptr<runner::GameStage> game_;
    bool paced_;
    Clock::time_point next_;
    FrameCost last_;                // the last frame's
    std::uint64_t screenTick_ = 0;  // the cache's frame tick at the tap that made the shown screen
};

// Resident (what the screen's nodes hold) against drawn plus shared (held, not drawn, and held by
// another screen of the tour).
double residentRatio(const Residency& r, std::map<std::string, int>& screensHolding, double* drawnMb,
                     double* sharedMb, double* residentMb) {
    double drawn = 0.0, shared = 0.0, resident = 0.0;
    for (const Residency::Held& h : r.held) {
        resident += h.residentMb;
        if (h.drawn) {
            drawn += h.decodedMb;
        } else if (screensHolding[h.name] > 1) {
            shared += h.decodedMb;
        }
    }
    if (drawnMb) *drawnMb = drawn;
    if (sharedMb) *sharedMb = shared;
    if (residentMb) *residentMb = resident;
    return resident / std::max(drawn + shared, 1e-9);
}

std::string families(const Residency& r) {
    std::string out;
    char item[160];
    for (const auto& [name, mb] : r.notDrawn) {
        std::snprintf(item, sizeof item, "%s%s %.2f", out.empty() ? "" : ", ", name.c_str(), mb);
        out += item;
    }
    return out.empty() ? "none" : out;
}

void printMode(const char* title, const std::vector<ScreenFigures>& screens) {
    std::map<std::string, int> screensHolding;
    for (const ScreenFigures& s : screens) {
        for (const Picture& p : s.held) ++screensHolding[p.name];
    }
    std::printf("%s\n", title);
    double worstRatio = 0.0, worstTapRatio = 0.0;
    for (const ScreenFigures& s : screens) {
        double first = 0.0, all = 0.0;
        for (const Picture& p : s.held) {
            all += p.decodedMb;
            if (p.drawnFirst) first += p.decodedMb;
        }
        double drawn = 0.0, shared = 0.0, resident = 0.0;
        double ratio = residentRatio(s.settled, screensHolding, &drawn, &shared, &resident);
        worstRatio = std::max(worstRatio, ratio);
        std::printf(
            "  %-20s uploaded in the fade %5.1f MB | drawn: first frame %5.1f MB, settled %5.1f MB | shared "
            "%4.1f MB | resident for the screen %5.1f MB of %5.1f held, ratio %.2f | resident in all %5.1f "
            "MB\n",
            s.label.c_str(), s.uploadedInFadeMb, first, drawn, shared, resident, all, ratio, s.residentAllMb);
        std::printf("  %-20s look-ahead pass %5.1f us over %d nodes; %d pictures held back\n", "",
                    s.passMicroseconds, s.nodes, s.heldBack);
        std::printf("  %-20s resident, not drawn (MB): %s; held by no node %.1f MB\n", "",
                    families(s.settled).c_str(), s.settled.elsewhereMb);
        for (const TapFigures& tap : s.taps) {
            double tapRatio = residentRatio(tap.after, screensHolding, &drawn, &shared, &resident);
            worstTapRatio = std::max(worstTapRatio, tapRatio);
            const engine::FrameTimes& p = tap.longest.phases;
            std::printf(
                "  %-20s tap %-20s longest frame %5.1f ms (%.2fx the median of the 30 before, %.1f ms; the "
                "longest of 12 steady %.1f ms; touches %.2f loading "
                "%.2f nodes %.2f drawing %.2f gpu %.2f releasing %.2f), decodes %ld, at draw %ld, "
                "main-thread "
                "loading %4.1f ms, look after %d frames; longest main loop %.1f ms | then drawn %5.1f MB, "
                "resident %5.1f MB, ratio "
                "%.2f; held by no node %.1f "
                "MB\n",
                "", tap.node.c_str(), tap.longest.total,
                tap.longest.total / std::max(tap.steadyBeforeMs, 1e-9), tap.steadyBeforeMs, tap.noiseBeforeMs,
                p.touches * 1e3, p.loading * 1e3, p.nodes * 1e3, p.drawing * 1e3, tap.longest.gpu,
                p.releasing * 1e3, tap.decodes, tap.atDraw, tap.mainThreadLoadingMs, tap.waitFrames,
                tap.longestMainMs, drawn, resident, tapRatio, tap.after.elsewhereMb);
            std::printf("  %-20s     resident, not drawn (MB): %s\n", "", families(tap.after).c_str());
        }
    }
    std::printf("  worst resident / (drawn + shared) %.2f settled, %.2f after a tap\n", worstRatio,
                worstTapRatio);
    // The taps side by side: which made a frame decode at draw, and what their frames cost.
    int taps = 0, tapsAtDraw = 0, mostWait = 0;
    long atDraw = 0;
    double longest = 0.0, longestRatio = 0.0, loading = 0.0, mostLoading = 0.0, longestMain = 0.0;
    std::string slowest;
    for (const ScreenFigures& s : screens) {
        for (const TapFigures& tap : s.taps) {
            ++taps;
            tapsAtDraw += tap.atDraw > 0;
            atDraw += tap.atDraw;
            mostWait = std::max(mostWait, tap.waitFrames);
            loading += tap.mainThreadLoadingMs;
            mostLoading = std::max(mostLoading, tap.mainThreadLoadingMs);
            double ratio = tap.longest.total / std::max(tap.steadyBeforeMs, 1e-9);
            if (tap.longest.total > longest) {
                longest = tap.longest.total;
                slowest = s.label + ": " + tap.node;
            }
            longestRatio = std::max(longestRatio, ratio);
            longestMain = std::max(longestMain, tap.longestMainMs);
        }
    }
    std::printf(
        "  taps: %d of %d drew %ld pictures at draw; main-thread loading %.1f ms in all, %.1f ms at most; "
        "longest tap frame %.1f ms (%s), at most %.2fx the steady frames before; longest main loop %.1f ms; "
        "a "
        "look waited %d frames at most\n",
        tapsAtDraw, taps, atDraw, loading, mostLoading, longest, slowest.c_str(), longestRatio, longestMain,
        mostWait);
}

}  // namespace

bool printLookaheadFigures(bool paced, const std::string& only) {
    struct Mode {
        const char* name;
        const char* title;
        bool sorting;
        bool background;
        bool picksWait;  // a pick's new look waits for its pictures (shell::PickWait)
    };
    const Mode modes[] = {
        {"off", "look-ahead off: every picture queued at once", false, false, true},
        {"shown", "look-ahead, hidden and parked pictures only when shown", true, false, true},
        {"picks", "look-ahead in the background, picks shown at once (their pictures decoded at draw)", true,
         true, false},
        {"background", "look-ahead, hidden and parked pictures in the background after the fade", true, true,
         true},
    };
    // "picks": the last two side by side.
    auto runs = [&only](const Mode& mode) {
        return only.empty() || only == mode.name ||
               (only == "picks" && std::string(mode.name) == "background");
    };
    bool known = false;
    for (const Mode& mode : modes) known = known || runs(mode);
    if (!known) return false;
    for (const Mode& mode : modes) {
        if (!runs(mode)) continue;
        shell::PickWait::setWaitsForPictures(mode.picksWait);
        std::vector<ScreenFigures> screens;
        {
            LookaheadTour tour(paced);
            engine::PictureLookaheadSettings settings;
            settings.sorting = mode.sorting;
            settings.asleepInBackground = mode.background;
            engine::PictureLookahead::instance().setSettings(settings);
            for (int i = 0; i < 30; ++i) tour.frame();
            for (const Step& step : kTour) screens.push_back(tour.play(step));
        }
        printMode(mode.title, screens);
    }
    shell::PickWait::setWaitsForPictures(true);
    return true;
}
