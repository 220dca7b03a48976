#include "engine/base/AssetPaths.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

namespace engine {

namespace {
struct SearchPath {
    std::mutex mutex;
    std::vector<std::string> folders;
    std::atomic<std::uint64_t> generation{1};
};
SearchPath& searchPath() {
    static SearchPath path;
    return path;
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
    SearchPath& path = searchPath();
    std::lock_guard<std::mutex> lock(path.mutex);
    path.folders = std::move(folders);
    ++path.generation;
}

void AssetPaths::prepend(const std::string& folder) {
    SearchPath& path = searchPath();
    std::lock_guard<std::mutex> lock(path.mutex);
    path.folders.insert(path.folders.begin(), folder);
    ++path.generation;
}

std::vector<std::string> AssetPaths::folders() {
    SearchPath& path = searchPath();
    std::lock_guard<std::mutex> lock(path.mutex);
    return path.folders;
}

std::uint64_t AssetPaths::generation() {
    return searchPath().generation.load();
}

std::string AssetPaths::resolve(const std::string& name) {
    if (!isPlainName(name)) return {};
    for (const std::string& folder : folders()) {
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    return {};
}

}  // namespace engine
