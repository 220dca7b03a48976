#pragma once
// Helpers shared by the asset pack tests: the manifest, a scratch folder per test, file bytes and
// running the lagunella-assets tool.

#include <cairo.h>

#include <string>
#include <vector>

#include "Manifest.h"

namespace assets::testing {

// The committed manifest, read once.
const std::vector<ManifestEntry>& manifest();
// The pack the build generated.
std::string packDir();

// A fresh empty folder for one test, removed when the object goes.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& tag);
    ~ScratchDir();
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// Runs lagunella-assets with `arguments`; returns its exit status and fills `output` (stdout and stderr).
int runTool(const std::string& arguments, std::string& output);

// The largest difference of any channel between two image surfaces of the same size, 0..255
// (premultiplied ARGB); -1 if the sizes differ.
int largestDifference(cairo_surface_t* a, cairo_surface_t* b);

}  // namespace assets::testing
