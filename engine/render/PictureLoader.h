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

struct PictureLoaderSettings {
    // Decoding threads; -1: from the cores this process may run on (cores - 1, at least 1, at most
    // 4); 0: none (the main thread decodes in step()).
    int workers = -1;
    // Main-thread time per frame for uploads: 3 ms. Measured here (llvmpipe, bench/switch), a
    // 1024x768 picture's rows upload at ~1 ms per 3 MB, so a screen of ~14 MB arrives within the
    // fade's first 30 frames, and a 16.7 ms frame keeps 13 ms for everything else.
    double uploadSecondsPerFrame = 0.003;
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
    // Once a frame, before drawing: takes decoded pictures and uploads them within the budget.
    void step();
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
    static Result decode(const Job& job, const std::function<void(const std::string&)>& hook);
    void collectArrived();  // moves finished results into their entries
    bool uploadSome(Texture& texture, Entry& entry, double secondsLeft);
    void finish(Texture& texture, Entry& entry);
    void decodeOneHere();
    void enqueue(const Job& job);  // in order of priority, after the jobs of the same one (under mutex_)
    Entry& noteAsked(Texture& texture);
    // --- with a platform decoder ---
    void startOnPlatform(Clock::time_point frameStart);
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
    int heldCount_ = 0;                // entries with `held`
    std::vector<Texture*> order_;      // pictures in the order they were asked for
    double secondsPerByte_ = 0.33e-9;  // upload speed, refined by every strip uploaded
    // Shared with the workers, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;      // a job was queued, or stopping
    std::condition_variable finished_;  // a worker finished a job
    std::deque<Job> queue_;
    std::vector<Result> done_;
    std::vector<std::uint64_t> inFlight_;
    std::function<void(const std::string&)> hook_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
