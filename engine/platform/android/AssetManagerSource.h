#pragma once
// The APK's assets as the engine's asset source (AssetFiles::install): names are paths inside the
// APK's assets/ folder, read through the NDK's AAssetManager. Safe from any thread: each read
// opens its own AAsset. The Java AssetManager must outlive the source (the JNI layer holds a
// global reference to it).

#include "engine/base/AssetFiles.h"

struct AAssetManager;

namespace engine::platform::android {

class AssetManagerSource : public AssetSource {
  public:
    explicit AssetManagerSource(AAssetManager* manager) : manager_(manager) {}

    bool exists(const std::string& name) const override;
    bool read(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
              std::size_t maxBytes) const override;
    // Only the first `count` bytes (a picture's header), not the whole file.
    bool readStart(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                   std::size_t count) const override;
    // The files directly in the APK's assets/ folder (AAssetManager_openDir lists no folders).
    bool list(std::vector<std::string>& names) const override;

  private:
    AAssetManager* manager_;  // not owned
};

}  // namespace engine::platform::android
