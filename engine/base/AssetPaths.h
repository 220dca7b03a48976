#pragma once
// The asset search path: an ordered list of folders where pictures, sounds and particle files are
// looked up by name (the folder given with --assets, then the repository's assets/, then the
// generated placeholder pack). Safe to read from worker threads while the main thread sets it.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AssetPaths {
  public:
    static void set(std::vector<std::string> folders);
    static void prepend(const std::string& folder);
    static std::vector<std::string> folders();  // a copy: the path may change meanwhile
    // The full path of the first folder that has `name`, or empty if none does. Names are plain
    // file names as the game spells them (they may contain spaces); a name that tries to climb out
    // of the folders ("..", an absolute path) resolves to nothing.
    static std::string resolve(const std::string& name);
    // Changes whenever the path is set or prepended to: what was found on the old path (a file's
    // header, a particle file) may not be what the new one finds.
    static std::uint64_t generation();
};

}  // namespace engine
