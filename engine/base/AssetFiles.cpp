/*
 * Finds and reads asset bytes through whichever source is installed. The source sits behind a
 * mutex as a shared pointer: held() takes a reference under the lock and install() swaps the
 * pointer, so reading itself runs unlocked. The folder source turns names into paths with
 * AssetPaths and reports failures as a reason in `fault`.
 */
#include "engine/base/AssetFiles.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "engine/base/AssetPaths.h"

namespace engine {

namespace {
struct Installed {
    std::mutex mutex;
    // Never null: install() puts a new folder source in place of a null argument.
    std::shared_ptr<const AssetSource> source = std::make_shared<FolderAssetSource>();
    std::atomic<std::uint64_t> installs{0};
};
Installed& installed() {
    static Installed instance;
    return instance;
}
}  // namespace

bool AssetSource::readStart(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                            std::size_t count) const {
    // The default size limit applies to the whole file, so a larger one fails here even when
    // `count` is small.
    if (!read(name, bytes, fault, AssetFiles::kDefaultMaxBytes)) return false;
    if (bytes.size() > count) bytes.resize(count);
    return true;
}

bool FolderAssetSource::exists(const std::string& name) const {
    return !AssetPaths::resolve(name).empty();
}

bool FolderAssetSource::read(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                             std::size_t maxBytes) const {
    bytes.clear();
    std::string path = AssetPaths::resolve(name);
    if (path.empty()) {
        fault = "not found";
        return false;
    }
    std::error_code error;
    // The error_code form reports failure by value instead of throwing.
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        fault = "cannot be read";
        return false;
    }
    // Checked before the buffer is sized, so a refused file costs no memory. A file of exactly
    // maxBytes passes.
    if (size > maxBytes) {
        fault = "larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        fault = "cannot be opened";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    // An empty file skips fread, as data() may be null then; 0 equals 0 below, so it reads
    // successfully as no bytes.
    std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    // A file that shrank after its size was taken fails whole rather than being returned in part.
    if (got != bytes.size()) {
        bytes.clear();
        fault = "cannot be read";
        return false;
    }
    return true;
}

bool FolderAssetSource::readStart(const std::string& name, std::vector<std::uint8_t>& bytes,
                                  std::string& fault, std::size_t count) const {
    bytes.clear();
    std::string path = AssetPaths::resolve(name);
    if (path.empty()) {
        fault = "not found";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        fault = "cannot be opened";
        return false;
    }
    bytes.resize(count);
    std::size_t got = count == 0 ? 0 : std::fread(bytes.data(), 1, count, file);
    // Asked before fclose, while the handle is valid. It tells a read error from a short file: 10
    // bytes when 32 were asked for is a success with 10.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    bytes.resize(got);
    if (failed) {
        bytes.clear();
        fault = "cannot be read";
        return false;
    }
    return true;
}

bool FolderAssetSource::list(std::vector<std::string>& names) const {
    names.clear();
    std::unordered_set<std::string> seen;  // a name in two folders is one file: the first folder's
    for (const std::string& folder : AssetPaths::folders()) {
        std::error_code error;
        // A folder that is missing or fails ends only its own loop; the later folders are still
        // listed and the result stays true.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            std::error_code kind;
            if (!it->is_regular_file(kind)) continue;
            std::string name = it->path().filename().string();
            if (seen.insert(name).second) names.push_back(std::move(name));
        }
    }
    return true;
}

void AssetFiles::install(std::unique_ptr<AssetSource> source) {
    std::shared_ptr<const AssetSource> next;
    if (source) {
        next = std::move(source);
    } else {
        next = std::make_shared<FolderAssetSource>();
    }
    Installed& now = installed();
    std::shared_ptr<const AssetSource> previous;  // let go outside the lock
    {
        std::lock_guard<std::mutex> lock(now.mutex);
        previous = std::move(now.source);
        now.source = std::move(next);
        ++now.installs;
    }
}

std::shared_ptr<const AssetSource> AssetFiles::held() {
    Installed& now = installed();
    std::lock_guard<std::mutex> lock(now.mutex);
    return now.source;
}

// One install with the path's count at 3 gives 2^40 + 3: installs move the high part, path changes
// the low part.
std::uint64_t AssetFiles::generation() {
    // Both counters only grow, so the pair never repeats; the path's stays far below 2^40.
    return (installed().installs.load() << 40) + AssetPaths::generation();
}

const AssetSource& AssetFiles::source() {
    return *held();  // the main thread installs, so its source stays while it uses it
}

}  // namespace engine
