#pragma once
// The manifest: every asset file the game loads, with the screens that use it. The file is
// tools/assets/manifest.txt, one asset a line: "<file name><TAB><screens>", screens joined by ',';
// '#' starts a comment line; blank lines are skipped; file names may contain spaces.

#include <string>
#include <vector>

namespace assets {

struct ManifestEntry {
    std::string name;                  // file name as the game asks for it
    std::vector<std::string> screens;  // HelloWorld, Level_Screen, ..., Share, Web
};

// Reads a manifest file. Returns false with `error` (naming the line) if it cannot be read or a
// line is malformed (no tab, empty name or screen, a name given twice, a "%" left in a name).
bool readManifest(const std::string& path, std::vector<ManifestEntry>& entries, std::string& error);

// The same from text already in memory; `source` names it in errors.
bool parseManifest(const std::string& text, const std::string& source, std::vector<ManifestEntry>& entries,
                   std::string& error);

}  // namespace assets
