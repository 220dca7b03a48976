#pragma once
// The contact sheet: one PNG showing every file of a pack with its name, for artists. Pictures
// are shown on a checkerboard (so transparency shows) with their size; sounds as a waveform with
// their length; particle files with their texture.

#include <string>
#include <vector>

#include "Manifest.h"

namespace assets {

// Writes the sheet of the manifest's files in `packDir` to `outPath`; a file that cannot be read
// gets a red tile saying so. Returns false with `error` only if the sheet cannot be written.
bool writeContactSheet(const std::vector<ManifestEntry>& manifest, const std::string& packDir,
                       const std::string& outPath, std::string& error);

}  // namespace assets
