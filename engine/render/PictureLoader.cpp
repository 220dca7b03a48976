#include "engine/render/PictureLoader.h"

#include <algorithm>
#include <chrono>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/base/AssetFiles.h"
#include "engine/base/FileFaults.h"
#include "engine/base/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The cores this process may run on: a phone's big.LITTLE scheduler or `taskset` can give it fewer
// than the machine has, and a worker per absent core only competes with the main thread.
int usableCores() {
#if defined(__linux__)
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return CPU_COUNT(&cores);
#endif
    return int(std::thread::hardware_concurrency());
}

// On Linux (and Android) a thread's nice value and policy are its own; elsewhere workers keep the
// main thread's priority.
void lowerThisThread(WorkerPriority priority) {
#if defined(__linux__)
    if (priority == WorkerPriority::Low) {
        setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
    } else if (priority == WorkerPriority::Idle) {
        sched_param param{};
        pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
    }
#else
    (void)priority;
#endif
}

// Below these a strip's cost is mostly the call itself, which would skew the cost model.
constexpr std::size_t kLearnFromMakingBytes = std::size_t(256) << 10;
constexpr std::size_t kLearnFromRowsBytes = std::size_t(64) << 10;
constexpr double kStripCallSeconds = 10e-6;  // a strip's fixed cost (bind, checks), measured ~5 us
constexpr int kLeastStripRows = 16;          // a strip is worth its call
constexpr std::size_t kRetireOnWorkerBytes = std::size_t(128) << 10;  // glibc maps blocks this large

std::string describe(const Texture& texture) {
    return texture.path().empty() ? texture.name() : texture.path();
}

bool wanted(const Texture& texture) {
    return texture.referenceCount() > 1;  // more than the cache's own reference
}

}  // namespace

PictureLoader& PictureLoader::instance() {
    static PictureLoader loader;
    return loader;
}

int PictureLoader::hardwareWorkers() {
    return std::clamp(usableCores() - 1, 1, 4);
}

PictureLoader::~PictureLoader() {
    stop();
}

void PictureLoader::start(PictureLoaderSettings settings) {
    stop();
    settings_ = settings;
    decodedAtDraw_ = 0;
    platformUploads_ = 0;
    areasRead_ = false;  // read again: a new boot may have another pack
    // Learnt again: a new boot may have another device.
    makeSecondsPerByte_ = kFirstMakeSecondsPerByte;
    rowSecondsPerByte_ = kFirstRowSecondsPerByte;
    platformSecondsPerByte_ = kFirstPlatformSecondsPerByte;
    areas_ = PictureAreaTable();
    unlistedLogged_.clear();
    int count = settings.workers < 0 ? hardwareWorkers() : settings.workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = false;
    }
    platform_ = PlatformPictureDecoder::current();
#ifndef __EMSCRIPTEN__
    if (!platform_) {
        for (int i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
    }
#else
    (void)count;  // no threads in the web build: the platform or step() decodes
#endif
    started_ = true;
}

void PictureLoader::stop() {
    cancelAll();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    retired_.clear();
    started_ = false;
    platform_ = nullptr;
}

void PictureLoader::setDecodeHook(std::function<void(const std::string&)> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    hook_ = std::move(hook);
}

// --- the workers ---

PictureLoader::Result PictureLoader::decode(const Job& job,
                                            const std::function<void(const std::string&)>& hook) {
    if (hook) hook(job.name);
    Result result;
    result.id = job.id;
    result.ok = decodePicture(job.name, result.image, result.fault);
    return result;
}

void PictureLoader::work() {
    lowerThisThread(settings_.workerPriority);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty() || !retired_.empty(); });
        if (!retired_.empty()) {
            std::vector<std::vector<std::uint8_t>> pixels;
            pixels.swap(retired_);
            lock.unlock();
            pixels.clear();  // here rather than on the main thread (see retire)
            lock.lock();
            continue;
        }
        if (stopping_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        inFlight_.push_back(job.id);
        std::function<void(const std::string&)> hook = hook_;
        lock.unlock();
        Result result = decode(job, hook);
        lock.lock();
        inFlight_.erase(std::find(inFlight_.begin(), inFlight_.end(), job.id));
        done_.push_back(std::move(result));
        finished_.notify_all();
    }
}

