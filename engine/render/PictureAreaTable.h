#pragma once
// What of each picture shows, found ahead of time: a table made when the pack is bundled, by the
// native tool lagunella-picture-areas, from the same decode and scan (findVisibleArea) the
// desktop runs right after decoding. A platform whose pictures are decoded outside the engine
// (the web: the browser decodes them and the engine never sees their pixels) reads it through
// AssetFiles, so that the fill saving draws those pictures exactly as the desktop does.
//
// Text, one picture a line after the first line (kHeader):
//   <name> <width> <height> <file bytes> <x> <y> <shown width> <shown height> <flags> <rrggbbaa>
// flags: "-", or "o" (every texel opaque), "s" (every texel `rrggbbaa`), or "os". An entry is
// believed only for a file of the same size in bytes and texels (see matches), so a table left
// from another pack does no harm: that picture is then treated as not in the table.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/VisibleArea.h"

namespace engine {

struct PictureAreaEntry {
    int width = 0, height = 0;  // texels, as the PNG header says
    std::size_t fileBytes = 0;  // the file's size
    VisibleArea area;

    bool matches(int pictureWide, int pictureHigh, std::size_t bytes) const {
        return width == pictureWide && height == pictureHigh && fileBytes == bytes;
    }
};

class PictureAreaTable {
  public:
    static constexpr const char* kFileName = "picture-areas.txt";  // the table's asset name
    static constexpr const char* kHeader = "lagunella picture areas 1";

    // Reads `text`. On a malformed line returns false with a fault naming it ("line 3: ...") and
    // leaves the table empty: a broken table is not half believed.
    bool parse(const std::string& text, std::string& fault);
    const PictureAreaEntry* find(const std::string& name) const;  // null if not in the table
    std::size_t size() const { return entries_.size(); }
    std::vector<std::string> names() const;  // every picture in the table, sorted

    // One line of the table (with its newline); `name` must have no white space.
    static std::string formatLine(const std::string& name, const PictureAreaEntry& entry);

  private:
    std::unordered_map<std::string, PictureAreaEntry> entries_;
};

}  // namespace engine
