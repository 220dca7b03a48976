#pragma once
// Shared fixture of the render tests: a headless GLES2 view (the renderer players see, on Mesa)
// set on the Director, a temporary asset folder for picture fixtures written by the test, and a
// log capture. Every test ends with no engine object left alive.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/platform/headless/HeadlessView.h"
#include "tests/support/Colors.h"
#include "tests/support/TempFolder.h"

namespace engine {
class Node;
}

namespace render_test {

// A picture in four coloured quadrants: red top left, green top right, blue bottom left, white
// bottom right; `side` pixels square (even).
std::vector<std::uint8_t> quadrantPixels(int side);
constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr engine::Color4B kMagenta{255, 0, 255, 255};

class HeadlessGlTest : public ::testing::Test {
  protected:
    // The screen size of the fixture's view, in points (= pixels).
    static constexpr int kScreenWide = 160;
    static constexpr int kScreenHigh = 120;

    // Device settings for the fixture's view; a test sets them in its constructor.
    engine::render::gles2::Gles2Settings deviceSettings;

    void SetUp() override;
    void TearDown() override;

    engine::platform::headless::HeadlessView& view() { return *view_; }
    engine::render::gles2::Gles2Device& device() { return view_->device(); }
    // Draws one frame of `root` (screen cleared to black first) through the Director's renderer.
    void drawFrame(engine::Node* root);
    engine::Color4B pixel(int x, int y) { return view_->pixel(x, y); }
    // Writes a PNG into the fixture's asset folder and returns its full path.
    std::string writePicture(const std::string& name, int width, int height,
                             const std::vector<std::uint8_t>& rgba);
    std::string writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
    // Writes a quadrant PNG `side` pixels square whose header is whole and whose picture data
    // stops halfway (a file broken on disk that still gives its size); returns its full path.
    std::string writeCutShortPicture(const std::string& name, int side);
    const std::string& assetFolder() const { return folder_; }
    // Log lines containing `text`, since the test began.
    int loggedLinesWith(const std::string& text) const;
    const std::vector<std::string>& logLines() const { return log_; }

  private:
    engine::platform::headless::HeadlessView* view_ = nullptr;
    support::TempFolder temp_{"render"};
    std::string folder_ = temp_.path().string();
    std::vector<std::string> previousFolders_;
    std::vector<std::string> log_;
    long liveAtStart_ = 0;
};

}  // namespace render_test