// --- the main thread ---

double PictureLoader::now() const {
    if (clock_) return clock_();
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void PictureLoader::request(Texture& texture) {
    if (!started_ || texture.kind() != Texture::Kind::Picture || texture.isPlaceholder()) return;
    if (texture.gpuBytes > 0 || entries_.count(&texture)) return;
    noteAsked(texture);
}

PictureLoader::Entry& PictureLoader::noteAsked(Texture& texture) {
    Entry entry;
    entry.id = nextId_++;
    Entry& noted = entries_.emplace(&texture, std::move(entry)).first->second;
    byId_[noted.id] = &texture;
    order_.push_back(&texture);
    ++heldCount_;
    return noted;
}

void PictureLoader::enqueue(const Job& job) {
    auto after = std::find_if(queue_.begin(), queue_.end(),
                              [&job](const Job& queued) { return queued.priority > job.priority; });
    queue_.insert(after, job);
}

void PictureLoader::want(Texture& texture, PicturePriority priority) {
    if (!started_ || texture.kind() != Texture::Kind::Picture || texture.isPlaceholder()) return;
    auto found = entries_.find(&texture);
    if (found == entries_.end() && texture.gpuBytes > 0) return;
    Entry& entry = found != entries_.end() ? found->second : noteAsked(texture);
    entry.sorted = true;
    if (entry.held) {
        entry.held = false;
        --heldCount_;
        entry.priority = priority;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            enqueue(Job{entry.id, texture.name(), priority});
        }
        wake_.notify_one();
        return;
    }
    if (entry.arrived || priority >= entry.priority) return;
    entry.priority = priority;
    std::lock_guard<std::mutex> lock(mutex_);
    std::uint64_t id = entry.id;
    auto job =
        std::find_if(queue_.begin(), queue_.end(), [id](const Job& queued) { return queued.id == id; });
    if (job == queue_.end()) return;  // a worker has it already
    Job raised = *job;
    raised.priority = priority;
    queue_.erase(job);
    enqueue(raised);
}

void PictureLoader::hold(Texture& texture) {
    auto found = entries_.find(&texture);
    if (found == entries_.end()) return;
    Entry& entry = found->second;
    entry.sorted = true;
    if (entry.held || entry.arrived) return;
    std::uint64_t id = entry.id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto job =
            std::find_if(queue_.begin(), queue_.end(), [id](const Job& queued) { return queued.id == id; });
        if (job == queue_.end()) return;  // a worker has it: it finishes and is uploaded
        queue_.erase(job);
    }
    entry.held = true;
    ++heldCount_;
}

void PictureLoader::releaseUnclaimed() {
    if (heldCount_ == 0) return;
    std::vector<Texture*> order = order_;
    for (Texture* texture : order) {
        auto found = entries_.find(texture);
        if (found == entries_.end() || !found->second.held) continue;
        if (!wanted(*texture)) {
            finish(*texture, found->second);  // nothing holds it any more: never decoded
        } else if (!found->second.sorted) {
            want(*texture, PicturePriority::FirstFrame);
        }
    }
}

int PictureLoader::pending() const {
    int count = 0;
    for (const auto& [texture, entry] : entries_) count += !(entry.held && entry.sorted);
    return count;
}

bool PictureLoader::isHeld(const Texture& texture) const {
    auto found = entries_.find(const_cast<Texture*>(&texture));
    return found != entries_.end() && found->second.held;
}

bool PictureLoader::isLoading(const Texture& texture) const {
    return entries_.count(const_cast<Texture*>(&texture)) != 0;
}

void PictureLoader::forget(Texture& texture) {
    auto found = entries_.find(&texture);
    if (found == entries_.end()) return;
    std::uint64_t id = found->second.id;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.erase(
            std::remove_if(queue_.begin(), queue_.end(), [id](const Job& job) { return job.id == id; }),
            queue_.end());
    }
    dropFromPlatform(found->second);
    // A worker that has it finishes; its result then finds no texture and is dropped.
    if (found->second.held) --heldCount_;
    byId_.erase(id);
    entries_.erase(found);
    order_.erase(std::remove(order_.begin(), order_.end(), &texture), order_.end());
}

