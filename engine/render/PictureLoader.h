#pragma once
// The picture loader: pictures decode on a small pool of worker threads from the moment they are
// first asked for (a screen's sprites are made when the tap that opens it starts the fade), and
// the decoded pixels are uploaded on the GL thread within a budget of main-thread time per frame,
// in strips of rows, so no frame pays for loading. The Director holds a fade at full black until
// every picture something holds has arrived (see Director::setHoldFadeWhileLoading).
//
// Threads. Workers read files through AssetFiles and decode them (ImageDecoder); they touch no
// Texture, no Ref and no GL. Everything else here runs on the main thread: request, step, the
// bookkeeping by texture. A picture drawn before its upload finished is taken over at once by
// decodeNow (its job is taken off the queue, or awaited if a worker has it), so a frame never
// shows a missing picture. A picture that nothing holds any more when its pixels arrive is dropped
// without an upload. A broken file logs one line naming it (when its result arrives) and becomes
// the placeholder.
//
// What is asked for, and when. A picture a sprite or button asks for (TextureCache::picture) is
// only noted at first (held). The Director's look-ahead (engine/scene/PictureLookahead.h) then
// sorts the running scenes' pictures before each frame: those the next frame draws are queued
// first (`FirstFrame`, and only those hold a fade at black), those near the view next (`Soon`), and
// those under hidden nodes or parked far off screen stay held until they show (or, by its rule,
// load at `Background` priority once the fade is over). A held picture that no scene claims (a
// node outside any scene) is queued at `FirstFrame` at the end of the pass, as every picture was
// before. Workers take the queue in order of priority, then of asking.
//
// Where the platform decodes (a PlatformPictureDecoder installed before start(): the web, where
// the browser decodes off the page's thread), no worker starts: step() reads the asked pictures'
// bytes through AssetFiles and hands them to the platform, and uploads what it decoded within the
// same budget, one picture at a time. Those pictures' shown areas come from the picture areas
// table (PictureAreaTable, read once through AssetFiles), so that the fill saving keeps only their
// shown part; a picture not in the table, or no table, is uploaded whole (one log line naming it).
// A picture drawn before its pixels arrived is decoded at once here (decodeNow), as elsewhere.
//
// Without start() (logic-only tests, tools) nothing loads ahead and the render device decodes each
// picture the first time it is drawn. With zero workers (a build without threads) the jobs are
// decoded on the main thread in step(), one at a time while the frame's budget lasts.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/ImageDecoder.h"
#include "engine/render/PictureAreaTable.h"
#include "engine/render/PlatformPictureDecoder.h"

namespace engine {

class Texture;

// How soon a picture is needed; a lower value is decoded first.
enum class PicturePriority {
    FirstFrame = 0,  // the next frame draws it: a fade holds at black for it
    Soon = 1,        // near the view (an action may bring it in)
    Background = 2,  // shown by a tap: decoded when nothing else waits
};

// How the decoding threads run beside the main thread and the GL driver's own threads.
enum class WorkerPriority {
    Normal = 0,  // as the main thread
    Low = 1,     // nice 10, as Android runs its background threads (Linux; elsewhere Normal)
    Idle = 2,    // only on a core that has nothing else to run (SCHED_IDLE; Linux; elsewhere Normal)
};

struct PictureLoaderSettings {
    // Decoding threads; -1: from the cores this process may run on (cores - 1, at least 1, at most
    // 4); 0: none (the main thread decodes in step()).
    int workers = -1;
    // The most main-thread time a frame spends uploading: 2.5 ms. A frame at full black (it draws
    // nothing but the device's clear) takes what its own work leaves under this, before any steady
    // frame the whole of it; other frames take what their own work leaves under the steady
    // frame's (UploadBudget), within [uploadSecondsAtLeast, this]. A making of a texture is
    // fitted by what the costly ones took (they vary with the memory the driver is given), so a
    // full-screen picture's texture whose making may not fit waits to be the first upload of a
    // black frame, where it goes alone.
    // Measured here (llvmpipe, bench/switch, probe of glTexImage2D): making a texture costs
    // ~0.75 ns a byte (2.2-2.5 ms for 1024x768, the driver filling fresh memory), a strip of rows
    // into it ~0.06 ns a byte (0.2 ms for all 768 rows); so a black frame makes one full-screen
    // picture's texture (a first strip always goes, whatever it costs), and stays within 1.25 times
    // the lightest steady frames (2.2 ms at 1024x768 on 15 cores, the black itself ~0.3 ms). A
    // screen of ~6 MB then uploads in the fade's black frames (held 2-3 frames, 33-50 ms) and a
    // few strips of the frames before.
    double uploadSecondsPerFrame = 0.0025;
    // What any frame may spend whatever its own work: 0.4 ms, under a quarter of the lightest
    // steady frame measured here (the map, 1.8 ms at 1024x768 on 15 cores), so that a frame of
    // the fade stays within 1.25 times a steady one; enough for the rows of an 800 KB strip or a
    // small picture, while textures of full-screen pictures wait for a black frame.
    double uploadSecondsAtLeast = 0.0004;
    // Normal. Idle measured better on two and three cores (bench_switch --priority, llvmpipe:
    // a cold switch's median frame against the same switch warm 1.11 -> 1.01 and 1.06 -> 0.96
    // times, holds as long or 15 ms longer), but the main thread waits for a worker that has a
    // picture it must draw now (decodeNow) and for the workers when it stops, and on a fully
    // loaded machine an idle worker may not run for seconds: not the default until those waits
    // decode on the main thread instead.
    WorkerPriority workerPriority = WorkerPriority::Normal;
};

// What the last step() did (main-thread seconds), for tests and benchmarks.
struct UploadStepFigures {
    double budget = 0.0;     // what it was given
    double spent = 0.0;      // what it took, collecting and uploading
    double lastStrip = 0.0;  // its last strip's own time (it may overshoot the budget by this)
    int strips = 0;          // strips (or whole small pictures) uploaded
    int waiting = 0;         // decoded pictures left for a later frame because they did not fit
};

class PictureLoader {
  public:
    static PictureLoader& instance();

