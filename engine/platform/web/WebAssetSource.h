#pragma once
// The web page's asset files. The page (web/stages.js) fetches the bundle's groups one after
// another and writes each group's files into the in-memory file system under the asset folder, so
// reading is the folder source's. The page reports each group's progress to the game
// (lagunella_group_progress, 0..1; 1 once its files are written, or once it failed for good, when
// its files read as missing); a group the page never named is ready. askFirst and isComing ask
// the page. A file the page wrote is read straight from the page's copy (one call instead of the
// file system's path lookups and calls); any other name goes to the folder source. Main thread
// only, as everything on the web.

#include <string>

#include "engine/base/AssetFiles.h"

namespace engine::platform::web {

class WebAssetSource : public FolderAssetSource {
  public:
    bool exists(const std::string& name) const override;
    bool read(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
              std::size_t maxBytes) const override;
    bool readStart(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                   std::size_t count) const override;
    bool isGroupReady(const std::string& group) const override;
    float groupProgress(const std::string& group) const override;
    void askFirst(const std::string& group) const override;
    bool isComing(const std::string& name) const override;

    // What the page reported for `group` (0..1); at 1 waiting readers are told (the music).
    static void setGroupProgress(const std::string& group, float progress);
};

}  // namespace engine::platform::web
