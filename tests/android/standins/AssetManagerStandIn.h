#pragma once
// The OS's AAssetManager stood in for by a folder (AssetManagerStandIn.cpp).

#include <string>

struct AAssetManager;

namespace standin {

// The asset manager whose assets are the files of `folder` (one per folder, kept for the process).
AAssetManager* folderAssetManager(const std::string& folder);

}  // namespace standin