    void start(PictureLoaderSettings settings = {});  // workers begin; later requests load ahead
    void stop();                                      // cancels every job and joins the workers
    bool isStarted() const { return started_; }
    const PictureLoaderSettings& settings() const { return settings_; }
    int workerCount() const { return int(workers_.size()); }
    static int hardwareWorkers();  // the workers start() makes by default: usable cores - 1, 1..4
    // Pictures decode elsewhere than on the main thread: on workers, or by the platform.
    bool decodesOffMainThread() const { return !workers_.empty() || platform_ != nullptr; }

    // --- main thread ---
    // Notes the picture as asked for (held until the look-ahead queues it, or until
    // releaseUnclaimed); nothing if stopped, loading or resident.
    void request(Texture& texture);
    // Queues its decode at `priority` at least (raising a queued one's); nothing if stopped or
    // resident. A held picture is queued.
    void want(Texture& texture, PicturePriority priority);
    // Takes a picture not yet taken by a worker off the queue: it stays held until wanted again.
    void hold(Texture& texture);
    void releaseUnclaimed();  // pictures asked for that no look-ahead has sorted: queued, FirstFrame
    bool hasHeld() const { return heldCount_ > 0; }  // some picture is held (asked for, not queued)
    int heldCount() const { return heldCount_; }
    bool isHeld(const Texture& texture) const;
    void forget(Texture& texture);                 // it is being destroyed: drop its job and never touch it
    bool isLoading(const Texture& texture) const;  // asked for (held or queued) and not on the device
    // Once a frame, before drawing: takes decoded pictures and uploads them within `budgetSeconds`
    // of main-thread time. Strips are sized to what is left; a picture whose texture (or next
    // strip) does not fit waits for a later frame, so a step overshoots its budget only when
    // `mustProgress` lets its first strip run whatever it costs (so that loading always moves on).
    void step(double budgetSeconds, bool mustProgress);
    void step() { step(settings_.uploadSecondsPerFrame, true); }  // the setting, progress assured
    const UploadStepFigures& lastStep() const { return lastStep_; }
    // Some picture that something holds and the next frame draws is still decoding or uploading.
    bool isBusy() const;
    // Pictures asked for and not yet uploaded, but for those the look-ahead holds back.
    int pending() const;
    // The picture must be drawn now: its pixels, taken over from its job (waiting for the worker
    // that has it) or decoded here. False and a fault if it cannot be decoded.
    bool decodeNow(Texture& texture, DecodedImage& image, std::string& fault);
    void cancelAll();  // drops every job and waits until no worker is decoding
    // Counts since start, for tests and benchmarks: pictures a frame drew before they had loaded
    // (decoded there by decodeNow), and pictures uploaded from the platform decoder's pixels.
    long decodedAtDraw() const { return decodedAtDraw_; }
    long platformUploads() const { return platformUploads_; }

