#pragma once
// Writing the placeholder pack: every manifest file made from its recipe, in parallel.

#include <string>
#include <vector>

#include "Manifest.h"

namespace assets {

// Makes every entry's file in `outDir` (created if needed) using `threads` workers (0: one per
// core). The bytes of each file depend on its name only, so the pack is the same whatever the
// thread count. Returns false with `error` if a name has no recipe (nothing is written then) or a
// file cannot be written.
bool generatePack(const std::vector<ManifestEntry>& entries, const std::string& outDir, unsigned threads,
                  std::string& error);

}  // namespace assets
