/*
 * Looks up, reads and lists assets by opening them through the NDK's asset manager. Each call
 * opens its own handle and closes it before returning, so calls share only the manager pointer,
 * and with a null manager they all return false. The two reading methods empty the output first,
 * leave it empty on failure and put a short reason in `fault`.
 */
#include "engine/platform/android/AssetManagerSource.h"

#include <android/asset_manager.h>

namespace engine::platform::android {

bool AssetManagerSource::exists(const std::string& name) const {
    if (!manager_) return false;
    AAsset* asset = AAssetManager_open(manager_, name.c_str(), AASSET_MODE_UNKNOWN);
    if (!asset) return false;
    AAsset_close(asset);
    return true;
}

bool AssetManagerSource::read(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                              std::size_t maxBytes) const {
    bytes.clear();
    AAsset* asset = manager_ ? AAssetManager_open(manager_, name.c_str(), AASSET_MODE_STREAMING) : nullptr;
    if (!asset) {
        fault = "not found";
        return false;
    }
    off64_t length = AAsset_getLength64(asset);
    if (length < 0) {
        AAsset_close(asset);
        fault = "cannot be read";
        return false;
    }
    // Checked before the buffer is sized, so an oversized asset costs no memory. The limit itself
    // is allowed: with maxBytes 100, a length of 100 is read and 101 is refused.
    if (std::uint64_t(length) > maxBytes) {
        AAsset_close(asset);
        fault = "larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    bytes.resize(std::size_t(length));
    std::size_t got = 0;
    // One AAsset_read may return fewer bytes than asked for, so reading goes on from `got`. An
    // empty asset skips the loop and succeeds with no bytes.
    while (got < bytes.size()) {
        int n = AAsset_read(asset, bytes.data() + got, bytes.size() - got);
        if (n <= 0) break;
        got += std::size_t(n);
    }
    AAsset_close(asset);
    // Ending short of the reported length is a failure here, whereas readStart() accepts a short
    // asset.
    if (got != bytes.size()) {
        bytes.clear();
        fault = "cannot be read";
        return false;
    }
    return true;
}

bool AssetManagerSource::readStart(const std::string& name, std::vector<std::uint8_t>& bytes,
                                   std::string& fault, std::size_t count) const {
    bytes.clear();
    AAsset* asset = manager_ ? AAssetManager_open(manager_, name.c_str(), AASSET_MODE_STREAMING) : nullptr;
    if (!asset) {
        fault = "not found";
        return false;
    }
    bytes.resize(count);
    std::size_t got = 0;
    bool failed = false;
    while (got < count) {
        int n = AAsset_read(asset, bytes.data() + got, count - got);
        // Zero means the end of the asset and is no failure; only a negative result is.
        if (n < 0) failed = true;
        if (n <= 0) break;
        got += std::size_t(n);
    }
    AAsset_close(asset);
    // Cut to what arrived: with count 64 and an asset of 20 bytes, the caller gets 20 bytes and
    // true.
    bytes.resize(got);
    if (failed) {
        bytes.clear();
        fault = "cannot be read";
        return false;
    }
    return true;
}

bool AssetManagerSource::list(std::vector<std::string>& names) const {
    names.clear();
    AAssetDir* folder = manager_ ? AAssetManager_openDir(manager_, "") : nullptr;
    if (!folder) return false;
    while (const char* name = AAssetDir_getNextFileName(folder)) names.emplace_back(name);
    AAssetDir_close(folder);
    return true;
}

}  // namespace engine::platform::android