    // Tests: called on the decoding thread before each decode, with the picture's name.
    void setDecodeHook(std::function<void(const std::string&)> hook);
    // Tests: the clock that times uploads (seconds); empty: the steady clock.
    void setClock(std::function<double()> seconds) { clock_ = std::move(seconds); }

    ~PictureLoader();

  private:
    using Clock = std::chrono::steady_clock;
    PictureLoader() = default;
    struct Job {
        std::uint64_t id = 0;
        std::string name;
        PicturePriority priority = PicturePriority::FirstFrame;
    };
    struct Result {
        std::uint64_t id = 0;
        bool ok = false;
        DecodedImage image;
        std::string fault;
    };
    struct Entry {  // one picture asked for and not yet on the device
        std::uint64_t id = 0;
        bool arrived = false;  // `result` holds its pixels or its fault
        bool held = true;      // not in the workers' queue (yet, or taken off it)
        bool sorted = false;   // the look-ahead has wanted or held it at least once
        PicturePriority priority = PicturePriority::FirstFrame;
        Result result;
        int rowsUploaded = 0;
        bool onPlatform = false;  // handed to the platform decoder: `picture` says what it decodes
        PlatformPicture picture;
    };

    void work();
    double now() const;
    // Rows of `entry`'s next strip that fit in `secondsLeft` (all of a picture the device makes at
    // once), 0 if none; `anyway`: at least a minimal strip whatever it costs.
    int rowsThatFit(const Texture& texture, const Entry& entry, double secondsLeft, bool anyway) const;
    double firstStripSeconds(const Texture& texture, const Entry& entry, bool& whole) const;
    void learnStripCost(const Texture& texture, const Entry& entry, int rows, bool first, double seconds);
    static Result decode(const Job& job, const std::function<void(const std::string&)>& hook);
    void collectArrived();  // moves finished results into their entries
    bool uploadSome(Texture& texture, Entry& entry, double secondsLeft);
    void finish(Texture& texture, Entry& entry);
    void retire(std::vector<std::uint8_t>& pixels);  // a worker frees a large block of pixels
    void decodeOneHere();
    void enqueue(const Job& job);  // in order of priority, after the jobs of the same one (under mutex_)
    Entry& noteAsked(Texture& texture);
    // --- with a platform decoder ---
    void startOnPlatform(double frameStart, double budgetSeconds);
    void startOneOnPlatform(Texture& texture, Entry& entry);
    void collectFromPlatform();
    bool uploadFromPlatform(Texture& texture, Entry& entry);
    const PictureAreaEntry* knownArea(const Texture& texture, std::size_t fileBytes);
    void dropFromPlatform(Entry& entry);

    PictureLoaderSettings settings_;
    bool started_ = false;
    PlatformPictureDecoder* platform_ = nullptr;  // set at start() when the platform decodes
    bool areasRead_ = false;
    PictureAreaTable areas_;
    std::unordered_set<std::string> unlistedLogged_;
    long decodedAtDraw_ = 0;
    long platformUploads_ = 0;  // pictures logged as not in the table
    std::uint64_t nextId_ = 1;
    // Main thread only.
    std::unordered_map<Texture*, Entry> entries_;
    std::unordered_map<std::uint64_t, Texture*> byId_;
    int heldCount_ = 0;            // entries with `held`
    std::vector<Texture*> order_;  // pictures in the order they were asked for
    // The upload's cost model (seconds), refined by every large strip uploaded and started again
    // at each start(): making a texture, per byte it holds, as the costly makings go; a strip of
    // rows into it, per byte; a picture the platform decoded, per byte held.
    static constexpr double kFirstMakeSecondsPerByte = 0.75e-9;
    static constexpr double kFirstRowSecondsPerByte = 0.1e-9;
    static constexpr double kFirstPlatformSecondsPerByte = 0.85e-9;
    double makeSecondsPerByte_ = kFirstMakeSecondsPerByte;
    double rowSecondsPerByte_ = kFirstRowSecondsPerByte;
    double platformSecondsPerByte_ = kFirstPlatformSecondsPerByte;
    UploadStepFigures lastStep_;
    std::function<double()> clock_;
    // Shared with the workers, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;      // a job was queued, or stopping
    std::condition_variable finished_;  // a worker finished a job
    std::deque<Job> queue_;
    std::vector<Result> done_;
    std::vector<std::uint64_t> inFlight_;
    std::vector<std::vector<std::uint8_t>> retired_;  // decoded pixels done with, for a worker to free
    std::function<void(const std::string&)> hook_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
