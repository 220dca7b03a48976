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
#include "tools/run/GameStage.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kMb = 1024.0 * 1024.0;

struct Step {
    const char* label;
    float x, y;    // design points of the tap
    bool viaMenu;  // through the overlay: gear, then its map button
    // Then tapped in turn on the new screen: nodes whose taps show hidden or parked layers.
    std::vector<const char*> show;
};

// clang-format off
const Step kTour[] = {
    {"title -> selection", 765, 219, false, {}},
    {"selection -> map", 647, 224, false, {}},
    {"map -> dress-up", 866, 536, false, {"dressTab", "dressButtons[3]"}},
    {"dress-up -> map", 0, 0, true, {}},
    {"map -> make-up", 804, 215, false, {"categoryButtons[2]", "eyeballButtons[2]"}},
    {"make-up -> map", 0, 0, true, {}},
    {"map -> spa", 192, 249, false, {}},
    {"spa -> map", 0, 0, true, {}},
    {"map -> photo", 212, 546, false, {"backdropButton"}},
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

struct TapFigures {
    std::string node;
    double longestMs = 0.0;
    long decodes = 0;                  // on the workers and the main thread, in the tap's frames
    double mainThreadLoadingMs = 0.0;  // decoding and uploading on the main thread meanwhile
};

struct ScreenFigures {
    std::string label;
    double uploadedInFadeMb = 0.0;
    double residentAllMb = 0.0;  // every picture on the device, kept by the budget included
    std::vector<Picture> held;   // every picture the screen holds, hidden and parked included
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
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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

    ScreenFigures play(const Step& step) {
        engine::Director& director = engine::Director::instance();
        const engine::TextureCache& cache = engine::TextureCache::instance();
        ScreenFigures figures;
        figures.label = step.label;
        std::uint64_t uploadedBefore = cache.stats().uploadedBytes;
        if (step.viaMenu) {
            touch(965, 588);
            for (int i = 0; i < 48; ++i) frame();
            touch(965, 386);
        } else {
            touch(step.x, step.y);
        }
        engine::Scene* old = director.shownScene();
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
        figures.nodes = countNodes(director.shownScene());
        std::vector<engine::Node*> scenes = {director.shownScene()};
        constexpr int kPasses = 200;
        Clock::time_point start = Clock::now();
        for (int i = 0; i < kPasses; ++i)
            engine::PictureLookahead::instance().sort(scenes, director.visibleSize(), false);
        figures.passMicroseconds =
            std::chrono::duration<double, std::micro>(Clock::now() - start).count() / double(kPasses);
        for (const char* name : step.show) {
            TapFigures tap;
            tap.node = name;
            long decodes = cache.stats().decodes;
            double loading = cache.stats().mainThreadLoadingSeconds;
            if (engine::Node* node = game_->stage().find(name)) {
                engine::Rect box =
                    node->parent() ? node->parent()->nodeToWorldTransform().applyToRect(node->boundingBox())
                                   : node->boundingBox();
                engine::testing::Stage& stage = game_->stage();
                stage.down(0, {box.midX(), box.midY()});
                tap.longestMs = std::max(tap.longestMs, frame());
                stage.up(0, {box.midX(), box.midY()});
                for (int i = 0; i < 10; ++i) tap.longestMs = std::max(tap.longestMs, frame());
            } else {
                tap.node += " (not found)";
            }
            tap.decodes = cache.stats().decodes - decodes;
            tap.mainThreadLoadingMs = (cache.stats().mainThreadLoadingSeconds - loading) * 1000.0;
            figures.taps.push_back(tap);
            for (int i = 0; i < 30; ++i) frame();
        }
        return figures;
    }

  private:
    std::unique_ptr<runner::GameStage> game_;
    bool paced_;
    Clock::time_point next_;
};

void printMode(const char* title, const std::vector<ScreenFigures>& screens) {
    std::map<std::string, int> screensHolding;
    for (const ScreenFigures& s : screens) {
        for (const Picture& p : s.held) ++screensHolding[p.name];
    }
    std::printf("%s\n", title);
    double worstRatio = 0.0;
    for (const ScreenFigures& s : screens) {
        double first = 0.0, settled = 0.0, shared = 0.0, resident = 0.0, all = 0.0;
        for (const Picture& p : s.held) {
            all += p.decodedMb;
            resident += p.residentMb;
            if (p.drawnFirst) first += p.decodedMb;
            if (p.drawnSettled) {
                settled += p.decodedMb;
            } else if (screensHolding[p.name] > 1) {
                shared += p.decodedMb;
            }
        }
        double ratio = resident / std::max(settled + shared, 1e-9);
        worstRatio = std::max(worstRatio, ratio);
        std::printf(
            "  %-20s uploaded in the fade %5.1f MB | drawn: first frame %5.1f MB, settled %5.1f MB | shared "
            "%4.1f MB | resident for the screen %5.1f MB of %5.1f held, ratio %.2f | resident in all %5.1f "
            "MB\n",
            s.label.c_str(), s.uploadedInFadeMb, first, settled, shared, resident, all, ratio,
            s.residentAllMb);
        std::printf("  %-20s look-ahead pass %5.1f us over %d nodes; %d pictures held back\n", "",
                    s.passMicroseconds, s.nodes, s.heldBack);
        for (const TapFigures& tap : s.taps)
            std::printf(
                "  %-20s tap %-20s longest frame %5.1f ms, decodes %ld, main-thread loading %5.1f ms\n", "",
                tap.node.c_str(), tap.longestMs, tap.decodes, tap.mainThreadLoadingMs);
    }
    std::printf("  worst resident / (drawn + shared) %.2f\n", worstRatio);
}

}  // namespace

void printLookaheadFigures(bool paced) {
    struct Mode {
        const char* title;
        bool sorting;
        bool background;
    };
    const Mode modes[] = {
        {"look-ahead off: every picture queued at once", false, false},
        {"look-ahead, hidden and parked pictures only when shown", true, false},
        {"look-ahead, hidden and parked pictures in the background after the fade", true, true},
    };
    for (const Mode& mode : modes) {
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
}