void PictureLoader::cancelAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    queue_.clear();
    finished_.wait(lock, [this] { return inFlight_.empty(); });
    done_.clear();
    lock.unlock();
    for (auto& [texture, entry] : entries_) dropFromPlatform(entry);
    entries_.clear();
    byId_.clear();
    order_.clear();
    heldCount_ = 0;
}

void PictureLoader::collectArrived() {
    std::vector<Result> arrived;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (done_.empty()) return;
        arrived.swap(done_);
    }
    TextureCache& cache = TextureCache::instance();
    for (Result& result : arrived) {
        auto owner = byId_.find(result.id);
        if (owner == byId_.end()) continue;  // forgotten meanwhile
        Entry& entry = entries_[owner->second];
        cache.noteDecoded(result.ok ? result.image.rgba.size() : 0, 0.0);
        entry.result = std::move(result);
        entry.arrived = true;
    }
}

void PictureLoader::decodeOneHere() {
    Job job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queue_.empty()) return;
        job = std::move(queue_.front());
        queue_.pop_front();
    }
    auto owner = byId_.find(job.id);
    if (owner == byId_.end()) return;
    Clock::time_point start = Clock::now();
    Result result = decode(job, hook_);
    double seconds = secondsSince(start);
    Entry& entry = entries_[owner->second];
    TextureCache::instance().noteDecoded(result.ok ? result.image.rgba.size() : 0, seconds);
    entry.result = std::move(result);
    entry.arrived = true;
}

void PictureLoader::retire(std::vector<std::uint8_t>& pixels) {
    // Giving a large block back to the system (munmap, and the other threads' TLBs) costs the
    // main thread 0.1-1 ms for a full-screen picture here: a worker does it instead.
    if (workers_.empty() || pixels.size() < kRetireOnWorkerBytes) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        retired_.push_back(std::move(pixels));
    }
    wake_.notify_one();
}

void PictureLoader::finish(Texture& texture, Entry& entry) {
    retire(entry.result.image.rgba);
    if (entry.held) --heldCount_;
    byId_.erase(entry.id);
    entries_.erase(&texture);  // `entry` is gone from here on
    order_.erase(std::remove(order_.begin(), order_.end(), &texture), order_.end());
}

double PictureLoader::firstStripSeconds(const Texture& texture, const Entry& entry, bool& whole) const {
    const DecodedImage& image = entry.result.image;
    RenderDevice* device = RenderDevice::current();
    TexelRect held = device ? device->texelsToHold(texture, &image.visible, image.width, image.height)
                            : TexelRect{0, 0, image.width, image.height};
    // The device makes a picture it keeps only part of (or one texel of) at once, from its first strip.
    whole = held.width == image.width && held.height == image.height;
    double bytes = double(std::max(held.width, 1)) * double(std::max(held.height, 1)) * 4.0;
    // Fitted by what the costly makings took: one that takes longer than thought cannot be cut
    // short, and the frame it lands in overshoots by all of it.
    return kStripCallSeconds +
           bytes * (whole ? makeSecondsPerByte_ : makeSecondsPerByte_ + rowSecondsPerByte_);
}

int PictureLoader::rowsThatFit(const Texture& texture, const Entry& entry, double secondsLeft,
                               bool anyway) const {
    const DecodedImage& image = entry.result.image;
    int rowsLeft = image.height - entry.rowsUploaded;
    if (rowsLeft <= 0) return 0;
    double perRow = double(std::max(image.width, 1)) * 4.0 * rowSecondsPerByte_;
    double fixed = kStripCallSeconds;
    if (entry.rowsUploaded == 0) {
        bool whole = true;
        fixed = firstStripSeconds(texture, entry, whole);
        if (!whole) return fixed <= secondsLeft || anyway ? rowsLeft : 0;
    }
    int least = std::min(kLeastStripRows, rowsLeft);
    double forRows = (secondsLeft - fixed) / perRow;
    int rows = forRows >= double(rowsLeft) ? rowsLeft : int(std::max(forRows, 0.0));
    if (rows >= least) return rows;
    return anyway ? least : 0;
}

