#include "engine/base/AssetPaths.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

namespace {
std::vector<std::string>& searchPath() {
    static std::vector<std::string> folders;
    return folders;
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
    searchPath() = std::move(folders);
}

void AssetPaths::prepend(const std::string& folder) {
    searchPath().insert(searchPath().begin(), folder);
}

const std::vector<std::string>& AssetPaths::folders() {
    return searchPath();
}

std::string AssetPaths::resolve(const std::string& name) {
    if (!isPlainName(name)) return {};
    for (const std::string& folder : searchPath()) {
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    return {};
}

}  // namespace engine
