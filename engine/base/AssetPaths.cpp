#include "engine/base/AssetPaths.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

namespace engine {

namespace {
// The folders are never changed in place: setting the path makes a new list, so a reader holds
// the lock only to take a reference to the list (no copy, no allocation under it).
using Folders = std::shared_ptr<const std::vector<std::string>>;
struct SearchPath {
    std::mutex mutex;
    Folders folders = std::make_shared<const std::vector<std::string>>();
    std::atomic<std::uint64_t> generation{1};
};
SearchPath& searchPath() {
    static SearchPath path;
    return path;
}
Folders current() {
    SearchPath& path = searchPath();
    std::lock_guard<std::mutex> lock(path.mutex);
    return path.folders;
}

// A name stays inside the folders: not absolute, no ".." component, not empty.
bool isPlainName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

void AssetPaths::set(std::vector<std::string> folders) {
    Folders next = std::make_shared<const std::vector<std::string>>(std::move(folders));
    SearchPath& path = searchPath();
    std::lock_guard<std::mutex> lock(path.mutex);
    path.folders.swap(next);
    ++path.generation;
}

void AssetPaths::prepend(const std::string& folder) {
    SearchPath& path = searchPath();
    std::lock_guard<std::mutex> lock(path.mutex);
    auto next = std::make_shared<std::vector<std::string>>(*path.folders);
    next->insert(next->begin(), folder);
    path.folders = std::move(next);
    ++path.generation;
}

std::vector<std::string> AssetPaths::folders() {
    return *current();
}

std::uint64_t AssetPaths::generation() {
    return searchPath().generation.load();
}

std::string AssetPaths::resolve(const std::string& name) {
    if (!isPlainName(name)) return {};
    Folders folders = current();
    for (const std::string& folder : *folders) {
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    return {};
}

}  // namespace engine
