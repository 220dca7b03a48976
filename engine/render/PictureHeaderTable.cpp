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

bool isPictureName(const std::string& name) {
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == ".png";
}

// Nice 10 on Linux (and Android), as background threads run there: the thread only saves the main
// thread work later and must not take a core from the loader's workers or the driver at start-up.
void lowerThisThread() {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
}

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

void PictureHeaderTable::readAll(std::uint64_t generation) {
    lowerThisThread();
    std::vector<std::string> names;
    if (AssetFiles::list(names)) {
        for (const std::string& name : names) {
            // A source or search path installed meanwhile makes what follows another's answers.
            if (stopping_ || AssetFiles::generation() != generation) break;
            if (!isPictureName(name)) continue;
            PictureHeader header;
            std::string fault;
            if (!readPictureSize(name, header.width, header.height, fault)) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            headers_.emplace(name, header);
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