void PictureLoader::learnStripCost(const Texture& texture, const Entry& entry, int rows, bool first,
                                   double seconds) {
    const DecodedImage& image = entry.result.image;
    double rowBytes = double(image.width) * 4.0 * double(rows);
    double work = std::max(seconds - kStripCallSeconds, 0.0);
    if (!first) {
        if (rowBytes >= double(kLearnFromRowsBytes))
            rowSecondsPerByte_ = 0.75 * rowSecondsPerByte_ + 0.25 * (work / rowBytes);
        return;
    }
    // Made whole: the texture, then the strip's rows. Made in part: the part, at once.
    bool whole = true;
    double held = (firstStripSeconds(texture, entry, whole) - kStripCallSeconds) /
                  (whole ? makeSecondsPerByte_ : makeSecondsPerByte_ + rowSecondsPerByte_);
    if (held < double(kLearnFromMakingBytes)) return;
    double making = std::max(work - (whole ? rowBytes : held) * rowSecondsPerByte_, 0.0) / held;
    // Up at once with a costly making, down slowly toward the usual ones.
    makeSecondsPerByte_ = std::max(making, 0.9 * makeSecondsPerByte_ + 0.1 * making);
}

void PictureLoader::step(double budgetSeconds, bool mustProgress) {
    lastStep_ = UploadStepFigures{};
    lastStep_.budget = budgetSeconds;
    if (!started_ || entries_.empty()) return;
    double start = now();
    collectArrived();
    if (platform_) {
        collectFromPlatform();
        // Handing bytes to the platform costs little beside an upload and decides how soon the
        // pictures arrive: within the whole setting, whatever the frame's upload budget.
        startOnPlatform(start, settings_.uploadSecondsPerFrame);
    } else if (workers_.empty()) {
        decodeOneHere();
    }
    TextureCache& cache = TextureCache::instance();
    RenderDevice* device = RenderDevice::current();
    std::vector<Texture*> order = order_;
    int strips = 0;
    for (Texture* texture : order) {
        auto found = entries_.find(texture);
        if (found == entries_.end() || !found->second.arrived) continue;
        Entry& entry = found->second;
        if (!wanted(*texture)) {
            // Nothing draws it any more (its screen was left): no upload.
            if (entry.rowsUploaded > 0 && device) device->releaseTexture(*texture);
            dropFromPlatform(entry);
            finish(*texture, entry);
            continue;
        }
        if (!entry.result.ok) {
            reportFileFault(describe(*texture), entry.result.fault);
            texture->markPlaceholder();
            finish(*texture, entry);
            continue;
        }
        double left = budgetSeconds - (now() - start);
        bool anyway = mustProgress && strips == 0;  // one strip a frame at least, if asked
        if (entry.onPlatform) {
            const TexelRect& part = entry.picture.part;
            double bytes = double(std::max(part.width, 1)) * double(std::max(part.height, 1)) * 4.0;
            if (kStripCallSeconds + bytes * platformSecondsPerByte_ > left && !anyway) {
                ++lastStep_.waiting;
                continue;
            }
            double upload = now();
            if (!uploadFromPlatform(*texture, entry)) continue;
            double seconds = now() - upload;
            cache.noteMainThreadSeconds(seconds);
            ++strips;
            lastStep_.lastStrip = seconds;
            if (bytes >= double(kLearnFromMakingBytes))
                platformSecondsPerByte_ = 0.75 * platformSecondsPerByte_ +
                                          0.25 * (std::max(seconds - kStripCallSeconds, 0.0) / bytes);
            continue;
        }
        int rows = rowsThatFit(*texture, entry, left, anyway);
        if (rows == 0) {
            ++lastStep_.waiting;
            continue;
        }
        bool first = entry.rowsUploaded == 0;
        const DecodedImage& image = entry.result.image;
        double strip = now();
        bool uploaded = device && device->uploadPictureRows(*texture, image, entry.rowsUploaded, rows);
        double seconds = now() - strip;
        if (!uploaded) {
            // This device takes no strips (the picture is decoded again when first drawn), or the
            // context went away since its first strip (start over).
            if (first) {
                finish(*texture, entry);
            } else {
                entry.rowsUploaded = 0;
            }
            continue;
        }
        cache.noteMainThreadSeconds(seconds);
        ++strips;
        lastStep_.lastStrip = seconds;
        learnStripCost(*texture, entry, rows, first, seconds);
        entry.rowsUploaded += rows;
        // Complete when the device made it the picture's texture (a picture kept in part, or of
        // one colour, is complete after its first strip).
        bool complete = texture->gpuBytes > 0 && texture->gpuPartialHandle == 0;
        if (complete || entry.rowsUploaded >= image.height) finish(*texture, entry);
    }
    lastStep_.strips = strips;
    lastStep_.spent = now() - start;
    cache.trim();
}

