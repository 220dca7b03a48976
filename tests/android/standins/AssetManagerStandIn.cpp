// The OS's AAssetManager stood in for by a folder: the harness passes the folder's path (a Java
// String) where the activity passes its android.content.res.AssetManager, and assets are that
// folder's files. Only the calls the Android backend makes are here, with the NDK's signatures.

#include "AssetManagerStandIn.h"

#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct AAssetManager {
    std::string folder;
};

// Holds the whole file from opening on, so reads need no open file. The position is moved by
// AAsset_read and does not affect the length.
struct AAsset {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
};

struct AAssetDir {
    std::vector<std::string> names;  // the folder's files, as the NDK lists them: no folders
    std::size_t next = 0;
};

namespace standin {

// Managers stay in the static map until the process ends, and the same folder gives the same
// pointer. Callers must not delete it.
AAssetManager* folderAssetManager(const std::string& folder) {
    static std::map<std::string, std::unique_ptr<AAssetManager>> managers;
    auto& manager = managers[folder];
    if (!manager) manager = std::make_unique<AAssetManager>(AAssetManager{folder});
    return manager.get();
}

}  // namespace standin

// The object must really be a Java String, as the cast is not checked.
extern "C" AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject assetManager) {
    if (!assetManager) return nullptr;
    const char* text = env->GetStringUTFChars(static_cast<jstring>(assetManager), nullptr);
    if (!text) return nullptr;
    std::string folder = text;
    env->ReleaseStringUTFChars(static_cast<jstring>(assetManager), text);
    return standin::folderAssetManager(folder);
}

extern "C" AAsset* AAssetManager_open(AAssetManager* manager, const char* filename, int) {
    // An empty name would otherwise lead to the folder itself, so it counts as missing.
    if (!manager || !filename || !*filename) return nullptr;
    std::FILE* file = std::fopen((manager->folder + "/" + filename).c_str(), "rb");
    if (!file) return nullptr;
    auto* asset = new AAsset;
    std::uint8_t chunk[65536];
    // Ends at the first read of 0 bytes. An empty file therefore gives an asset of length 0, not
    // null.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        asset->bytes.insert(asset->bytes.end(), chunk, chunk + n);
    std::fclose(file);
    return asset;
}

extern "C" off64_t AAsset_getLength64(AAsset* asset) {
    return off64_t(asset->bytes.size());
}

extern "C" int AAsset_read(AAsset* asset, void* buffer, size_t count) {
    std::size_t left = asset->bytes.size() - asset->position;
    // Reads at most what is left: at position 996 of 1000, asking for 24 gives 4, and the next
    // call gives 0.
    std::size_t n = count < left ? count : left;
    if (n > 0) std::memcpy(buffer, asset->bytes.data() + asset->position, n);
    asset->position += n;
    return int(n);
}

extern "C" void AAsset_close(AAsset* asset) {
    delete asset;
}

extern "C" AAssetDir* AAssetManager_openDir(AAssetManager* manager, const char* dirName) {
    if (!manager || !dirName) return nullptr;
    auto* folder = new AAssetDir;
    std::error_code error;
    // The error_code forms keep exceptions from leaving a C function. A missing folder gives an
    // empty listing, not null.
    for (std::filesystem::directory_iterator it(manager->folder + "/" + dirName, error), end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file()) folder->names.push_back(it->path().filename().string());
    }
    return folder;
}

// The returned text belongs to the listing and stays valid until AAssetDir_close; null marks the
// end.
extern "C" const char* AAssetDir_getNextFileName(AAssetDir* folder) {
    return folder->next < folder->names.size() ? folder->names[folder->next++].c_str() : nullptr;
}

extern "C" void AAssetDir_close(AAssetDir* folder) {
    delete folder;
}
