// The OS's AAssetManager stood in for by a folder: the harness passes the folder's path (a Java
// String) where the activity passes its android.content.res.AssetManager, and assets are that
// folder's files. Only the calls the Android backend makes are here, with the NDK's signatures.

#include "AssetManagerStandIn.h"

#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct AAssetManager {
    std::string folder;
};

struct AAsset {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
};

namespace standin {

AAssetManager* folderAssetManager(const std::string& folder) {
    static std::map<std::string, std::unique_ptr<AAssetManager>> managers;
    auto& manager = managers[folder];
    if (!manager) manager = std::make_unique<AAssetManager>(AAssetManager{folder});
    return manager.get();
}

}  // namespace standin

extern "C" AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject assetManager) {
    if (!assetManager) return nullptr;
    const char* text = env->GetStringUTFChars(static_cast<jstring>(assetManager), nullptr);
    if (!text) return nullptr;
    std::string folder = text;
    env->ReleaseStringUTFChars(static_cast<jstring>(assetManager), text);
    return standin::folderAssetManager(folder);
}

extern "C" AAsset* AAssetManager_open(AAssetManager* manager, const char* filename, int) {
    if (!manager || !filename || !*filename) return nullptr;
    std::FILE* file = std::fopen((manager->folder + "/" + filename).c_str(), "rb");
    if (!file) return nullptr;
    auto* asset = new AAsset;
    std::uint8_t chunk[65536];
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
    std::size_t n = count < left ? count : left;
    std::memcpy(buffer, asset->bytes.data() + asset->position, n);
    asset->position += n;
    return int(n);
}

extern "C" void AAsset_close(AAsset* asset) {
    delete asset;
}