bool PictureLoader::isBusy() const {
    for (const auto& [texture, entry] : entries_) {
        if (!entry.held && entry.priority == PicturePriority::FirstFrame && wanted(*texture)) return true;
    }
    return false;
}

bool PictureLoader::decodeNow(Texture& texture, DecodedImage& image, std::string& fault) {
    if (started_) ++decodedAtDraw_;
    auto found = entries_.find(&texture);
    if (found != entries_.end() && found->second.onPlatform) {
        // The platform's pixels cannot be waited for here, nor read: decoded again, at once.
        dropFromPlatform(found->second);
        finish(texture, found->second);
        found = entries_.end();
    }
    if (found == entries_.end()) {
        Clock::time_point start = Clock::now();
        bool ok = decodePicture(texture.name(), image, fault);
        TextureCache::instance().noteDecoded(ok ? image.rgba.size() : 0, secondsSince(start));
        return ok;
    }
    std::uint64_t id = found->second.id;
    TextureCache::instance().noteDecodedAtDraw();
    if (!found->second.arrived) {
        Clock::time_point start = Clock::now();
        bool decodeHere = found->second.held;  // never queued
        if (!decodeHere) {
            std::unique_lock<std::mutex> lock(mutex_);
            auto job = std::find_if(queue_.begin(), queue_.end(), [id](const Job& j) { return j.id == id; });
            if (job != queue_.end()) {
                queue_.erase(job);
                decodeHere = true;
            } else {
                // A worker has it: waiting is shorter than decoding again.
                finished_.wait(lock, [this, id] {
                    return std::find(inFlight_.begin(), inFlight_.end(), id) == inFlight_.end();
                });
            }
        }
        if (decodeHere) {
            Job job{id, texture.name()};
            Result result = decode(job, hook_);
            TextureCache::instance().noteDecoded(result.ok ? result.image.rgba.size() : 0,
                                                 secondsSince(start));
            found->second.result = std::move(result);
            found->second.arrived = true;
        } else {
            collectArrived();
            TextureCache::instance().noteMainThreadSeconds(secondsSince(start));
        }
        found = entries_.find(&texture);
    }
    Entry& entry = found->second;
    bool ok = entry.result.ok;
    if (ok) {
        image = std::move(entry.result.image);
    } else {
        fault = entry.result.fault;
    }
    finish(texture, entry);
    return ok;
}

// --- with a platform decoder (main thread) ---

void PictureLoader::startOnPlatform(double frameStart, double budgetSeconds) {
    // Reading the bytes and handing them over costs main-thread time too: within the budget,
    // one at least a frame, unless the platform's own budget puts its starts off.
    for (bool first = true;; first = false) {
        if (!first && now() - frameStart >= budgetSeconds) return;
        if (!platform_->canStartNow()) return;  // its own budget: the bytes wait unread
        Job job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        auto owner = byId_.find(job.id);
        if (owner == byId_.end()) continue;
        Texture& texture = *owner->second;
        double started = now();
        startOneOnPlatform(texture, entries_[&texture]);
        TextureCache::instance().noteMainThreadSeconds(now() - started);
    }
}

