#include "engine/base/AssetFiles.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/AssetPaths.h"

namespace engine {

namespace {
std::unique_ptr<AssetSource>& installed() {
    static std::unique_ptr<AssetSource> source = std::make_unique<FolderAssetSource>();
    return source;
}
}  // namespace

bool AssetSource::readStart(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                            std::size_t count) const {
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
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        fault = "cannot be read";
        return false;
    }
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
    std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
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

void AssetFiles::install(std::unique_ptr<AssetSource> source) {
    installed() = source ? std::move(source) : std::make_unique<FolderAssetSource>();
}

const AssetSource& AssetFiles::source() {
    return *installed();
}

}  // namespace engine
