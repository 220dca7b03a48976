/*
 * Gives the asset tests their common ground: the manifest and pack chosen at build time, scratch
 * folders, file access, runs of the assets tool and a comparison of surfaces. The manifest is
 * parsed once and shared. The pack is handed out only as a path, so tests that need a damaged or
 * smaller one build it in a scratch folder.
 */
#include "TestFiles.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "Paint.h"

namespace assets::testing {

namespace {

// Frees cairo's and fontconfig's caches after the last test, so leak checkers see a clean exit.
class FontRelease : public ::testing::Environment {
  public:
    void TearDown() override { releaseFonts(); }
};
// The variable exists so that registration runs before main. googletest owns the environment and
// deletes it.
[[maybe_unused]] ::testing::Environment* const fontRelease =
    ::testing::AddGlobalTestEnvironment(new FontRelease);

}  // namespace

const std::vector<ManifestEntry>& manifest() {
    // If reading fails the exception leaves the static unset, so each later call tries again and
    // fails with the same kind of message.
    static const std::vector<ManifestEntry> entries = [] {
        std::vector<ManifestEntry> read;
        std::string error;
        if (!readManifest(LAGUNELLA_ASSETS_MANIFEST, read, error)) throw std::runtime_error(error);
        return read;
    }();
    return entries;
}

std::string packDir() {
    return LAGUNELLA_PACK_DIR;
}

ScratchDir::ScratchDir(const std::string& tag) {
    // The process id keeps test programs running side by side apart. Within one process the tag
    // must differ between folders alive together, as the constructor empties the path first.
    path_ = (std::filesystem::temp_directory_path() / ("lagunella-" + tag + "-" + std::to_string(getpid())))
                .string();
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // The overload with an error code does not throw for a failed removal; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened gives an empty string, not an error, so callers that care must
    // check for it.
    text << file.rdbuf();
    return text.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
}

int runTool(const std::string& arguments, std::string& output) {
    // The arguments reach the shell as they are, so callers quote paths themselves. Stderr is
    // merged in so that its messages land in `output` too.
    std::string command = std::string("'") + LAGUNELLA_ASSETS_TOOL + "' " + arguments + " 2>&1";
    output.clear();
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    int status = pclose(pipe);
    // A tool ended by a signal has no exit status; -1 cannot be mistaken for one, as those run
    // from 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int largestDifference(cairo_surface_t* a, cairo_surface_t* b) {
    int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    // Sizes that differ give -1, below every real result, which is 0 to 255.
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) return -1;
    // Cairo must finish pending drawing before the pixels are read directly.
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    int largest = 0;
    for (int y = 0; y < h; ++y) {
        const unsigned char* rowA = cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
        const unsigned char* rowB = cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
        // Covers w * 4 bytes and not the stride, as padding at a row's end may hold anything.
        for (int i = 0; i < w * 4; ++i) largest = std::max(largest, std::abs(int(rowA[i]) - int(rowB[i])));
    }
    return largest;
}

}  // namespace assets::testing