void PictureLoader::startOneOnPlatform(Texture& texture, Entry& entry) {
    entry.onPlatform = true;
    std::vector<std::uint8_t> bytes;
    std::string fault;
    if (!AssetFiles::read(texture.name(), bytes, fault)) {
        entry.result.ok = false;
        entry.result.fault = fault;
        entry.arrived = true;
        return;
    }
    PlatformPicture& picture = entry.picture;
    picture.width = texture.pixelsWide();
    picture.height = texture.pixelsHigh();
    const PictureAreaEntry* known = knownArea(texture, bytes.size());
    picture.areaKnown = known != nullptr;
    if (known) picture.area = known->area;
    RenderDevice* device = RenderDevice::current();
    picture.part =
        device ? device->texelsToHold(texture, known ? &picture.area : nullptr, picture.width, picture.height)
               : TexelRect{0, 0, picture.width, picture.height};
    if (picture.part.width <= 0 || picture.part.height <= 0) {
        // One colour: the device draws it from the table's colour, with nothing to decode.
        entry.result.ok = true;
        entry.arrived = true;
        return;
    }
    if (!platform_->start(entry.id, bytes, picture.part, fault)) {
        entry.result.ok = false;
        entry.result.fault = fault;
        entry.arrived = true;
        return;
    }
    picture.id = entry.id;
}

void PictureLoader::collectFromPlatform() {
    std::vector<PlatformPictureDecoder::Finished> finished;
    platform_->collect(finished);
    for (PlatformPictureDecoder::Finished& done : finished) {
        auto owner = byId_.find(done.id);
        if (owner == byId_.end()) {
            platform_->discard(done.id);  // forgotten meanwhile
            continue;
        }
        Entry& entry = entries_[owner->second];
        const TexelRect& part = entry.picture.part;
        if (done.ok && (done.width != part.width || done.height != part.height)) {
            done.ok = false;
            done.fault = "decoded as " + std::to_string(done.width) + "x" + std::to_string(done.height) +
                         ", not the " + std::to_string(part.width) + "x" + std::to_string(part.height) +
                         " asked for";
        }
        if (!done.ok) dropFromPlatform(entry);
        entry.result.ok = done.ok;
        entry.result.fault = done.fault;
        entry.arrived = true;
        TextureCache::instance().noteDecoded(
            done.ok ? std::size_t(done.width) * std::size_t(done.height) * 4 : 0, 0.0);
    }
}

bool PictureLoader::uploadFromPlatform(Texture& texture, Entry& entry) {
    RenderDevice* device = RenderDevice::current();
    if (!device || !device->uploadPlatformPicture(texture, entry.picture)) return false;  // again later
    ++platformUploads_;
    dropFromPlatform(entry);
    finish(texture, entry);
    return true;
}

void PictureLoader::dropFromPlatform(Entry& entry) {
    if (platform_ && entry.picture.id != 0) platform_->discard(entry.picture.id);
    entry.picture.id = 0;
}

const PictureAreaEntry* PictureLoader::knownArea(const Texture& texture, std::size_t fileBytes) {
    if (!areasRead_) {
        areasRead_ = true;
        std::vector<std::uint8_t> bytes;
        std::string fault;
        if (AssetFiles::read(PictureAreaTable::kFileName, bytes, fault)) {
            areas_.parse(std::string(bytes.begin(), bytes.end()), fault);
        }
        if (!fault.empty()) {
            reportFileFault(PictureAreaTable::kFileName, fault + "; its pictures are uploaded whole");
        }
    }
    const PictureAreaEntry* entry = areas_.find(texture.name());
    if (entry && entry->matches(texture.pixelsWide(), texture.pixelsHigh(), fileBytes)) return entry;
    // Once a picture (not through reportFileFault: that line is kept for a fault of the file itself).
    if (areas_.size() > 0 && unlistedLogged_.insert(texture.name()).second) {
        log("%s: %s %s; uploaded whole", describe(texture).c_str(), entry ? "another file than in" : "not in",
            PictureAreaTable::kFileName);
    }
    return nullptr;
}

}  // namespace engine
