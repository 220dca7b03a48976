#include "engine/render/PictureHeaderTable.h"

#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/base/AssetFiles.h"
#include "engine/render/ImageInfo.h"
#include "engine/render/PictureLimits.h"

namespace engine {

namespace {

std::string lowerCase(std::string text) {
    for (char& c : text) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// `ending` in lower case.
bool endsWith(const std::string& name, const std::string& ending) {
    return name.size() >= ending.size() && lowerCase(name.substr(name.size() - ending.size())) == ending;
}

// Nice 10 on Linux (and Android), as background threads run there: the thread only saves the main
// thread work later. Not SCHED_IDLE: where the cores are busy (frames of 15-35 ms at 2048x1536)
// an idle thread may not run for several ms, and a tap that found it holding the table's lock
// waited that long (4.5 ms); at nice 10 it still gets a share. Its lock is held only to splice in
// a batch of headers already read, never across a file read or an allocation.
void lowerThisThread() {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
}

// Headers read between two splices into the table.
constexpr std::size_t kBatch = 32;

}  // namespace

PictureHeaderTable& PictureHeaderTable::instance() {
    static PictureHeaderTable table;
    return table;
}

PictureHeaderTable::~PictureHeaderTable() {
    stop();
}

void PictureHeaderTable::start() {
    clear();
#ifndef __EMSCRIPTEN__
    std::uint64_t generation = AssetFiles::generation();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        generation_ = generation;
    }
    stopping_ = false;
    reading_ = true;
    thread_ = std::thread([this, generation] { readAll(generation); });
#endif
}

void PictureHeaderTable::stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    reading_ = false;
}

void PictureHeaderTable::clear() {
    stop();
    std::lock_guard<std::mutex> lock(mutex_);
    headers_.clear();
    generation_ = 0;
}

void PictureHeaderTable::alsoRead(const std::string& ending, Reader reader) {
    instance().others_.emplace_back(lowerCase(ending), reader);
}

void PictureHeaderTable::readAll(std::uint64_t generation) {
    lowerThisThread();
    std::vector<std::string> names;
    bool listed = AssetFiles::list(names);
    // A source or search path installed meanwhile makes what follows another's answers.
    auto goOn = [this, generation] { return !stopping_ && AssetFiles::generation() == generation; };
    if (listed) {
        {
            // Buckets for every name now, so that a splice never allocates under the lock.
            std::lock_guard<std::mutex> lock(mutex_);
            headers_.reserve(names.size());
        }
        std::unordered_map<std::string, PictureHeader> batch;
        auto splice = [this, &batch] {
            std::lock_guard<std::mutex> lock(mutex_);
            headers_.merge(batch);
        };
        for (const std::string& name : names) {
            if (!goOn()) break;
            if (!endsWith(name, ".png")) continue;
            PictureHeader header;
            std::string fault;
            if (!readPictureSize(name, header.width, header.height, fault)) continue;
            batch.emplace(name, header);
            if (batch.size() >= kBatch) splice();
        }
        splice();
        for (const auto& [ending, reader] : others_) {
            for (const std::string& name : names) {
                if (!goOn()) break;
                if (endsWith(name, ending)) reader(name, generation);
            }
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    reading_ = false;
    done_.notify_all();
}

bool PictureHeaderTable::find(const std::string& name, PictureHeader& header) const {
    std::uint64_t now = AssetFiles::generation();
    std::lock_guard<std::mutex> lock(mutex_);
    if (generation_ != now) return false;
    auto found = headers_.find(name);
    if (found == headers_.end()) return false;
    // Read before the device said how large a texture it takes, perhaps: beyond that the
    // caller's own read gives the fault and its log line.
    int side = largestPictureSide();
    if (found->second.width > side || found->second.height > side) return false;
    header = found->second;
    return true;
}

int PictureHeaderTable::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(headers_.size());
}

void PictureHeaderTable::waitUntilRead() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return !reading_.load(); });
}

}  // namespace engine
