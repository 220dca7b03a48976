#pragma once
// Shared pieces of the particle tests: a fixture with a temporary asset folder on the search path,
// the log captured and a check that no engine object outlives the test; and builders for particle
// files (plist text, PNG bytes, gzip, base64) so that every fixture is written by the test itself.

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "tests/support/Colors.h"
#include "tests/support/TempFolder.h"

namespace particle_test {

// One <key> and its value element, written as given: {"maxParticles", "<integer>5</integer>"}.
using PlistEntry = std::pair<std::string, std::string>;
std::string plist(const std::vector<PlistEntry>& entries);
std::string real(double value);               // "<real>value</real>"
std::string integer(long value);              // "<integer>value</integer>"
std::string string(const std::string& text);  // "<string>text</string>"

// A plain, predictable emitter in gravity mode: one colour, one size, no variances, lifespan
// `lifespan`, `maxParticles` particles; callers append or override entries.
std::vector<PlistEntry> plainEmitter(int maxParticles, double lifespan);

std::vector<std::uint8_t> pngBytes(int width, int height, engine::Color4B color);
// `rgba`: width * height * 4 bytes, top row first.
std::vector<std::uint8_t> pngFromPixels(int width, int height, const std::vector<std::uint8_t>& rgba);
std::vector<std::uint8_t> gzipped(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> zlibbed(const std::vector<std::uint8_t>& bytes);
std::string base64(const std::vector<std::uint8_t>& bytes);

class ParticleTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `contents` as `name` into the fixture's asset folder.
    void writeAsset(const std::string& name, const std::string& contents);
    const std::string& assetFolder() const { return folder_; }
    int loggedLinesWith(const std::string& text) const;
    std::vector<std::string> logLines;

  private:
    support::TempFolder temp_{"particles"};
    std::string folder_ = temp_.path().string();
    std::vector<std::string> previousFolders_;
    long liveAtStart_ = 0;
};

}  // namespace particle_test
